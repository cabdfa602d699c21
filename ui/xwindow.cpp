// The editor's 3D view window: projections, grid and view drawing helpers.
#include "ui/xwindow.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/held.h"
#include "model/matrix.h"
#include "ui/hooks.h"
#include "ui/mousefnc.h"

// Pixels per world unit of each zoom step; the zeros at both ends are stop
// marks, so steps 1 to 15 are usable and step 8 is 1:1.
static const float zoom_val[ZOOM_STEPS] = {0.0f, 0.05f, 0.1f, 0.2f, 0.25f, 0.3f, 0.5f,  0.75f, 1.0f,
                                           1.5f, 2.0f,  3.0f, 4.0f, 5.0f,  8.0f, 10.0f, 0.0f};

// Client coordinates are held to this many pixels either side of the
// view before they become ints: far outside any screen, and small enough
// that the origin can be added without overflow.
static const int SCREEN_LIMIT = 1 << 24;

// A client coordinate as an int, truncated toward zero and held to
// SCREEN_LIMIT (a point projected from far away or from a degenerate
// view has no defined int value otherwise).
static int screen_int(float v) { return held_int(v, -SCREEN_LIMIT, SCREEN_LIMIT); }

// Every view starts at step 8 with a zero origin; make sets the same defaults again, with the
// origin the window gets from its geometry.
xwindow::xwindow()
{
    cur_view = VIEW_TOP;
    cur_zoom = 1.0f;
    zoom_set = 8;
    grid_on = path_on = obj_on = 1;
    link_on = 0;
    persp_tool = 0;
    p_r1 = p_r2 = 0;
    p_zoom = 0.75f;
    p_dist = 500;
    for (int i = 0; i < VIEW_COUNT; i++) {
        views[i].zoom_set = 8;
        views[i].Xorg = 0;
        views[i].Yorg = 0;
    }
}

int xwindow::make(const char *header, int fc, int bc, int topx, int topy, int botx, int boty)
{
    // The base make has to run first: the loop below copies Xorg and Yorg into every view's saved
    // setting.
    int r = simplewindow::make(header, fc, bc, topx, topy, botx, boty);
    cur_view = VIEW_TOP;
    cur_zoom = 1.0f;
    grid_on = path_on = obj_on = 1;
    link_on = 0;
    zoom_set = 8;
    persp_tool = 0;
    p_r1 = p_r2 = 0;
    p_zoom = 0.75f;
    p_dist = 500;
    for (int i = 0; i < VIEW_COUNT; i++) {
        views[i].zoom_set = zoom_set;
        views[i].Xorg = Xorg;
        views[i].Yorg = Yorg;
    }
    return r;
}

void xwindow::setview(int new_view)
{
    // Rejected before anything is saved, since new_view indexes views below.
    if (new_view < VIEW_FRONT || new_view > VIEW_CAMERA) return;
    // The outgoing view is saved while cur_view still names it. shiftX, shiftY and zoom change
    // only the live fields, so this is where their results reach views.
    views[cur_view].zoom_set = zoom_set;
    views[cur_view].Xorg = Xorg;
    views[cur_view].Yorg = Yorg;
    cur_view = new_view;
    zoom_set = views[new_view].zoom_set;
    Xorg = views[new_view].Xorg;
    Yorg = views[new_view].Yorg;
    // cur_zoom is rebuilt from the step, so a value given straight to setzoom does not survive a
    // change of view.
    cur_zoom = zoom_val[zoom_set];
    clrscr();
}

// Leaves zoom_set alone; zoom sets the step first and then passes the matching table value.
void xwindow::setzoom(float new_zoom)
{
    cur_zoom = new_zoom;
    clrscr();
}

void xwindow::shiftX(int del)
{
    Xorg += del;
    clrscr();
}

void xwindow::shiftY(int del)
{
    Yorg += del;
    clrscr();
}

// Like the other toggles, this leaves the view cleared and does not call draw_scene, so the caller
// has to draw the scene again.
void xwindow::togglegrid()
{
    grid_on = !grid_on;
    clrscr();
}

void xwindow::togglepath()
{
    path_on = !path_on;
    clrscr();
}

void xwindow::toggleobj()
{
    obj_on = !obj_on;
    clrscr();
}

void xwindow::togglelink()
{
    link_on = !link_on;
    clrscr();
}

