// The mouse wheel in the editor: a zoom step about the point under the
// pointer in the flat views, the perspective zoom, the lists and the
// timeline scrolling under the pointer, nothing elsewhere.
#include "editor/document/document.h"
#include "editor/views/views.h"
#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/views/timeline.h"
#include "editor/commands/viewdrag.h"
#include "editor/commands/view_commands.h"
#include "editor/document/frame.h"
#include "tests/editor/editor_fixture.h"
#include "platform/screen.h"
#include "ui/mousefnc.h"
#include "ui/xwindow.h"

// Runs the main loop's input poll over the lines until the key "x" (not in
// the key table) comes.
static void poll_until_x()
{
    while (getkey() != 'x' && !quit_requested()) {}
}

TEST_F(EditorTest, WheelZoomsTheFlatViewAboutThePointer)
{
    start({"move 300 100", "wheel 1", "wait 5", "key x", "move 300 100", "wheel -2", "wait 5",
           "key x", "move 30 100", "wheel 1", "wait 5", "key x"});
    open_scene();
    setview(VIEW_TOP);
    int step = views.pxw1->zoom_set;
    float z0 = views.pxw1->cur_zoom;
    // The world point under the pointer (client coordinates of the view).
    int cx = 300 - (views.pxw1->tx + 2), cy = 100 - (views.pxw1->ty + 2);
    float wx = (cx - views.pxw1->Xorg) / z0, wy = (views.pxw1->Yorg - cy) / z0;
    poll_until_x();
    EXPECT_EQ(views.pxw1->zoom_set, step + 1);
    float z1 = views.pxw1->cur_zoom;
    EXPECT_GT(z1, z0);
    EXPECT_NEAR(views.pxw1->Xorg + z1 * wx, cx, 1.0);
    EXPECT_NEAR(views.pxw1->Yorg - z1 * wy, cy, 1.0);
    poll_until_x();
    EXPECT_EQ(views.pxw1->zoom_set, step - 1);
    EXPECT_NEAR(views.pxw1->Xorg + views.pxw1->cur_zoom * wx, cx, 1.0);
    // Over the View buttons the wheel does nothing.
    poll_until_x();
    EXPECT_EQ(views.pxw1->zoom_set, step - 1);
}

TEST_F(EditorTest, WheelChangesThePerspectiveZoomWithinItsLimits)
{
    start();
    setview(VIEW_PERSP);
    views.pxw1->p_zoom = 1.0f;
    wheel_view(200, 150, 1);
    EXPECT_FLOAT_EQ(views.pxw1->p_zoom, 1.25f);
    wheel_view(200, 150, -2);
    EXPECT_FLOAT_EQ(views.pxw1->p_zoom, 0.8f);
    wheel_view(200, 150, 100);
    EXPECT_FLOAT_EQ(views.pxw1->p_zoom, PERSP_ZOOM_MAX);
    // The camera view, like In and Out, does not change.
    setview(VIEW_CAMERA);
    int step = views.pxw1->zoom_set;
    wheel_view(200, 150, 1);
    EXPECT_EQ(views.pxw1->zoom_set, step);
}

TEST_F(EditorTest, WheelScrollsTheTimelineUnderThePointer)
{
    int x = 400, y = 340; // a frame header of the timeline
    start({"move " + std::to_string(x) + " " + std::to_string(y), "wheel -2", "wait 5", "key x",
           "wheel 1", "wait 5", "key x"});
    open_scene();
    set_last_frm(200);
    views.frmwind.refresh();
    int zoom_step = views.pxw1->zoom_set;
    poll_until_x();
    EXPECT_EQ(views.frmwind.top_line, 21); // two steps of 10 frames to the right
    poll_until_x();
    EXPECT_EQ(views.frmwind.top_line, 11);
    EXPECT_EQ(views.pxw1->zoom_set, zoom_step);
}
