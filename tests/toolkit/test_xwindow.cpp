// The 3D view: projections of every view against hand-computed points,
// zoom steps, per-view settings, the grid and the view's drawing helpers.
#include <cstring>

#include <gtest/gtest.h>

#include "tests/toolkit/toolkit_screen.h"
#include "ui/hooks.h"
#include "ui/mousefnc.h"
#include "ui/xwindow.h"

static point3D pt(float x, float y, float z)
{
    point3D p;
    p.n[0] = x;
    p.n[1] = y;
    p.n[2] = z;
    p.n[3] = 1;
    return p;
}

// Client area of the view made below starts at screen (64, 4).
static const int CX = 64, CY = 4;

// The host's side of the view: the scene drawings and safe frames asked
// for, and the camera distance handed out.
static int draw_scene_calls, safe_frame_calls;
static float camera_dist;

class ViewTest : public ::testing::Test {
protected:
    xwindow xw;
    ui_hooks host_before;
    void SetUp() override
    {
        host_before = ui_host;
        camera_dist = 2.0f;
        ui_host.draw_scene = [](void *, xwindow *) { draw_scene_calls++; };
        ui_host.safe_frame = [](void *, xwindow *) { safe_frame_calls++; };
        ui_host.camera_dist = [](void *) { return camera_dist; };
        open_screen({});
        xw.make("", 15, 0, 62, 2, 415, 306);
    }
    void TearDown() override
    {
        close_screen();
        ui_host = host_before;
    }
    point2D at(int view, float zoom, point3D p)
    {
        xw.cur_view = view;
        xw.cur_zoom = zoom;
        xw.Xorg = 300;
        xw.Yorg = 200;
        return xw.map2d(p);
    }
};

TEST_F(ViewTest, MakeStartsInTheTopViewCentred)
{
    EXPECT_EQ(xw.cur_view, VIEW_TOP);
    EXPECT_EQ(xw.zoom_set, 8);
    EXPECT_FLOAT_EQ(xw.cur_zoom, 1.0f);
    EXPECT_EQ(xw.Xorg, 176);
    EXPECT_EQ(xw.Yorg, 152);
    for (auto &v : xw.views) {
        EXPECT_EQ(v.zoom_set, 8);
        EXPECT_EQ(v.Xorg, 176);
        EXPECT_EQ(v.Yorg, 152);
    }
    EXPECT_EQ(xw.grid_on + xw.path_on + xw.obj_on, 3);
    EXPECT_EQ(xw.link_on, 0);
    EXPECT_EQ(xw.p_dist, 500);
    EXPECT_FLOAT_EQ(xw.p_zoom, 0.75f);
}

TEST_F(ViewTest, ProjectionsOfEveryView)
{
    camera_dist = 2.0f; // camera zoom 80
    struct {
        int view;
        float zoom;
        float x, y, z;
        int sx, sy;
    } cases[] = {
        {VIEW_FRONT, 1, 10, 99, 20, 310, 180},
        {VIEW_RIGHT, 1, 10, 99, 20, 399, 180},
        {VIEW_TOP, 2, 10, 99, 20, 320, 2},
        {VIEW_TOP, 0.75f, -3, -3, 0, 297, 202},   // 297.75, 202.25 truncated
        {VIEW_PERSP, 9, 100, 0, 40, 375, 170},    // p_zoom 0.75, not cur_zoom
        {VIEW_PERSP, 9, 100, 500, 40, 337, 185},  // twice as far: half the size
        {VIEW_PERSP, 9, 100, -500, 40, 300, 200}, // at the eye: the origin
        {VIEW_CAMERA, 9, 1, 0, 0.5f, 380, 160},   // d 3, zoom dist x 40
        {VIEW_CAMERA, 9, 1, 3, 0.5f, 340, 180},
    };
    for (auto &t : cases) {
        point2D p = at(t.view, t.zoom, pt(t.x, t.y, t.z));
        EXPECT_EQ(p.x, t.sx) << "view " << t.view << " (" << t.x << "," << t.y << "," << t.z << ")";
        EXPECT_EQ(p.y, t.sy) << "view " << t.view << " (" << t.x << "," << t.y << "," << t.z << ")";
        EXPECT_FLOAT_EQ(xw.cur_zoom, t.zoom); // substitute zoom only for the call
    }
}

TEST_F(ViewTest, ScreenCoordinatesFloatAndInt)
{
    xw.Xorg = 300;
    xw.Yorg = 200;
    xw.cur_zoom = 0.75f;
    float fx = -3, fy = -3;
    xw.ToScreenCoord(&fx, &fy);
    EXPECT_FLOAT_EQ(fx, 297.75f);
    EXPECT_FLOAT_EQ(fy, 202.25f);
    int ix = -3, iy = -3;
    xw.ToScreenCoord(&ix, &iy);
    EXPECT_EQ(ix, 298); // product truncated towards zero first
    EXPECT_EQ(iy, 202);
}