void zoom(int dir, xwindow *wnd)
{
    int old = wnd->zoom_set;
    wnd->zoom_set += dir;
    // The range is tested before the table is read. From step 15, dir +1 reaches the zero at 16
    // and the old step returns; the view is still cleared and redrawn.
    if (wnd->zoom_set < 0 || wnd->zoom_set >= ZOOM_STEPS || zoom_val[wnd->zoom_set] == 0.0f)
        wnd->zoom_set = old;
    wnd->setzoom(zoom_val[wnd->zoom_set]);
    ui_host.draw_scene(ui_host.ctx, wnd);
}

void zoom_at(int dir, xwindow *wnd, int cx, int cy)
{
    int step = wnd->zoom_set + dir;
    // Leaves before the origin moves; a stop mark would give a ratio of 0 and pull the origin onto
    // the pointer.
    if (step < 0 || step >= ZOOM_STEPS || zoom_val[step] == 0.0f) return;
    float ratio = zoom_val[step] / zoom_val[wnd->zoom_set];
    // The distance from origin to pointer is scaled and rounded to the nearest pixel. With cx 300,
    // Xorg 200 and step 8 to 9, the ratio is 1.5, 100 becomes 150 and Xorg becomes 150; world x
    // 100 is then still at 150 + 150 = 300.
    wnd->Xorg = cx - screen_int(std::floor((float)(cx - wnd->Xorg) * ratio + 0.5f));
    wnd->Yorg = cy - screen_int(std::floor((float)(cy - wnd->Yorg) * ratio + 0.5f));
    zoom(dir, wnd);
}

// persp_ta keeps the old angles until this runs again, so call it after changing p_r1 or p_r2 and
// before redrawing. Dividing by 57.29578 turns degrees into radians.
void xwindow::load_persp_ta()
{
    float rot[3] = {(float)(p_r1 / 57.29578), (float)(p_r2 / 57.29578), 0.0f};
    float pos[3] = {0.0f, 0.0f, 0.0f};
    float scl[3] = {1.0f, 1.0f, 1.0f};
    persp_ta = Tarray();
    computeta(&persp_ta, rot, pos, scl);
}

void xwindow::ToScreenCoord(float *x, float *y)
{
    *x = Xorg + cur_zoom * *x;
    *y = Yorg - cur_zoom * *y;
}

void xwindow::ToScreenCoord(int *x, int *y)
{
    *x = Xorg + screen_int(cur_zoom * (float)*x);
    *y = Yorg - screen_int(cur_zoom * (float)*y);
}

point2D xwindow::map2d(point3D p3D)
{
    float x = p3D.n[0], y = p3D.n[1], z = p3D.n[2];
    float sx, sy;
    float use_zoom = cur_zoom;
    switch (cur_view) {
    case VIEW_FRONT:
        sx = x;
        sy = z;
        break;
    case VIEW_RIGHT:
        sx = y;
        sy = z;
        break;
    case VIEW_TOP:
        sx = x;
        sy = y;
        break;
    default: {
        float d = cur_view == VIEW_CAMERA ? 3.0f : (float)p_dist;
        // y is the depth, and f grows with it. At d = 500 a point with y = 500 has f = 2, so x =
        // 100 is drawn at 50; y = 0 keeps its size.
        float f = (d + y) / d;
        if (f == 0.0f) { // at the eye: drawn at the origin
            sx = 0.0f;
            sy = 0.0f;
        } else {
            sx = x / f;
            sy = z / f;
        }
        use_zoom =
            cur_view == VIEW_CAMERA ? (float)(ui_host.camera_dist(ui_host.ctx) * 40.0) : p_zoom;
        break;
    }
    }
    // ToScreenCoord reads cur_zoom, so the perspective or camera zoom is lent to it for one call.
    // Without putting the old value back, the next clrscr would space its grid by the wrong zoom.
    float keep = cur_zoom;
    cur_zoom = use_zoom;
    ToScreenCoord(&sx, &sy);
    cur_zoom = keep;
    point2D p;
    p.x = screen_int(sx);
    p.y = screen_int(sy);
    return p;
}

point2D xwindow::map3d(Tarray ta, point3D p)
{
    point3D q;
    mmul(&q, p, ta);
    return map2d(q);
}

