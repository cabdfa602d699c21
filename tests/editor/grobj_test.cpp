// Scene drawing: objects, paths, control points, links and the camera's
// safe frame in every view, and whole-screen snapshots of a loaded scene.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/views/grobj.h"
#include "editor/shell/main_loop.h"
#include "editor/shell/startup.h"
#include "editor/views/views.h"
#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/commands/view_commands.h"
#include "editor/commands/objdialog.h"
#include "platform/graphics.h"
#include "model/lists.h"
#include "platform/keycodes.h"
#include "platform/screen.h"
#include "tests/editor/editor_fixture.h"
#include "ui/window.h"
#include "ui/xwindow.h"

class DrawTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        start();
        open_scene();
        ball = find_object_by_name("ball");
        hidden = find_object_by_name("hidden");
        cam = find_object_by_name("camera");
        track = find_path_by_name("track");
        ASSERT_TRUE(ball && hidden && cam && track);
    }
    s_object *ball = nullptr, *hidden = nullptr, *cam = nullptr;
    s_path *track = nullptr;
};

TEST_F(DrawTest, ObjectBoxCornersInFrontView)
{
    current_object = nullptr;
    setview(0);
    set_frame();
    int ox = views.pxw1->Xorg, oy = views.pxw1->Yorg;
    // ball: 10 x 20 x 30 at the origin; the front view shows x and z.
    EXPECT_EQ(view_pixel(ox + 5, oy - 10), OBJ_COLOR);
    EXPECT_EQ(view_pixel(ox - 5, oy + 10), OBJ_COLOR);
    EXPECT_EQ(view_pixel(ox + 2, oy - 15), OBJ_COLOR);
    EXPECT_EQ(view_pixel(ox + 2, oy + 15), OBJ_COLOR);
    EXPECT_NE(view_pixel(ox + 2, oy - 17), OBJ_COLOR);
    EXPECT_NE(view_pixel(ox + 7, oy - 10), OBJ_COLOR);

    current_object = ball;
    obj_redraw();
    EXPECT_EQ(view_pixel(ox + 5, oy - 10), OBJ_SEL_COLOR);
}

TEST_F(DrawTest, HiddenObjectNeverDrawnEvenSelected)
{
    setview(2);
    current_object = hidden;
    obj_redraw();
    // hidden sits at x = -80 with a 30-unit box: its edge would be at -65.
    int ox = views.pxw1->Xorg, oy = views.pxw1->Yorg;
    EXPECT_NE(view_pixel(ox - 65, oy + 5), OBJ_SEL_COLOR);
    EXPECT_NE(view_pixel(ox - 65, oy + 5), OBJ_COLOR);
}

TEST_F(DrawTest, CameraIsGreenAndNotDrawnInCameraView)
{
    current_object = cam;
    setview(2);
    obj_redraw();
    int ox = views.pxw1->Xorg, oy = views.pxw1->Yorg;
    // camera: 2 x 5 box at (0, -120): in the top view its edge at x = +1.
    EXPECT_EQ(view_pixel(ox + 1, oy + 120), CAMERA_COLOR);
    int green_top = view_count(CAMERA_COLOR);
    EXPECT_GT(green_top, 0);
    CameraHit();
    EXPECT_EQ(views.pxw1->cur_view, 4);
    EXPECT_EQ(view_count(CAMERA_COLOR), 0);
}

TEST_F(DrawTest, ControlPointsOnlyInFlatViewsAndOnlyForSelectedPath)
{
    setview(2);
    doc.current_path = track;
    obj_redraw();
    EXPECT_EQ(views.cpnp, 3);
    // The middle control point (0, 100) of the top view.
    EXPECT_EQ(views.cpts[1].x, views.pxw1->Xorg);
    EXPECT_EQ(views.cpts[1].y, views.pxw1->Yorg - 100);
    EXPECT_GT(view_count(PATH_SEL_COLOR), 50);

    // Inside the mark of the middle point: filled only while it is the
    // selected control point.
    int mx1 = views.cpts[1].x - 1, my1 = views.cpts[1].y - 1;
    EXPECT_EQ(view_pixel(mx1, my1), BLACK);
    doc.current_cpts = 1;
    obj_redraw();
    EXPECT_EQ(view_pixel(mx1, my1), WHITE);

    setview(3);
    EXPECT_EQ(views.cpnp, 0);
    EXPECT_GT(view_count(PATH_SEL_COLOR), 50);
    setview(2);
    EXPECT_EQ(views.cpnp, 3);
    EXPECT_EQ(view_pixel(mx1, my1), WHITE); // the same highlight again
    doc.current_cpts = -1;

    doc.current_path = nullptr;
    obj_redraw();
    EXPECT_EQ(views.cpnp, 0);
    EXPECT_EQ(view_count(PATH_SEL_COLOR), 0);
    EXPECT_GT(view_count(PATH_COLOR), 50);
}

