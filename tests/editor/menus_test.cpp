// The pull-down menus of the project window, driven through the replay
// input: an item is chosen by pointing at its line and clicking.
#include <string>

#include "editor/command_ids.h"
#include "editor/shell/command_table.h"
#include "editor/document/document.h"
#include "model/lists.h"
#include "editor/shell/bindings.h"
#include "editor/commands/playback.h"
#include "editor/shell/startup.h"
#include "editor/views/views.h"
#include "editor/views/status.h"
#include "platform/screen.h"
#include "ui/window.h"
#include "platform/timer.h"
#include "tests/editor/editor_fixture.h"
#include "ui/controls.h"
#include "ui/mousefnc.h"
#include "ui/xwindow.h"

// Replay lines that pick line k (1-based) of the pick list opened at the
// group-1 button name.
static std::vector<std::string> pick(const char *name, int k)
{
    Control *c = cfind(name, 1);
    int x = c->x1 + 12;
    int y = c->y1 - 2 + 3 + (k - 1) * 12 + 6;
    std::string at = std::to_string(x) + " " + std::to_string(y);
    return {"move " + at, "wait 5", "click " + at, "wait 300"};
}

TEST_F(EditorTest, FileMenuQuitAsksAndYesQuits)
{
    start();
    queue(pick("File", 6));
    queue({"key CtrlEnter"});
    FileBtn();
    EXPECT_EQ(quit_flag, 1);
}

TEST_F(EditorTest, FileMenuNewWhilePlayingStopsPlayback)
{
    start();
    open_scene();
    interrupt_handler before = getvect(0x1C);
    PlayButton();
    queue(pick("File", 1));
    queue({"key CtrlEnter"}); // "Delete all?" Yes
    FileBtn();
    EXPECT_EQ(start_object, nullptr);
    EXPECT_EQ(anim_flag, 0);
    EXPECT_EQ(getvect(0x1C), before);
    EXPECT_STREQ(control_by_id(CMD_PLAY)->title, "Play");
}

TEST_F(EditorTest, MenuClosedWithoutChoiceDoesNothing)
{
    start();
    open_scene();
    queue({"key Esc"});
    FileBtn();
    queue({"key Esc"});
    PathBtn();
    queue({"key Esc"});
    ObjectBtn();
    EXPECT_EQ(quit_flag, 0);
    EXPECT_NE(start_object, nullptr);
}

TEST_F(EditorTest, ObjectAndPathNewItemsOpenTheirDialogs)
{
    start();
    open_scene();
    queue(pick("Object", 1));
    queue({"key CtrlEnter"});
    ObjectBtn();
    EXPECT_NE(find_object_by_name("object1"), nullptr);
    queue(pick("Path", 1));
    queue({"key CtrlEnter"});
    PathBtn();
    EXPECT_NE(find_path_by_name("path1"), nullptr);
}

// Every command has an action; every key binding and menu line names one;
// a command whose button is disabled, or not shown, does not run.
TEST_F(EditorTest, CommandsRunByIdOnlyWhileTheyAreEnabled)
{
    start();
    for (int id = CMD_NONE + 1; id < CMD_COUNT; id++) EXPECT_NE(command_action(id), nullptr) << id;
    for (const menu_table *m :
         {&file_menu, &object_menu, &path_menu, &render_menu, &configure_menu})
        for (int i = 0; i < m->count; i++)
            EXPECT_NE(command_action(m->lines[i].command), nullptr) << m->lines[i].caption;
    EXPECT_EQ(key_command_id('x'), CMD_NONE);
    EXPECT_EQ(run_command(CMD_NONE), 1);

    // In the perspective view "In" is disabled: its command does nothing.
    EXPECT_EQ(run_command(CMD_PERSP), 0);
    EXPECT_EQ(views.pxw1->cur_view, VIEW_PERSP);
    int zoom = views.pxw1->zoom_set;
    EXPECT_EQ(command_enabled(CMD_ZOOM_IN), 0);
    EXPECT_EQ(run_command(CMD_ZOOM_IN), 1);
    EXPECT_EQ(views.pxw1->zoom_set, zoom);
    // Stop is shown only while a render runs.
    EXPECT_EQ(command_enabled(CMD_STOP_RENDER), 0);
    // A button runs its command.
    control_by_id(CMD_TOP)->Action();
    EXPECT_EQ(views.pxw1->cur_view, VIEW_TOP);
    EXPECT_EQ(command_enabled(CMD_ZOOM_IN), 1);
}