TEST_F(ViewTest, Map3dTransformsFirst)
{
    xw.p_r1 = 90;
    xw.load_persp_ta();
    point3D q;
    mmul(&q, pt(1, 0, 0), xw.persp_ta);
    EXPECT_NEAR(q.n[0], 0, 1e-6);
    EXPECT_NEAR(q.n[1], 1, 1e-6);
    xw.p_r1 = 0;
    xw.p_r2 = 90;
    xw.load_persp_ta();
    mmul(&q, pt(0, 1, 0), xw.persp_ta);
    EXPECT_NEAR(q.n[2], 1, 1e-6);
    Tarray shift;
    shift.n[3][0] = 10;
    point2D p = at(VIEW_FRONT, 1, pt(0, 0, 5));
    point2D s = xw.map3d(shift, pt(0, 0, 5));
    EXPECT_EQ(s.x, p.x + 10);
    EXPECT_EQ(s.y, p.y);
}

TEST_F(ViewTest, ZoomStaysWithinTheUsableSteps)
{
    draw_scene_calls = 0;
    xw.setzoom(0.75f); // as the editor's start-up does
    EXPECT_EQ(xw.zoom_set, 8);
    zoom(+1, &xw);
    EXPECT_EQ(xw.zoom_set, 9);
    EXPECT_FLOAT_EQ(xw.cur_zoom, 1.5f);
    EXPECT_EQ(draw_scene_calls, 1);
    xw.zoom_set = 15;
    zoom(+1, &xw);
    EXPECT_EQ(xw.zoom_set, 15);
    EXPECT_FLOAT_EQ(xw.cur_zoom, 10.0f);
    xw.zoom_set = 1;
    zoom(-1, &xw);
    EXPECT_EQ(xw.zoom_set, 1);
    EXPECT_FLOAT_EQ(xw.cur_zoom, 0.05f);
    zoom(-5, &xw); // never off the table
    EXPECT_EQ(xw.zoom_set, 1);
}

TEST_F(ViewTest, EachViewKeepsItsZoomAndOrigin)
{
    xw.shiftX(30);
    zoom(+1, &xw);
    xw.setview(VIEW_FRONT);
    EXPECT_EQ(xw.Xorg, 176);
    EXPECT_EQ(xw.zoom_set, 8);
    xw.shiftY(-12);
    xw.setview(VIEW_TOP);
    EXPECT_EQ(xw.Xorg, 206);
    EXPECT_EQ(xw.zoom_set, 9);
    EXPECT_FLOAT_EQ(xw.cur_zoom, 1.5f);
    xw.setview(VIEW_FRONT);
    EXPECT_EQ(xw.Yorg, 140);
    xw.setview(7); // no such view: nothing changes
    EXPECT_EQ(xw.cur_view, VIEW_FRONT);
}

TEST_F(ViewTest, GridLinesEvery100WorldUnitsThroughTheOrigin)
{
    xw.cur_view = VIEW_TOP;
    xw.cur_zoom = 0.5f;
    xw.Xorg = 250;
    xw.Yorg = 152;
    xw.clrscr();
    snapshot("view_grid_top");
    // Dashed vertical lines at client x 0, 50, ..., the solid axis at 250.
    auto dark_in_column = [](int cx) {
        int n = 0;
        for (int y = CY; y <= 300; y++) n += pixel(CX + cx, y) == 8;
        return n;
    };
    for (int cx : {50, 100, 150, 200, 300}) EXPECT_GT(dark_in_column(cx), 100) << cx;
    for (int cx : {25, 75, 249, 251}) EXPECT_LT(dark_in_column(cx), 10) << cx;
    EXPECT_EQ(dark_in_column(250), 300 - CY + 1); // solid axis
    EXPECT_LT(dark_in_column(50), 300 - CY + 1);  // dashed
    EXPECT_EQ(pixel(62, 2), 15);                  // white outline over the frame
    EXPECT_EQ(pixel(415, 306), 15);
    EXPECT_EQ(pixel(CX + 10, CY + 10), 0); // background
    linesettingstype ls;
    getlinesettings(&ls);
    EXPECT_EQ(ls.linestyle, SOLID_LINE);

    xw.togglegrid();
    EXPECT_EQ(xw.grid_on, 0);
    EXPECT_EQ(dark_in_column(50), 0);
    EXPECT_EQ(dark_in_column(250), 0);
}

TEST_F(ViewTest, ZoomOfZeroDrawsNoGridAndEnds)
{
    xw.cur_view = VIEW_FRONT;
    xw.setzoom(0.0f);
    EXPECT_EQ(pixel(CX + 20, CY + 20), 0);
}