// The end point of the previous segment, with the matrix it was transformed
// by, so a polyline transforms each shared point once.
static point3D last_p23d; // p2 of the previous call
static point3D p23d;      // its transformed point
static Tarray last_ta;    // the matrix of the previous call
static int last_valid = 0;

void xwindow::line3d(Tarray ta, point3D p1, point3D p2)
{
    point3D t1, t2;
    // The cache is shared by all xwindow objects, which works because the matrix is compared as
    // well as the point. last_valid keeps the first call from matching the zeroed statics.
    if (last_valid && memcmp(&p1, &last_p23d, sizeof p1) == 0 &&
        memcmp(&ta, &last_ta, sizeof ta) == 0)
        t1 = p23d;
    else
        mmul(&t1, p1, ta);
    mmul(&t2, p2, ta);
    last_p23d = p2;
    p23d = t2;
    last_ta = ta;
    last_valid = 1;
    // One end nearer than 0.1 drops the whole segment; it is not clipped. Ends at depths 0.05 and
    // 50 draw nothing. The cache is already updated by then, so the next segment can still use it.
    if (cur_view == VIEW_CAMERA && (t1.n[1] < 0.1f || t2.n[1] < 0.1f)) return;
    point2D a = map3d(ta, p1), b = map3d(ta, p2);
    line(a.x, a.y, b.x, b.y);
}

void xwindow::draw3Dpoly(int colr, int np, Tarray inta, point3D *pa, int closed)
{
    activate();
    setcolor(colr);
    m_hide_cursor();
    // np points give np - 1 segments, and closing adds one more: 4 points make 3, or 4 when
    // closed. With np of 0 or 1 this loop draws nothing.
    for (int i = 0; i + 1 < np; i++) line3d(inta, pa[i], pa[i + 1]);
    if (closed && np > 0) line3d(inta, pa[np - 1], pa[0]);
    m_show_cursor();
}

// A point of the ground square.
static point3D ground(float x, float y)
{
    point3D p;
    p.n[0] = x;
    p.n[1] = y;
    p.n[2] = 0.0f;
    p.n[3] = 1.0f;
    return p;
}

void xwindow::PlaneGrid()
{
    // Both matrices feed line3d, which also applies the camera depth test, so an edge of the
    // square that reaches behind the camera disappears as a whole.
    Tarray ta = cur_view == VIEW_CAMERA ? ui_host.camera_view(ui_host.ctx) : persp_ta;
    setcolor(LIGHTGRAY);
    line3d(ta, ground(-100, 100), ground(100, 100));
    line3d(ta, ground(100, -100), ground(100, 100));
    line3d(ta, ground(100, -100), ground(-100, -100));
    line3d(ta, ground(-100, 100), ground(-100, -100));
}

void xwindow::clrscr()
{
    int client_bottom = by - (ty + titleht);
    float gx = cur_zoom * 20.0f, gy = cur_zoom * 20.0f;
    linesettingstype ls;
    // Read before the dashed style is set, so that the pattern and thickness can be handed back
    // after the grid lines.
    getlinesettings(&ls);
    simplewindow::clrscr();
    m_hide_cursor();
    // The outline uses screen coordinates and lies outside the client area, so it needs the full
    // viewport. activate then returns to client coordinates for everything below.
    set_full_window();
    setcolor(WHITE);
    rectangle(tx, ty, bx, by);
    activate();
    if (grid_on) {
        if (cur_view == VIEW_PERSP || cur_view == VIEW_CAMERA) {
            PlaneGrid();
        } else {
            setcolor(DARKGRAY);
            setlinestyle(DASHED_LINE, 0, 1);
            // Lines every 100 world units through the origin.  A step under a
            // pixel (a zoom of 0 or less) draws no lines at all.
            float sx = 5.0f * gx, sy = 5.0f * gy;
            // The test also keeps the loop below finite: with a step of 0, i would never come down
            // to 0.
            if (sx >= 1.0f) {
                // Steps back from the origin to the first line at or left of the edge. With Xorg
                // 250 and sx 100, i goes 150, 50, -50, and lines are then drawn from -50
                // rightwards.
                float i = (float)Xorg;
                while (i > 0) i -= sx;
                for (; i < bx; i += sx) line((int)i, 0, (int)i, client_bottom);
            }
            if (sy >= 1.0f) {
                float i = (float)Yorg;
                while (i > 0) i -= sy;
                for (; i < by; i += sy) line(0, (int)i, bx - tx, (int)i);
            }
        }
        setcolor(DARKGRAY);
        setlinestyle(SOLID_LINE, ls.upattern, ls.thickness);
        if (cur_view == VIEW_PERSP) {
            // Half the length of the origin cross, which grows with p_zoom: 0.75 gives 3.75, so
            // with Xorg 100 it runs from 96 to 103.
            float s = p_zoom * 5.0f;
            line((int)(Xorg - s), Yorg, (int)(Xorg + s), Yorg);
            line(Xorg, (int)(Yorg - s), Xorg, (int)(Yorg + s));
        } else if (cur_view <= VIEW_TOP) {
            line(0, Yorg, bx - tx, Yorg);
            line(Xorg, 0, Xorg, client_bottom);
        }
    }
    // Called after the grid so that it draws on top, and even when grid_on is 0.
    if (cur_view == VIEW_CAMERA) ui_host.safe_frame(ui_host.ctx, this);
    m_show_cursor();
}

