/*
 * Draws the animation as wireframe objects, sampled paths and parent links, using the matrices and
 * positions already stored in the objects. set_frame runs compute_frame before it asks for a
 * redraw, so the scene shows the new frame. A redraw asked for through obj_redraw is drawn at once
 * or, between begin_update and end_update, only marked in the shared views record and drawn once
 * at the outermost end. Drawing the selected path's controls also leaves their screen points in
 * views.cpts, counted by views.cpnp.
 */
#include "editor/views/grobj.h"

#include <cstring>

#include "editor/document/document.h"
#include "editor/views/views.h"
#include "editor/document/frame.h"
#include "model/lists.h"
#include "motion/bezier2.h"
#include "motion/motion_context.h"
#include "motion/transform.h"
#include "ui/mousefnc.h"
#include "ui/xwindow.h"

Tarray view_matrix(xwindow *xw)
{
    if (xw->cur_view == VIEW_PERSP) return xw->persp_ta;
    if (xw->cur_view == VIEW_CAMERA) return get_view(editor_motion(), &camera);
    return Tarray();
}

// A point (x, y, z) with w = 1.
static point3D pnt(float x, float y, float z)
{
    point3D p;
    p.n[0] = x;
    p.n[1] = y;
    p.n[2] = z;
    p.n[3] = 1;
    return p;
}

void object_draw_all(xwindow *xw)
{
    if (!doc.display_enabled) return;
    xw->ShowInt(g_cur_frame);
    if (views.pxw1->obj_on) draw_objects(xw);
    if (views.pxw1->path_on) draw_paths(xw);
    if (views.pxw1->link_on) draw_links(xw);
}

// Clears the view and draws the scene now.
static void draw_scene()
{
    views.scene_draws++;
    views.pxw1->clrscr();
    object_draw_all(views.pxw1);
}

void obj_redraw()
{
    if (views.update_depth > 0)
        views.scene_marked = 1;
    else
        draw_scene();
}

void set_frame()
{
    compute_frame();
    obj_redraw();
}

void begin_update() { views.update_depth++; }

void end_update()
{
    if (views.update_depth > 0) views.update_depth--;
    // With two nested begin_update calls and a set_frame inside, the inner end brings the depth to
    // 1 and returns with the mark kept; the outer end reaches 0, clears the mark and draws once.
    if (views.update_depth > 0 || !views.scene_marked) return;
    views.scene_marked = 0;
    draw_scene();
}

void draw_objects(xwindow *xw)
{
    for (s_object *po = start_object; po; po = po->nxt_object) {
        int clr = (po == current_object) ? OBJ_SEL_COLOR : OBJ_COLOR;
        if (strcmp(po->oname, "camera") == 0) {
            clr = CAMERA_COLOR;
            // This view is taken from the camera object itself, so its own box is left out.
            if (xw->cur_view == VIEW_CAMERA) continue;
        }
        if (!po->visible) continue;
        draw_object(xw, clr, po);
    }
}

void draw_object(xwindow *dest, int newclr, s_object *po)
{
    float ox = po->prvx / 2.0f, oy = po->prvy / 2.0f, oz = po->prvz / 2.0f;
    // The model transform comes first, then the viewing matrix; flat views use the model matrix
    // alone.
    Tarray ta = po->ta;
    if (dest->cur_view == VIEW_PERSP)
        ta = ta.mul(dest->persp_ta);
    else if (dest->cur_view == VIEW_CAMERA)
        ta = ta.mul(get_view(editor_motion(), &camera));

    // The two rectangles lie at y = -oy and y = +oy, and the four edges below join their corners;
    // a prvy of 10 puts them at -5 and 5.
    point3D face1[4] = {pnt(-ox, -oy, oz), pnt(ox, -oy, oz), pnt(ox, -oy, -oz), pnt(-ox, -oy, -oz)};
    point3D face2[4] = {pnt(ox, oy, -oz), pnt(-ox, oy, -oz), pnt(-ox, oy, oz), pnt(ox, oy, oz)};
    point3D e3[2] = {pnt(-ox, -oy, oz), pnt(-ox, oy, oz)};
    point3D e4[2] = {pnt(-ox, -oy, -oz), pnt(-ox, oy, -oz)};
    point3D e5[2] = {pnt(ox, oy, -oz), pnt(ox, -oy, -oz)};
    point3D e6[2] = {pnt(ox, oy, oz), pnt(ox, -oy, oz)};
    dest->draw3Dpoly(newclr, 4, ta, face1, 1);
    dest->draw3Dpoly(newclr, 4, ta, face2, 1);
    dest->draw3Dpoly(newclr, 2, ta, e3, 0);
    dest->draw3Dpoly(newclr, 2, ta, e4, 0);
    dest->draw3Dpoly(newclr, 2, ta, e5, 0);
    dest->draw3Dpoly(newclr, 2, ta, e6, 0);
}

