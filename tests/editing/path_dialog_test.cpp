// The path commands: New, Edit, Copy, Delete and Flip, with their dialogs
// driven through the replay input and their failure alerts.
#include <cmath>
#include <cstring>

#include "editor/document/document.h"
#include "editor/views/views.h"
#include "editor/commands/objdialog.h"
#include "editor/commands/pathdialog.h"
#include "editor/commands/command_state.h"
#include "model/lists.h"
#include "tests/editing/editing_fixture.h"
#include "ui/lwindow.h"

// Runs the path commands on the scene's path "track" and on paths made from it or by New. Input is
// queued before each command, and the result is read from the path list, doc.current_path and the
// points in v. Commands that work on a selected path are also run with none selected, where a
// snapshot must show their alert. expect_point reads v without a range check, so the callers
// assert np first.
static void expect_point(const s_path *pp, int i, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(pp->v[i].x, x) << "point " << i;
    EXPECT_FLOAT_EQ(pp->v[i].y, y) << "point " << i;
    EXPECT_FLOAT_EQ(pp->v[i].z, z) << "point " << i;
}

TEST_F(EditingTest, NewPathTakesTheFreeDefaultNameAndThreePoints)
{
    start();
    // Sets where the search for a free default name starts, so that path1 is the first one tried.
    cmds.pth_nbr = 1;
    queue({"key CtrlEnter"});
    new_path();
    s_path *pp = find_path_by_name("path1");
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(doc.current_path, pp);
    EXPECT_EQ(views.pthw1.sel_line, 0); // path1 sorts before track
    EXPECT_EQ(pp->visible, 1);
    ASSERT_EQ(pp->np, 3);
    expect_point(pp, 0, 0, 0, 0);
    expect_point(pp, 1, 90, 20, 0);
    expect_point(pp, 2, 50, 90, 0);
    // The counter keeps the number just used instead of moving on, so the next New has to step
    // over path1 itself.
    EXPECT_EQ(cmds.pth_nbr, 1);
    // The next New finds path1 taken and proposes path2.
    queue({"key Esc"});
    new_path();
    // The proposed name stays in the edit buffer after Esc, though no path was made from it.
    EXPECT_STREQ(cmds.in_obj_nm, "path2");
    EXPECT_EQ(find_path_by_name("path2"), nullptr);
}

TEST_F(EditingTest, NewPathTypedNameHiddenCapitalsRefused)
{
    start();
    queue(retype("Ro_ute9"));
    queue(click_dialog_button(80, 80, 18, 10, 1, 6, 5, 4));
    queue({"key CtrlEnter"});
    new_path();
    // The name field drops the capital R but takes the small letters, the underscore and the
    // digit.
    s_path *pp = find_path_by_name("o_ute9");
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(pp->visible, 0);
}

TEST_F(EditingTest, EditPathRenamesInPlaceAndCancelKeepsIt)
{
    start();
    queue({"key CtrlEnter"});
    new_path(); // path1, track
    queue(retype("zzz"));
    queue({"key CtrlEnter"});
    edit_path();
    ASSERT_NE(start_path, nullptr);
    // Reads the head of the list instead of searching by name, because the place in the list is
    // part of the check and the name is soon used twice.
    EXPECT_STREQ(start_path->pname, "zzz"); // not sorted again
    EXPECT_STREQ(start_path->nxt_path->pname, "track");
    // A taken name is accepted as typed.
    queue(retype("track"));
    queue({"key CtrlEnter"});
    edit_path();
    EXPECT_STREQ(start_path->pname, "track");
    queue(retype("other"));
    queue({"key Esc"});
    edit_path();
    EXPECT_STREQ(start_path->pname, "track");
}

TEST_F(EditingTest, CopyPathMovesPointsAndNeedsAPath)
{
    start();
    select_path("track");
    queue({"key CtrlEnter"});
    copy_path();
    s_path *pp = find_path_by_name("path1");
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(doc.current_path, pp);
    ASSERT_EQ(pp->np, 3);
    // A copy is shifted by 20 along x, so 0, 90, 50 become 20, 110, 70, while y and z stay.
    expect_point(pp, 0, 20, 0, 0);
    expect_point(pp, 1, 110, 20, 0);
    expect_point(pp, 2, 70, 90, 0);

    select_path(nullptr);
    queue(snap_then("copy.png"));
    copy_path();
    EXPECT_TRUE(snapshot_has("copy.png", "Select a path first"));
}

TEST_F(EditingTest, FlipMirrorsOneAxisAboutTheMean)
{
    start();
    // A flip turns each value into twice the mean minus the value. For x the mean is 140/3, so 0,
    // 90, 50 become 93.33, 3.33, 43.33; for y it is 110/3, so 0, 20, 90 become 73.33, 53.33,
    // -16.67. The z values are all 0 and mirror onto themselves.
    struct {
        void (*flip)();
        float x[3], y[3];
    } cases[] = {
        {flipx_path, {280.f / 3, 280.f / 3 - 90, 280.f / 3 - 50}, {0, 20, 90}},
        {flipy_path, {0, 90, 50}, {220.f / 3, 220.f / 3 - 20, 220.f / 3 - 90}},
        {flipz_path, {0, 90, 50}, {0, 20, 90}},
    };
    for (auto &c : cases) {
        s_path *pp = find_path_by_name("track");
        // Flips change the points in place, so each case must put the starting triangle back
        // first.
        pp->v[0] = vector();
        pp->v[1].x = 90, pp->v[1].y = 20, pp->v[1].z = 0;
        pp->v[2].x = 50, pp->v[2].y = 90, pp->v[2].z = 0;
        select_path("track");
        c.flip();
        for (int i = 0; i < 3; i++) {
            // Thirds have no exact float value, hence the tolerance.
            EXPECT_NEAR(pp->v[i].x, c.x[i], 1e-4);
            EXPECT_NEAR(pp->v[i].y, c.y[i], 1e-4);
            EXPECT_EQ(pp->v[i].z, 0.0f);
        }
    }
    select_path(nullptr);
    queue(snap_then("flip.png"));
    flipx_path();
    EXPECT_TRUE(snapshot_has("flip.png", "Select path first"));
}

TEST_F(EditingTest, DeletePathAsksAndSelectsTheNext)
{
    start();
    queue({"key CtrlEnter"});
    new_path(); // path1 (row 0), track (row 1)
    select_path(start_path->pname);
    queue(snap_then("ask.png")); // Esc answers "No"
    delete_path();
    EXPECT_TRUE(snapshot_has("ask.png", "Delete path1?"));
    EXPECT_NE(find_path_by_name("path1"), nullptr);
    queue({"key CtrlEnter"}); // "Yes"
    delete_path();
    EXPECT_EQ(find_path_by_name("path1"), nullptr);
    // The path that followed the deleted one becomes current, so the next delete needs no new
    // selection.
    EXPECT_EQ(doc.current_path, find_path_by_name("track"));
    queue({"key CtrlEnter"});
    delete_path();
    EXPECT_EQ(start_path, nullptr);
    // With the last path gone the current path must be null too, since it would otherwise point at
    // a deleted one.
    EXPECT_EQ(doc.current_path, nullptr);
    queue(snap_then("none.png"));
    delete_path();
    EXPECT_TRUE(snapshot_has("none.png", "No path selected"));
}
