// View dragging and the path tools, driven with the replay input: presses
// in the 3D view reach track_drag through the editor's input poll.  The
// scene has the 3-point path "track" and the 11-point path "long".
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/command_ids.h"
#include "editor/document/document.h"
#include "editor/document/fileio_write.h"
#include "editor/views/grobj.h"
#include "editor/views/views.h"
#include "editor/views/listprov.h"
#include "editor/views/panel.h"
#include "editor/commands/pathtools.h"
#include "editor/document/undo.h"
#include "editor/commands/viewdrag.h"
#include "editor/commands/command_state.h"
#include "editor/commands/view_commands.h"
#include "editor/commands/undo_commands.h"
#include "model/lists.h"
#include "model/report.h"
#include "tests/keytools/tool_fixture.h"
#include "ui/controls.h"
#include "ui/xwindow.h"

static std::string last_alert;
static void catch_alert(const char *text) { last_alert = text; }

class PathToolTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        start();
        open_scene();
        alert_fn = catch_alert;
        last_alert.clear();
    }
    // Makes the named path the selected one, in the flat view, with the
    // path display on, and draws it so that its points are on the screen.
    void edit_path(const char *name, int view = VIEW_TOP)
    {
        doc.current_path = find_path_by_name(name);
        ASSERT_NE(doc.current_path, nullptr);
        set_path();
        setview(view);
        if (!views.pxw1->path_on) TogglePath();
        obj_redraw();
    }
    int sx(int i) { return views.pxw1->tx + 2 + views.cpts[i].x; }
    int sy(int i) { return views.pxw1->ty + 2 + views.cpts[i].y; }
    int mid_x() { return (views.pxw1->tx + views.pxw1->bx) / 2; }
    int mid_y() { return (views.pxw1->ty + views.pxw1->by) / 2; }
};

// Replay lines of a drag from (x0, y0) to (x1, y1) in one movement.
static std::vector<std::string> drag(int x0, int y0, int x1, int y1)
{
    std::string a = std::to_string(x0) + " " + std::to_string(y0);
    std::string b = std::to_string(x1) + " " + std::to_string(y1);
    return {"move " + a, "wait 5", "press", "wait 5", "move " + b, "wait 5", "release", "wait 5"};
}

TEST_F(PathToolTest, PerspectiveDragsStopAtTheirLimits)
{
    setview(VIEW_PERSP);
    int y = mid_y();
    int left = views.pxw1->tx + 10, right = views.pxw1->bx - 10;
    struct {
        int tool;
        float zoom;
        int dist, r1;
        int x0, x1;
        float want_zoom;
        int want_dist, want_r1;
    } cases[] = {
        {TOOL_ZOOM, 0.1f, 500, 0, right, right - 300, 0.05f, 500, 0},
        {TOOL_ZOOM, 50.0f, 500, 0, left, left + 200, 100.0f, 500, 0},
        {TOOL_ZOOM, 1.0f, 500, 0, left, left + 50, 2.0f, 500, 0},
        {TOOL_DIST, 1.0f, 500, 0, left, left + 400, 1.0f, 150, 0},
        {TOOL_DIST, 1.0f, 9900, 0, right, right - 300, 1.0f, 10000, 0},
        {TOOL_ANGL, 1.0f, 500, 20, right, right - 400, 1.0f, 500, -20},
    };
    for (auto &c : cases) {
        SetPerspTool(c.tool);
        views.pxw1->p_zoom = c.zoom;
        views.pxw1->p_dist = c.dist;
        views.pxw1->p_r1 = c.r1;
        views.pxw1->p_r2 = 7;
        drive(drag(c.x0, y, c.x1, y));
        EXPECT_FLOAT_EQ(views.pxw1->p_zoom, c.want_zoom) << c.tool;
        EXPECT_EQ(views.pxw1->p_dist, c.want_dist) << c.tool;
        EXPECT_EQ(views.pxw1->p_r1, c.want_r1) << c.tool;
        EXPECT_EQ(views.pxw1->p_r2, 7) << c.tool;
    }
}

