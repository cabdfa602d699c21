// A list that gets shorter is drawn without its old last line: after
// Object > Delete, Path > Delete and the undo of a new object, the rows of
// the list window below its last line are plain light grey, so no second
// "(new object)" or "(new path)" stays on the screen.
#include <functional>
#include <string>

#include "editor/document/document.h"
#include "editor/views/views.h"
#include "editor/commands/objdialog.h"
#include "editor/commands/pathdialog.h"
#include "editor/document/undo.h"
#include "editor/commands/undo_commands.h"
#include "model/lists.h"
#include "platform/screen.h"
#include "tests/editing/editing_fixture.h"
#include "ui/lwindow.h"
#include "ui/mousefnc.h"

// Pixels other than light grey in the text column of list w below its
// line `lines` (from its top line), down to the bottom of its client area.
static int marks_below(const lwindow &w, int lines)
{
    int n = 0;
    for (int y = w.ty + 3 + lines * lrh; y <= w.by - 2; y++)
        for (int x = w.tx + 5; x <= w.bx - 15; x++) n += frame_buffer[y][x] != LIGHTGRAY;
    return n;
}

struct shrink_case {
    const char *what;
    lwindow *list;
    std::function<void()> act; // the command (its input queued by the case)
    int lines;                 // lines of the list afterwards
};

TEST_F(EditingTest, ShorterListLeavesNoStaleLine)
{
    // The scene: ball, box, camera and the path track.
    shrink_case cases[] = {
        {"delete the last object", &views.objw1,
         [] {
             select_object("camera");
             delete_object();
         },
         3},
        {"delete the first object", &views.objw1,
         [] {
             select_object("ball");
             delete_object();
         },
         3},
        {"delete the only path", &views.pthw1,
         [] {
             select_path("track");
             delete_path();
         },
         1},
        {"undo a new object", &views.objw1,
         [] {
             new_object();
             UndoCmd();
         },
         4},
        {"undo a new path", &views.pthw1,
         [] {
             new_path();
             UndoCmd();
         },
         2},
    };
    for (shrink_case &c : cases) {
        SCOPED_TRACE(c.what);
        start();
        ASSERT_EQ(0, marks_below(*c.list, c.list->data_cnt));
        queue({"key CtrlEnter"}); // "Yes" of the question, Ok of the dialog
        c.act();
        EXPECT_EQ(c.lines, c.list->data_cnt);
        EXPECT_EQ(0, marks_below(*c.list, c.lines));
        TearDown();
        SetUp();
    }
}