// Coordinates are relative to the current viewport. This and the drawing helpers below do not call
// activate, so the view must already be active.
void xwindow::Line(int x1, int y1, int x2, int y2, int colr)
{
    setcolor(colr);
    m_hide_cursor();
    line(x1, y1, x2, y2);
    m_show_cursor();
}

// Both branches invert pixels, so removing a mark takes a second call with the same position and
// the same hilight.
void xwindow::DrawScreenControlPoint(int x, int y, int hilight)
{
    m_hide_cursor();
    if (hilight) {
        invert_rect(x - 2, y - 2, x + 2, y + 2);
    } else {
        setwritemode(XOR_PUT);
        setcolor(WHITE);
        rectangle(x - 2, y - 2, x + 2, y + 2);
        // Back to plain drawing; otherwise later lines would be combined with the picture instead
        // of replacing it.
        setwritemode(COPY_PUT);
    }
    m_show_cursor();
}

void xwindow::DrawControlPoint(int x, int y, int hilight)
{
    ToScreenCoord(&x, &y);
    DrawScreenControlPoint(x, y, hilight);
}

// With XOR_PUT as mode, a second identical call erases the line.
void xwindow::DrawLine(float x1, float y1, float x2, float y2, int mode)
{
    ToScreenCoord(&x1, &y1);
    ToScreenCoord(&x2, &y2);
    m_hide_cursor();
    setwritemode(mode);
    setcolor(forecolor);
    line(screen_int(x1), screen_int(y1), screen_int(x2), screen_int(y2));
    setwritemode(COPY_PUT);
    m_show_cursor();
}

void xwindow::DrawCross(float x, float y)
{
    ToScreenCoord(&x, &y);
    m_hide_cursor();
    setcolor(LIGHTRED);
    setwritemode(COPY_PUT);
    setlinestyle(SOLID_LINE, 0, 1);
    // The 4 pixel arms are added after the conversion, so the cross keeps its size at every zoom.
    line(screen_int(x - 4), screen_int(y), screen_int(x + 4), screen_int(y));
    line(screen_int(x), screen_int(y - 4), screen_int(x), screen_int(y + 4));
    m_show_cursor();
}

void xwindow::ShowMessage(const char *msg)
{
    int x = leftmargin;
    // Client-relative: up from the frame height by two top margins and one text line.
    int y = (by - ty) - 2 * topmargin - textheight("H");
    settextjustify(LEFT_TEXT, TOP_TEXT);
    m_hide_cursor();
    setfillstyle(SOLID_FILL, backcolor);
    bar(x, y, x + textwidth(msg), y + textheight("H"));
    setcolor(LIGHTGRAY);
    outtextxy(x, y, msg);
    m_show_cursor();
}

void xwindow::ShowInt(int nbr)
{
    char text[16];
    // The longest int, -2147483648, takes 11 characters and the terminator, so 16 is enough.
    snprintf(text, sizeof text, "%d", nbr);
    ShowMessage(text);
}

void xwindow::ShowNumber(float nbr)
{
    char text[16]; // " %8.3f " of a huge number is cut
    snprintf(text, sizeof text, " %8.3f ", nbr);
    ShowMessage(text);
}