TEST_F(PathToolTest, FlatViewPansWithoutPointOrTool)
{
    setview(VIEW_TOP);
    if (views.pxw1->path_on) TogglePath();
    int x0 = views.pxw1->Xorg, y0 = views.pxw1->Yorg;
    drive(drag(mid_x(), mid_y(), mid_x() + 30, mid_y() - 10));
    EXPECT_EQ(views.pxw1->Xorg, x0 + 30);
    EXPECT_EQ(views.pxw1->Yorg, y0 - 10);
    // Path display on, no point under the press, Drag pressed twice: pans.
    edit_path("track");
    SetDragTool();
    SetDragTool();
    EXPECT_EQ(cmds.path_tool, -1);
    vector before = doc.current_path->v[0];
    x0 = views.pxw1->Xorg;
    drive(drag(views.pxw1->tx + 20, views.pxw1->ty + 20, views.pxw1->tx + 45, views.pxw1->ty + 20));
    EXPECT_EQ(views.pxw1->Xorg, x0 + 25);
    EXPECT_EQ(doc.current_path->v[0].x, before.x);
    // The camera view takes no drags.
    setview(VIEW_CAMERA);
    x0 = views.pxw1->Xorg;
    drive(drag(mid_x(), mid_y(), mid_x() + 30, mid_y()));
    EXPECT_EQ(views.pxw1->Xorg, x0);
}

TEST_F(PathToolTest, PickingNeedsFourPixelsAndLowerIndexWins)
{
    edit_path("track");
    views.cpnp = 2;
    views.cpts[0].x = 100;
    views.cpts[0].y = 100;
    views.cpts[1].x = 102;
    views.cpts[1].y = 100;
    int bx = views.pxw1->tx + 2, by = views.pxw1->ty + 2;
    struct {
        int dx, dy, want;
    } cases[] = {
        {4, 4, 0}, {-4, -4, 0}, {5, 0, 1}, {0, 5, -1}, {-5, 0, -1}, {6, 0, 1}, {7, 0, -1},
    };
    for (auto &c : cases) {
        doc.current_cpts = -1;
        EXPECT_EQ(find_cpts(bx + 100 + c.dx, by + 100 + c.dy), c.want) << c.dx << "," << c.dy;
        EXPECT_EQ(doc.current_cpts, c.want) << c.dx << "," << c.dy;
    }
    EXPECT_EQ(button("+Pnt")->active, 1u);
    EXPECT_EQ(button("-Pnt")->active, 1u);
    // Another path selected: no point, both buttons disabled.
    doc.current_path = find_path_by_name("long");
    set_path();
    EXPECT_EQ(doc.current_cpts, -1);
    EXPECT_EQ(button("+Pnt")->active, 0u);
    EXPECT_EQ(button("-Pnt")->active, 0u);
}

TEST_F(PathToolTest, PointDragGainsTheVerticalAxisOfTheView)
{
    struct {
        int view;
        float vector::*up;
    } cases[] = {{VIEW_FRONT, &vector::z}, {VIEW_TOP, &vector::y}, {VIEW_RIGHT, &vector::z}};
    for (auto &c : cases) {
        edit_path("track", c.view);
        ASSERT_EQ(views.cpnp, 3);
        vector before = doc.current_path->v[1];
        float zoom = views.pxw1->cur_zoom;
        drive(drag(sx(1), sy(1), sx(1), sy(1) - 20));
        EXPECT_EQ(doc.current_cpts, 1);
        EXPECT_NEAR(doc.current_path->v[1].*c.up - before.*c.up, 20 / zoom, 0.01) << c.view;
        EXPECT_EQ(button("+Pnt")->active, 1u);
    }
    // One drag is one undo step, and it puts the point back exactly.
    edit_path("track", VIEW_TOP);
    vector before = doc.current_path->v[2];
    int depth = undo_depth();
    drive(drag(sx(2), sy(2), sx(2) + 15, sy(2) + 9));
    EXPECT_NE(doc.current_path->v[2].x, before.x);
    EXPECT_EQ(undo_depth(), depth + 1);
    UndoCmd();
    s_path *pp = find_path_by_name("track");
    EXPECT_EQ(pp->v[2].x, before.x);
    EXPECT_EQ(pp->v[2].y, before.y);
}