TEST_F(ViewTest, PerspectiveGroundSquareAndCameraSafeFrame)
{
    xw.load_persp_ta();
    xw.cur_view = VIEW_PERSP;
    xw.cur_zoom = 1;
    xw.Xorg = 176;
    xw.Yorg = 152;
    safe_frame_calls = 0;
    xw.clrscr();
    snapshot("view_grid_persp");
    // The near edge (y = -100) lies on the origin's row: f = 0.8, x = +-93.75.
    EXPECT_EQ(pixel(CX + 176 + 60, CY + 152), 7);
    EXPECT_EQ(pixel(CX + 176 - 60, CY + 152), 7);
    EXPECT_EQ(pixel(CX + 176, CY + 152 - 2), 8); // the small origin cross
    EXPECT_EQ(safe_frame_calls, 0);
    xw.setview(VIEW_CAMERA);
    EXPECT_EQ(safe_frame_calls, 1);
}

TEST_F(ViewTest, CameraViewSkipsSegmentsBehindTheCamera)
{
    xw.cur_view = VIEW_CAMERA;
    xw.cur_zoom = 1;
    camera_dist = 2.0f;
    xw.clrscr();
    xw.activate();
    setcolor(WHITE);
    auto before = grab(CX, CY, 413, 304);
    Tarray id;
    xw.line3d(id, pt(-1, 1, 0), pt(1, -1, 0)); // one end behind
    EXPECT_EQ(grab(CX, CY, 413, 304), before);
    xw.line3d(id, pt(-1, 1, 0), pt(1, 1, 0)); // both in front
    EXPECT_NE(grab(CX, CY, 413, 304), before);

    // A shared end point is reused only under the same matrix: moved back by
    // 5, the end at y = 1 lies behind the camera.
    xw.clrscr();
    xw.activate();
    setcolor(WHITE);
    before = grab(CX, CY, 413, 304);
    Tarray back;
    back.n[3][1] = -5;
    xw.line3d(back, pt(-1, 1, 0), pt(1, 1, 0));
    EXPECT_EQ(grab(CX, CY, 413, 304), before);
    xw.line3d(id, pt(-1, 1, 0), pt(1, 1, 0));
    auto drawn = grab(CX, CY, 413, 304);
    EXPECT_NE(drawn, before);
    xw.line3d(back, pt(1, 1, 0), pt(1, 9, 0));
    EXPECT_EQ(grab(CX, CY, 413, 304), drawn);
}

TEST_F(ViewTest, PolylinesAndMarks)
{
    xw.cur_view = VIEW_FRONT;
    xw.cur_zoom = 1;
    xw.Xorg = 100;
    xw.Yorg = 100;
    xw.clrscr();
    Tarray id;
    point3D tri[3] = {pt(0, 0, 0), pt(50, 0, 0), pt(50, 0, 50)};
    xw.draw3Dpoly(12, 3, id, tri, 0);
    EXPECT_EQ(pixel(CX + 125, CY + 100), 12); // first edge
    EXPECT_EQ(pixel(CX + 150, CY + 75), 12);  // second edge
    EXPECT_NE(pixel(CX + 125, CY + 75), 12);  // no closing edge
    xw.draw3Dpoly(12, 3, id, tri, 1);
    EXPECT_EQ(pixel(CX + 125, CY + 75), 12);
    xw.draw3Dpoly(12, 0, id, tri, 1); // nothing to draw

    xw.activate();
    auto before = grab(CX, CY, 413, 304);
    xw.DrawScreenControlPoint(230, 230, 0);
    EXPECT_EQ(pixel(CX + 228, CY + 228), 15);
    EXPECT_EQ(pixel(CX + 230, CY + 230), 0); // outline only
    xw.DrawScreenControlPoint(230, 230, 0);
    EXPECT_EQ(grab(CX, CY, 413, 304), before);
    xw.DrawControlPoint(20, 10, 1); // world (20, 10): client (120, 90)
    EXPECT_EQ(pixel(CX + 120, CY + 90), 15);
    xw.DrawControlPoint(20, 10, 1);
    EXPECT_EQ(grab(CX, CY, 413, 304), before);

    xw.DrawCross(10, 10); // client (110, 90)
    EXPECT_EQ(pixel(CX + 114, CY + 90), 12);
    EXPECT_EQ(pixel(CX + 110, CY + 86), 12);
    xw.DrawLine(0, 50, 40, 50, XOR_PUT);
    EXPECT_EQ(pixel(CX + 120, CY + 50), 15); // forecolor 15
    xw.DrawLine(0, 50, 40, 50, XOR_PUT);
    EXPECT_EQ(pixel(CX + 120, CY + 50), 0);
}

TEST_F(ViewTest, MessagesInTheBottomLeftCorner)
{
    xw.clrscr();
    xw.activate();
    xw.ShowNumber(1e30f); // cut, never overflowing
    xw.ShowInt(-1234567890);
    // Text row: client y = 304 - 4 - 8 = 292 at client x 2.
    int lit = 0;
    for (int y = CY + 292; y < CY + 300; y++)
        for (int x = CX + 2; x < CX + 90; x++) lit += pixel(x, y) == 7;
    EXPECT_GT(lit, 20);
}
