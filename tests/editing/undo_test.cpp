// Undo and redo of the editing commands: the saved file after a change and
// its undo equals the one before it, redo makes the change again, and the
// unsaved-changes state follows.
#include <functional>
#include <string>
#include <vector>

#include "editor/document/document.h"
#include "editor/commands/lastframe.h"
#include "editor/commands/links.h"
#include "editor/commands/objdialog.h"
#include "editor/commands/pathdialog.h"
#include "editor/shell/main_loop.h"
#include "editor/shell/startup.h"
#include "ui/mousefnc.h"
#include "platform/screen.h"
#include "editor/views/status.h"
#include "editor/document/undo.h"
#include "editor/commands/undo_commands.h"
#include "editor/commands/fileio.h"
#include "editor/shell/quit.h"
#include "model/lists.h"
#include "ui/dialog.h"
#include "tests/editing/editing_fixture.h"
#include "platform/screen_replay.h"

// Input of the last-frame dialog (lastframe_test.cpp).
std::vector<std::string> last_frame_input(const std::string &n, bool scale);
std::vector<std::string> trim_input(const std::string &n, const std::string &q);
// The link dialog's parent slider set to object n (links_test.cpp).
std::vector<std::string> slider_value(int n);

// Queues the parent ball and a click on the link dialog's translate X flag.
static void queue_link_input()
{
    for (const std::string &l : slider_value(0)) replay_push(l.c_str());
    for (const std::string &l : click_dialog_button(80, 130, 20, 8, 0, 4, 1))
        replay_push(l.c_str());
}

struct edit_case {
    const char *name;
    std::function<void()> setup; // before the state compared
    std::vector<std::string> input;
    std::function<void()> run;
};

TEST_F(EditingTest, UndoPutsBackTheSavedFileAndRedoRepeats)
{
    start();
    auto none = [] {};
    std::vector<edit_case> cases = {
        {"new object", none, {"key CtrlEnter"}, [] { new_object(); }},
        {"edit object",
         [] { select_object("ball"); },
         {"key Tab", "type 5", "key CtrlEnter"},
         edit_object},
        {"copy object", [] { select_object("ball"); }, {"key CtrlEnter"}, copy_object},
        {"delete object", [] { select_object("box"); }, {"key CtrlEnter"}, delete_object},
        {"link",
         [] {
             select_object("box");
             queue_link_input();
         },
         {"key CtrlEnter"},
         link_object},
        {"new path", none, {"key CtrlEnter"}, new_path},
        {"edit path", [] { select_path("track"); }, {"type x", "key CtrlEnter"}, edit_path},
        {"copy path", [] { select_path("track"); }, {"key CtrlEnter"}, copy_path},
        {"flip path", [] { select_path("track"); }, {}, flipy_path},
        {"delete path", [] { select_path("track"); }, {"key CtrlEnter"}, delete_path},
        {"rescale", none, last_frame_input("40", true), last_frame_diag},
        {"trim", none, trim_input("60", "Delete 1 keys?"), last_frame_diag},
        {"camera",
         [] {
             select_object("camera");
             replay_push("key CtrlEnter");
             delete_object();
             undo_reset();
         },
         {"key CtrlEnter"},
         CameraHit},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        std::string before = saved_text();
        queue(c.input);
        c.run();
        std::string after = saved_text();
        ASSERT_NE(after, before);
        EXPECT_EQ(project_changed(), 1);
        while (undo_depth() > 0) UndoCmd();
        EXPECT_EQ(saved_text(), before);
        EXPECT_EQ(project_changed(), 0);
        while (redo_depth() > 0) RedoCmd();
        EXPECT_EQ(saved_text(), after);
        while (undo_depth() > 0) UndoCmd();
        undo_reset();
    }
}

TEST_F(EditingTest, SixtyFourStepsBackAndNothingMore)
{
    start();
    select_path("track");
    std::vector<std::string> states;
    for (int i = 0; i < UNDO_STEPS + 3; i++) {
        doc.current_path->v[0].z += 1; // outside undo: every flip gives a new state
        states.push_back(saved_text());
        flipx_path();
    }
    EXPECT_EQ(undo_depth(), UNDO_STEPS); // the oldest three were dropped
    for (int i = UNDO_STEPS + 2; i >= 3; i--) {
        UndoCmd();
        ASSERT_EQ(saved_text(), states[i]) << i;
    }
    EXPECT_EQ(undo_depth(), 0);
    UndoCmd(); // "Nothing to undo", nothing changes
    EXPECT_EQ(saved_text(), states[3]);
    EXPECT_EQ(redo_depth(), UNDO_STEPS);
}

TEST_F(EditingTest, ChangedStateFollowsSaveUndoAndCancel)
{
    start();
    EXPECT_EQ(project_changed(), 0);
    queue({"key Esc"});
    new_object(); // cancelled: no change
    EXPECT_EQ(project_changed(), 0);
    EXPECT_EQ(undo_depth(), 0);
    select_path("track");
    flipz_path();
    EXPECT_EQ(project_changed(), 1);
    undo_saved();
    EXPECT_EQ(project_changed(), 0);
    flipx_path();
    EXPECT_EQ(project_changed(), 1);
    UndoCmd();
    EXPECT_EQ(project_changed(), 0); // back at the saved state
    UndoCmd();
    EXPECT_EQ(project_changed(), 1); // before the save
    RedoCmd();
    EXPECT_EQ(project_changed(), 0);
    // A new change forgets the redo steps.
    flipy_path();
    EXPECT_EQ(redo_depth(), 0);
    // The title line marks the changed project.
    ASSERT_EQ(screen_write_png((dir + "/title.png").c_str()), 0);
    EXPECT_TRUE(snapshot_has("title.png", "*SCENE"));
    // Quit and New say so before they ask; "No" keeps everything.
    queue({"wait 20", "snapshot " + dir + "/quit.png", "key Esc"});
    quitmain();
    EXPECT_EQ(quit_flag, 0);
    EXPECT_TRUE(snapshot_has("quit.png", "Unsaved changes"));
    EXPECT_TRUE(snapshot_has("quit.png", "Exit program?"));
    queue({"wait 20", "snapshot " + dir + "/new.png", "key Esc"});
    new_command();
    EXPECT_TRUE(snapshot_has("new.png", "Unsaved changes"));
    EXPECT_NE(start_object, nullptr);
    // Saved: no mark, no warning.
    undo_saved();
    queue({"wait 20", "snapshot " + dir + "/saved.png", "key Esc"});
    quitmain();
    EXPECT_FALSE(snapshot_has("saved.png", "Unsaved changes"));
    clr_message();
    ASSERT_EQ(screen_write_png((dir + "/title2.png").c_str()), 0);
    EXPECT_FALSE(snapshot_has("title2.png", "*SCENE"));
    EXPECT_TRUE(snapshot_has("title2.png", "SCENE"));
}

TEST_F(EditingTest, CtrlZAndCtrlYInTheMainLoop)
{
    start();
    std::string before = saved_text();
    select_path("track");
    flipx_path();
    std::string after = saved_text();
    EXPECT_EQ(key_command(26), 0); // Ctrl+Z
    EXPECT_EQ(saved_text(), before);
    EXPECT_EQ(key_command(25), 0); // Ctrl+Y
    EXPECT_EQ(saved_text(), after);
}