TEST_F(PathToolTest, InsertAndRemovePointsWithTheirLimits)
{
    edit_path("track");
    // "+Pnt" on the last point: between the last two, at index 2.
    doc.current_cpts = 2;
    MakePoint();
    ASSERT_EQ(doc.current_path->np, 4);
    EXPECT_FLOAT_EQ(doc.current_path->v[2].x, 50);
    EXPECT_FLOAT_EQ(doc.current_path->v[2].y, 0);
    EXPECT_EQ(doc.current_cpts, 2);
    // On another point: between it and the next.
    doc.current_cpts = 0;
    MakePoint();
    ASSERT_EQ(doc.current_path->np, 5);
    EXPECT_FLOAT_EQ(doc.current_path->v[1].x, -50);
    EXPECT_FLOAT_EQ(doc.current_path->v[1].y, 0);
    // "-Pnt" on the last point selects the new last point.
    doc.current_cpts = 4;
    RemovePoint();
    EXPECT_EQ(doc.current_path->np, 4);
    EXPECT_EQ(doc.current_cpts, 3);
    RemovePoint();
    EXPECT_EQ(doc.current_path->np, 3);
    int depth = undo_depth();
    // The limits: 3 points stay, 11 are the most.
    doc.current_cpts = 1;
    RemovePoint();
    EXPECT_EQ(doc.current_path->np, 3);
    EXPECT_EQ(last_alert, "Minimum points reached");
    EXPECT_EQ(undo_depth(), depth);
    edit_path("long");
    doc.current_cpts = 4;
    MakePoint();
    EXPECT_EQ(doc.current_path->np, 11);
    EXPECT_EQ(last_alert, "Maximum points reached");
    EXPECT_EQ(undo_depth(), depth);
    // No point selected: nothing.
    doc.current_cpts = -1;
    last_alert.clear();
    RemovePoint();
    EXPECT_EQ(doc.current_path->np, 11);
    EXPECT_EQ(last_alert, "");
}

TEST_F(PathToolTest, DragSizeSpinAboutTheCentreWithAxisLocks)
{
    edit_path("track");
    ASSERT_FLOAT_EQ(views.pxw1->cur_zoom, 1.0f);
    // Drag in the top view with only X lit: horizontal only.
    SetDragTool();
    EXPECT_EQ(control_by_id(CMD_AXIS_X)->enhanced, 1u);
    ToggleY();
    vector a = doc.current_path->v[0];
    drive(drag(views.pxw1->tx + 20, views.pxw1->ty + 20, views.pxw1->tx + 50, views.pxw1->ty + 5));
    EXPECT_FLOAT_EQ(doc.current_path->v[0].x, a.x + 30);
    EXPECT_FLOAT_EQ(doc.current_path->v[0].y, a.y);
    // Size: one step of 200 pixels right doubles the horizontal distances
    // from the centre; the centre stays.  Selecting Size lights all axes.
    SetSizeTool();
    EXPECT_EQ(control_by_id(CMD_AXIS_Y)->enhanced, 1u);
    vector m;
    for (int i = 0; i < 3; i++) m.x += doc.current_path->v[i].x / 3;
    float d0 = doc.current_path->v[0].x - m.x;
    float y0 = doc.current_path->v[0].y;
    drive(
        drag(views.pxw1->tx + 20, views.pxw1->ty + 20, views.pxw1->tx + 220, views.pxw1->ty + 20));
    EXPECT_NEAR(doc.current_path->v[0].x - m.x, 2 * d0, 0.01);
    EXPECT_FLOAT_EQ(doc.current_path->v[0].y, y0);
    // Spin: 157 pixels right turn the path by about 90 degrees
    // counter-clockwise about its centre; the axis buttons are disabled.
    SetSpinTool();
    EXPECT_EQ(control_by_id(CMD_AXIS_X)->active, 0u);
    vector c;
    for (int i = 0; i < 3; i++) {
        c.x += doc.current_path->v[i].x / 3;
        c.y += doc.current_path->v[i].y / 3;
    }
    vector p = doc.current_path->v[0];
    drive(
        drag(views.pxw1->tx + 20, views.pxw1->ty + 20, views.pxw1->tx + 177, views.pxw1->ty + 20));
    EXPECT_NEAR(doc.current_path->v[0].x - c.x, -(p.y - c.y), 0.5);
    EXPECT_NEAR(doc.current_path->v[0].y - c.y, p.x - c.x, 0.5);
    EXPECT_FLOAT_EQ(doc.current_path->v[0].z, p.z);
    SetSpinTool();
    EXPECT_EQ(cmds.path_tool, -1);
}