void draw_paths(xwindow *xw)
{
    views.cpnp = 0;
    for (s_path *pp = start_path; pp; pp = pp->nxt_path) {
        int clr = (pp == doc.current_path) ? PATH_SEL_COLOR : PATH_COLOR;
        if (pp->visible || pp == doc.current_path) draw_path(xw, clr, pp);
        if (pp == doc.current_path && xw->cur_view <= VIEW_TOP) draw_path_ctls(xw, pp);
    }
}

void draw_path(xwindow *dest, int newclr, s_path *pp)
{
    if (pp->np < 1 || !pp->v) return;
    Tarray ta = view_matrix(dest);
    // Three segments per control point: 4 points give 12 segments, ending at parameters 1/12 to 1,
    // each starting where the one before ended.
    int samples = 3 * pp->np;
    motion_context *mc = editor_motion();
    point3D seg[2];
    seg[1] = vect_to_pnt(bezier_point(mc, pp->np, 0.0f, pp->v));
    for (int i = 0; i < samples; i++) {
        seg[0] = seg[1];
        seg[1] = vect_to_pnt(bezier_point(mc, pp->np, (float)(i + 1) / samples, pp->v));
        dest->draw3Dpoly(newclr, 2, ta, seg, 0);
    }
}

void draw_path_ctls(xwindow *dest, s_path *pp)
{
    views.cpnp = 0;
    if (pp->np < 2 || !pp->v) return;
    Tarray ta;
    // Points past CPTS_SIZE get no handle; cpnp rises only after its entry in cpts is filled.
    int n = pp->np < CPTS_SIZE ? pp->np : CPTS_SIZE;
    m_hide_cursor();
    dest->activate();
    views.cpts[0] = dest->map3d(ta, vect_to_pnt(pp->v[0]));
    dest->DrawScreenControlPoint(views.cpts[0].x, views.cpts[0].y, doc.current_cpts == 0);
    views.cpnp = 1;
    for (int k = 1; k < n; k++) {
        views.cpts[k] = dest->map3d(ta, vect_to_pnt(pp->v[k]));
        dest->Line(views.cpts[k - 1].x, views.cpts[k - 1].y, views.cpts[k].x, views.cpts[k].y,
                   POLY_COLOR);
        dest->DrawScreenControlPoint(views.cpts[k].x, views.cpts[k].y, k == doc.current_cpts);
        views.cpnp = k + 1;
    }
    m_show_cursor();
}

void draw_links(xwindow *xw)
{
    m_hide_cursor();
    xw->activate();
    for (s_object *po = start_object; po; po = po->nxt_object) {
        if (!po->visible || po->link_nm[0] == '\0') continue;
        s_object *parent = find_object_by_name(po->link_nm);
        if (!parent) continue;
        Tarray ta = view_matrix(xw);
        point2D a = xw->map3d(ta, vect_to_pnt(po->pos));
        point2D b = xw->map3d(ta, vect_to_pnt(parent->pos));
        xw->Line(a.x, a.y, b.x, b.y, LINK_COLOR);
    }
    m_show_cursor();
}

void camera_set_view(Camera *cam)
{
    // The lookup is kept in cobj, so code that replaces the object list must null it, as exchange
    // in the undo code does, or it would point at an object no longer in the list.
    if (!cam->cobj) cam->cobj = find_object_by_name("camera");
    if (!cam->cobj) return;
    float wr = (float)gdata.final.resx, hr = (float)gdata.final.resy;
    if (wr == 0 || hr == 0) {
        cam->safeok = 0;
        return;
    }
    cam->safeok = 1;
    float ww = (views.main_wind.bx - views.main_wind.tx - 20) / wr;
    float wh = (views.main_wind.by - views.main_wind.ty - 20) / hr;
    // The smaller scale lets the whole render frame fit: 320 by 200 in a window 660 by 320 gives 2
    // and 1.5, so 1.5 is used and the half sizes are 240 and 150.
    float fct = ww < wh ? ww : wh;
    int hw = (int)(wr * fct / 2);
    int hh = (int)(hr * fct / 2);
    cam->safex1 = views.main_wind.midx - hw;
    cam->safey1 = views.main_wind.midy - hh;
    cam->safex2 = views.main_wind.midx + hw;
    cam->safey2 = views.main_wind.midy + hh;
}

void camera_safeframe(Camera *cam)
{
    if (!cam->safeok) return;
    linesettingstype keep;
    getlinesettings(&keep);
    setcolor(DARKGRAY);
    setlinestyle(DOTTED_LINE, keep.upattern, keep.thickness);
    rectangle(cam->safex1, cam->safey1, cam->safex2, cam->safey2);
    // Only the style is set to solid here; pattern and thickness stay as found on entry.
    setlinestyle(SOLID_LINE, keep.upattern, keep.thickness);
}