TEST_F(DrawTest, HiddenPathDrawnOnlyWhileSelected)
{
    setview(2);
    ToggleGrid(); // the grid is dark grey like the paths
    track->visible = 0;
    doc.current_path = nullptr;
    obj_redraw();
    EXPECT_EQ(view_count(PATH_COLOR), 0);
    track->visible = 1;
    obj_redraw();
    EXPECT_GT(view_count(PATH_COLOR), 50);
    track->visible = 0;
    doc.current_path = track;
    obj_redraw();
    EXPECT_GT(view_count(PATH_SEL_COLOR), 50);
}

TEST_F(DrawTest, LinkLineFromChildToParent)
{
    setview(2);
    ToggleLink();
    current_object = nullptr;
    set_frame();
    int ox = views.pxw1->Xorg, oy = views.pxw1->Yorg;
    // box (linked to ball) sits at (0, 60): the link runs down the y axis.
    EXPECT_EQ(view_pixel(ox, oy - 30), LINK_COLOR);
    ToggleLink();
    EXPECT_EQ(view_count(LINK_COLOR), 0);
}

TEST_F(DrawTest, TogglesOffLeaveOnlyTheFrameNumberAndDisabledDrawsNothing)
{
    setview(2);
    ToggleGrid();
    ToggleObj();
    TogglePath();
    obj_redraw();
    // Only the frame number, in light grey, in the bottom-left corner.
    int grey = view_count(LIGHTGRAY);
    EXPECT_GT(grey, 0);
    EXPECT_EQ(view_count(DARKGRAY) + view_count(PATH_SEL_COLOR) + view_count(OBJ_SEL_COLOR), 0);

    views.pxw1->clrscr();
    doc.display_enabled = 0;
    object_draw_all(views.pxw1);
    doc.display_enabled = 1;
    EXPECT_EQ(view_count(LIGHTGRAY), 0);
}

TEST_F(DrawTest, SafeFrameForFinalSize320x200)
{
    gdata.final.resx = 320;
    gdata.final.resy = 200;
    camera.cobj = nullptr;
    camera.safeok = 0;
    camera_set_view(&camera);
    EXPECT_EQ(camera.safeok, 1);
    EXPECT_EQ(camera.safex1, views.main_wind.midx - 166);
    EXPECT_EQ(camera.safex2, views.main_wind.midx + 166);
    EXPECT_EQ(camera.safey1, views.main_wind.midy - 104);
    EXPECT_EQ(camera.safey2, views.main_wind.midy + 104);

    setview(4);
    // The dotted frame: dark grey on its top edge, not on every pixel.
    int on = 0;
    for (int x = camera.safex1; x <= camera.safex2; x++)
        on += view_pixel(x, camera.safey1) == DARKGRAY;
    EXPECT_GT(on, 20);
    EXPECT_LT(on, camera.safex2 - camera.safex1);

    // A zero size invalidates it; without a camera nothing changes.
    gdata.final.resx = 0;
    camera_set_view(&camera);
    EXPECT_EQ(camera.safeok, 0);
    gdata.final.resx = 320;
    camera.cobj = nullptr;
    strcpy(cam->oname, "notcamera");
    camera_set_view(&camera);
    EXPECT_EQ(camera.safeok, 0);
    strcpy(cam->oname, "camera");
    gdata.final = gbl_render();
}

TEST_F(DrawTest, SnapshotsAtFirstAndLastFrame)
{
    setview(2);
    FirstFrame();
    expect_snapshot("scene_frame1.png", true);
    LastFrame();
    expect_snapshot("scene_frame12.png", true);
    setview(3);
    expect_snapshot("scene_frame12_persp.png", true);
}

// Update, then draw: a command draws the scene once when it is done, however
// many changes it makes (New cleared and reset the lists four times, each
// redrawing); a redraw outside a command is drawn at once.
TEST_F(DrawTest, ACommandDrawsTheSceneOnceWhenItIsDone)
{
    long before = views.scene_draws;
    queue({"wait 5", "key CtrlEnter"}); // "Delete all?" Yes
    EXPECT_EQ(key_command('n'), 0);
    EXPECT_EQ(start_object, nullptr);
    EXPECT_EQ(views.scene_draws - before, 1);
    before = views.scene_draws;
    EXPECT_EQ(key_command(K_RIGHT), 0);
    EXPECT_EQ(views.scene_draws - before, 1);
    before = views.scene_draws;
    set_frame();
    EXPECT_EQ(views.scene_draws - before, 1);
    EXPECT_EQ(views.update_depth, 0);
}

// The shipped example, when the example project is present.
TEST_F(EditorTest, ShippedExampleAtFirstAndLastFrame)
{
    std::string demo = test_source_dir() + "/../../examples/demo";
    struct stat st;
    if (stat((demo + "/demo.zef").c_str(), &st) != 0)
        GTEST_SKIP() << "examples/demo/demo.zef is not there yet";
    std::string cp = "cp '" + demo + "/demo.zef' '" + demo + "/velto.syn' .";
    ASSERT_EQ(system(cp.c_str()), 0);
    start({}, false);
    snprintf(file_nm, sizeof file_nm, "%s", "DEMO");
    obj_open();
    reset_winds();
    ASSERT_NE(start_object, nullptr);
    // The example fits the views as they open, without zooming.
    FirstFrame();
    expect_snapshot("demo_first.png", true);
    LastFrame();
    expect_snapshot("demo_last.png", true);
}