TEST_F(PathToolTest, SmallSizeStepsCompound)
{
    edit_path("track");
    SetSizeTool();
    float d0 = doc.current_path->v[2].x - doc.current_path->v[0].x;
    for (int i = 0; i < 200; i++) scale_path(1, 0);
    EXPECT_NEAR((doc.current_path->v[2].x - doc.current_path->v[0].x) / d0, std::pow(1.005, 200),
                0.01);
}

TEST_F(PathToolTest, RoundTripThroughZef3)
{
    // ball follows "track" from frame 1; its first point is dragged by
    // (+20, +10) in the top view and the file saved.
    current_object = find_object("ball");
    key *k = new key;
    k->frame_nbr = 1;
    k->key_cd = 0;
    k->arg1 = 10;
    snprintf(k->pname, sizeof k->pname, "%s", "track");
    insert_key(k);
    edit_path("track");
    drive(drag(sx(0), sy(0), sx(0) + 20, sy(0) - 10));
    ASSERT_EQ(write_objfile("rt.zef"), 0);
    std::ofstream("scene.pov") << "ball <%ball location%>\n";
    std::string cmd = std::string(VELTO_ZEF3) + " rt.zef 1 > zef3.out 2>&1";
    ASSERT_EQ(system(cmd.c_str()), 0);
    std::ifstream in("tmp_rndr.pov");
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_NE(s.str().find("ball <-80.000000, -90.000000, 0.000000>"), std::string::npos)
        << s.str();
}

TEST_F(PathToolTest, DragRedrawsOncePerMovementAndNeverWhileStill)
{
    setview(VIEW_TOP);
    long before = cmds.drag_redraws;
    int x = mid_x(), y = mid_y();
    std::string a = std::to_string(x) + " " + std::to_string(y);
    std::string b = std::to_string(x + 10) + " " + std::to_string(y);
    std::string c = std::to_string(x + 10) + " " + std::to_string(y + 7);
    // A long still hold at the press, between and after the two movements.
    drive({"move " + a, "wait 5", "press", "wait 400", "move " + b, "wait 400", "move " + c,
           "wait 400", "release", "wait 5"});
    // The press itself is the first pass (it has no previous position).
    EXPECT_EQ(cmds.drag_redraws - before, 3);
    // A press and release without moving: one pass, then the frame is
    // recomputed as after every drag.
    before = cmds.drag_redraws;
    drive({"move " + a, "wait 5", "press", "wait 400", "release", "wait 5"});
    EXPECT_EQ(cmds.drag_redraws - before, 1);
}

TEST_F(PathToolTest, RefusedPointCommandKeepsTheRedoSteps)
{
    edit_path("long");
    doc.current_cpts = 1;
    RemovePoint();
    UndoCmd();
    ASSERT_EQ(redo_depth(), 1);
    doc.current_path = find_path_by_name("long");
    doc.current_cpts = 1;
    MakePoint();
    EXPECT_EQ(last_alert, "Maximum points reached");
    EXPECT_EQ(redo_depth(), 1);
}
