// Dialogs: layout on the grid, the modal loop's keys and buttons, nested
// message boxes, and the screen under a dialog put back exactly.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/screen_replay.h"
#include "tests/toolkit/toolkit_screen.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"
#include "ui/window.h"

static void paint_checks()
{
    set_full_window();
    for (int y = 0; y <= MaxY; y += 4)
        for (int x = 0; x <= MaxX; x += 4) {
            setfillstyle(SOLID_FILL, (x / 4 + y / 4) % 16);
            bar(x, y, x + 3, y + 3);
        }
}

class DialogTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        delete diag;
        diag = nullptr;
        active_edit = nullptr;
        close_screen();
    }
};

TEST_F(DialogTest, GridLayout)
{
    open_screen({});
    diag = new Dialog(120, 100, 16, 4, 8, 7);
    EXPECT_EQ(diag->x2 - diag->x1, 272);
    EXPECT_EQ(diag->y2 - diag->y1, 80);
    EXPECT_EQ(diag->b_row, 3);
    Control *c = add_diag_control("OK", 6, 3, 4, quit_diag);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->x1, 232);
    EXPECT_EQ(c->y1, 164);
    EXPECT_EQ(c->x2, 296);
    EXPECT_EQ(c->y2, 180);
    EXPECT_EQ(dialog_cfind("OK"), c);
    EXPECT_EQ(get_last_diag_ctrl(), c);
    char buf[8] = "ab";
    diag->Add_Edit_Field(new Edit_Field(buf, "", 2, 1, 5, 0));
    EXPECT_EQ(diag->efs[0]->xpos, 120 + 48);
    EXPECT_EQ(diag->efs[0]->ypos, 100 + 32 - 2);
    diag->Add_Static_Text(new Static_Text("hello", 0, 0));
    EXPECT_EQ(get_last_stext()->xpos, 136);
    EXPECT_EQ(get_last_stext()->ypos, 116);

    Dialog centred(0, 0, 10, 3, 8, 7);
    EXPECT_EQ(centred.x1, MaxX / 2 - 176 / 2);
    EXPECT_EQ(centred.y1, MaxY / 2 - 64 / 2);
    Dialog huge(0, 0, 60, 40, 8, 7);
    EXPECT_GE(huge.x1 - 2, 0);
    EXPECT_GE(huge.y1 - 2, 0);
    EXPECT_LE(huge.x2 + 2, MaxX);
    EXPECT_LE(huge.y2 + 2, MaxY);
    Dialog off(600, 460, 10, 3, 8, 7);
    EXPECT_LE(off.x2 + 2, MaxX);
    EXPECT_LE(off.y2 + 2, MaxY);
}

TEST_F(DialogTest, SlotsHoldNineteenItems)
{
    open_screen({});
    diag = new Dialog(0, 0, 20, 10, 8, 7);
    for (int i = 0; i < 19; i++) ASSERT_NE(add_diag_control("b", 0, 0, 1, quit_diag), nullptr);
    EXPECT_EQ(add_diag_control("extra", 0, 0, 1, quit_diag), nullptr);
    EXPECT_EQ(diag->cntrl[19], nullptr);
    for (int i = 0; i < 19; i++) EXPECT_EQ(diag->Add_Static_Text(new Static_Text("t", 0, 0)), 0);
    EXPECT_EQ(diag->Add_Static_Text(new Static_Text("t", 0, 0)), 1);
    diag->SetDefault();
    EXPECT_EQ(diag->default_ctrl, 18);
}

// Builds a dialog with `fields` edit fields and an "OK" button, runs it on
// the input and returns cancel_dialog (or -1 when the loop did not end).
static char field_text[3][12];
static int run_dialog_on(const std::vector<const char *> &input, int fields)
{
    open_screen(input);
    diag = new Dialog(100, 100, 16, 6, 8, 7);
    for (int i = 0; i < fields; i++) {
        field_text[i][0] = '\0';
        diag->Add_Edit_Field(new Edit_Field(field_text[i], "", 1, i, 10, 0));
    }
    add_diag_control("OK", 1, 5, 4, quit_diag);
    diag->Show();
    diag->Run_Dialog();
    int r = diag->quit_dialog || diag->cancel_dialog ? diag->cancel_dialog : -1;
    diag->Close();
    delete diag;
    diag = nullptr;
    close_screen();
    return r;
}

TEST_F(DialogTest, EscCancelsOnlyWithEditFields)
{
    EXPECT_EQ(run_dialog_on({"key Esc"}, 1), 1);
    EXPECT_EQ(run_dialog_on({"key Esc"}, 0), 0);
    // "OK" at grid (1, 5): (132, 196)-(196, 212).
    EXPECT_EQ(run_dialog_on({"type ab", "move 150 204", "press", "wait 20", "release"}, 1), 0);
    EXPECT_STREQ(field_text[0], "AB");
    // Ctrl+Enter runs the default button, the first one unless set.
    EXPECT_EQ(run_dialog_on({"type x", "key CtrlEnter"}, 1), 0);
    EXPECT_EQ(run_dialog_on({"key CtrlEnter"}, 0), 0);
}

TEST_F(DialogTest, TabEnterAndUpCycleTheFields)
{
    // Tab, Enter and Up each move to the next field and wrap after the last;
    // a field entered has its text selected, so typing replaces it.
    EXPECT_EQ(run_dialog_on({"type a", "key Tab", "type b", "key Enter", "type c", "key Up",
                             "type d", "key Esc"},
                            3),
              1);
    EXPECT_STREQ(field_text[0], "D");
    EXPECT_STREQ(field_text[1], "B");
    EXPECT_STREQ(field_text[2], "C");
    // Enter with one field keeps it active.
    EXPECT_EQ(run_dialog_on({"type a", "key Enter", "type b", "key Esc"}, 1), 1);
    EXPECT_STREQ(field_text[0], "AB");
    // Enter without fields does nothing; the loop goes on until Esc.
    EXPECT_EQ(run_dialog_on({"key Enter", "key Tab", "key Esc"}, 0), 0);
}

// The first field of a dialog starts with its text selected: typing 48
// into "30" gives 48.  A click puts the cursor at the character clicked
// (nearest boundary): at the end Backspace removes the last digit, between
// the digits a key goes in there.
TEST_F(DialogTest, FirstFieldIsSelectedAndAClickPlacesTheCursor)
{
    struct {
        std::vector<const char *> input;
        const char *result;
    } cases[] = {
        {{"type 48", "key Esc"}, "48"},
        // Text from x 140: "30" spans 140..155; 157 is past its end.
        {{"move 157 120", "press", "wait 20", "release", "key Backspace", "key Esc"}, "3"},
        {{"move 149 120", "press", "wait 20", "release", "type 5", "key Esc"}, "350"},
        {{"move 143 120", "press", "wait 20", "release", "type 5", "key Esc"}, "530"},
    };
    for (const auto &c : cases) {
        open_screen(c.input);
        char text[12] = "30";
        diag = new Dialog(100, 100, 16, 6, 8, 7);
        diag->Add_Edit_Field(new Edit_Field(text, "", 1, 0, 10, 0));
        diag->Show();
        EXPECT_EQ(diag->efs[0]->x1, 140);
        diag->Run_Dialog();
        diag->Close();
        delete diag;
        diag = nullptr;
        close_screen();
        EXPECT_STREQ(text, c.result) << c.input[0];
    }
}

TEST_F(DialogTest, ClickingAFieldDoesNotMoveTheTabIndex)
{
    // Field i's box: x 132..228, y 114 + 16 i .. 128 + 16 i.
    EXPECT_EQ(run_dialog_on({"move 150 152", "press", "wait 20", "release", "type c", "key Tab",
                             "type d", "key Esc"},
                            3),
              1);
    EXPECT_STREQ(field_text[0], "");
    EXPECT_STREQ(field_text[1], "D");
    EXPECT_STREQ(field_text[2], "C");
}

static Edit_Field *seen_edit;
static int confirm_answer;
static void warn_action()
{
    alert_diag("Careful");
    seen_edit = active_edit;
}
static void plain_dialog_action()
{
    Dialog *outer = diag;
    Edit_Field *outer_edit = active_edit;
    diag = new Dialog(0, 0, 10, 3, 8, 7);
    add_diag_control("Close", 1, 2, 4, quit_diag);
    exec_diag();
    diag = outer;
    active_edit = outer_edit;
    seen_edit = active_edit;
}
static void ask_action()
{
    confirm_answer = confirm_diag("Really?", "Yes", "No");
    seen_edit = active_edit;
}

// A message box opened from a button of a dialog with edit fields leaves
// the outer dialog's active field and its screen as they were.
TEST_F(DialogTest, NestedBoxesKeepTheOuterDialog)
{
    struct {
        void (*act)();
        std::vector<const char *> answer;
        int expect;
    } cases[] = {
        {warn_action, {"key Esc"}, -1},
        {ask_action, {"key Esc"}, 0},
        {ask_action,
         {"move 263 263", "press", "wait 20", "release"},
         1},                                              // "Yes" of the 208-pixel box
        {plain_dialog_action, {"type q", "key Esc"}, -1}, // keys in it edit nothing
    };
    for (auto &t : cases) {
        // "Go" at grid (1, 5) of the dialog at (100, 100).
        std::vector<const char *> input = {"key Tab", "move 150 204", "press",
                                           "wait 20", "release",      "wait 50"};
        input.insert(input.end(), t.answer.begin(), t.answer.end());
        input.push_back("type z");
        input.push_back("key Esc");
        open_screen(input);
        paint_checks();
        auto before = grab(0, 0, MaxX, MaxY);
        char a[12] = "", b[12] = "";
        diag = new Dialog(100, 100, 16, 6, 8, 7);
        diag->Add_Edit_Field(new Edit_Field(a, "", 1, 0, 10, 0));
        diag->Add_Edit_Field(new Edit_Field(b, "", 1, 1, 10, 0));
        add_diag_control("Go", 1, 5, 4, t.act);
        Edit_Field *second = diag->efs[1];
        Dialog *outer = diag;
        seen_edit = nullptr;
        confirm_answer = -1;
        diag->Show();
        auto shown = grab(0, 0, MaxX, MaxY);
        diag->Run_Dialog();
        EXPECT_EQ(diag, outer);
        EXPECT_EQ(seen_edit, second);
        if (t.expect >= 0) {
            EXPECT_EQ(confirm_answer, t.expect);
        }
        EXPECT_STREQ(b, "Z"); // keys still go to the outer field
        EXPECT_EQ(diag->cancel_dialog, 1);
        diag->Close();
        delete diag;
        diag = nullptr;
        EXPECT_EQ(grab(0, 0, MaxX, MaxY), before);
        (void)shown;
        close_screen();
    }
}

TEST_F(DialogTest, ConfirmAnswersAndRestoresTheScreen)
{
    // "Exit program?" makes a 12-unit box at (215, 207): "Yes" at
    // (247, 255)-(311, 271), "No" at (343, 255)-(407, 271).
    struct {
        std::vector<const char *> input;
        int answer;
    } cases[] = {
        {{"wait 10", "move 270 263", "press", "wait 20", "release"}, 1},
        {{"wait 10", "move 370 263", "press", "wait 20", "release"}, 0},
        {{"wait 10", "key Esc"}, 0},
    };
    for (auto &t : cases) {
        open_screen(t.input);
        paint_checks();
        auto before = grab(0, 0, MaxX, MaxY);
        EXPECT_EQ(confirm_diag("Exit program?", "Yes", "No"), t.answer) << t.input[1];
        EXPECT_EQ(diag, nullptr);
        EXPECT_EQ(grab(0, 0, MaxX, MaxY), before);
        close_screen();
    }
}

TEST_F(DialogTest, AlertDrawsNothingOutsideItsBox)
{
    // A message longer than the screen: the box is cut to the screen and the
    // text to the box.
    std::string msg(120, 'm');
    open_screen({});
    paint_checks();
    auto before = grab(0, 0, MaxX, MaxY);
    diag = new Dialog(0, 0, textwidth(msg.c_str()) / 16 + 1, 3, 8, 7);
    diag->Add_Static_Text(new Static_Text(msg.c_str(), 0, 0));
    add_diag_control("OK", 1, 2, 4, cancel_diag);
    diag->Show();
    auto during = grab(0, 0, MaxX, MaxY);
    for (int y = 0; y <= MaxY; y++)
        for (int x = 0; x <= MaxX; x++) {
            bool in =
                x >= diag->x1 - 2 && x <= diag->x2 + 2 && y >= diag->y1 - 2 && y <= diag->y2 + 2;
            if (!in) {
                ASSERT_EQ(during[y * (MaxX + 1) + x], before[y * (MaxX + 1) + x]) << x << "," << y;
            }
        }
    // Inside the frame's right edge column, the text stopped short of it.
    EXPECT_EQ(pixel(diag->x2 - 1, diag->y1 + 20), 7);
    diag->Show(); // a redraw keeps the first save
    diag->Close();
    EXPECT_EQ(grab(0, 0, MaxX, MaxY), before);
}

TEST_F(DialogTest, DefaultButtonHasAHeavyOutline)
{
    open_screen({});
    diag = new Dialog(100, 100, 16, 4, 8, 7);
    add_diag_control("One", 1, 3, 4, quit_diag);
    Control *two = add_diag_control("Two", 6, 3, 4, quit_diag);
    diag->SetDefault();
    EXPECT_EQ(diag->default_ctrl, 1);
    diag->Show();
    EXPECT_EQ(pixel(two->x1 - 2, two->y1 + 5), 0);
    EXPECT_EQ(pixel(two->x1 - 1, two->y1 + 5), 0);
    Control *one = diag->cntrl[0];
    EXPECT_EQ(pixel(one->x1 - 2, one->y1 + 5), 7);
    diag->Close();
}

// What the actions of the nested dialogs below saw as the current dialog's
// record.
struct seen_records {
    void *outer_before, *inner, *outer_after;
    Dialog *dialog_after;
};
static seen_records seen;
static int outer_record, inner_record;

static void inner_action()
{
    seen.inner = diag_context();
    quit_diag();
}

static void outer_action()
{
    seen.outer_before = diag_context();
    Dialog *outer = enter_diag(new Dialog(0, 0, 10, 3, 8, 7), &inner_record);
    add_diag_control("In", 1, 2, 4, inner_action);
    exec_diag();
    leave_diag(outer);
    seen.outer_after = diag_context();
    seen.dialog_after = diag;
    quit_diag();
}

// A dialog opened from a button of another reaches its own record; once it
// is left, the outer dialog and its record are current again.
TEST_F(DialogTest, NestedDialogsReachTheirOwnRecords)
{
    open_screen({"key CtrlEnter", "wait 20", "key CtrlEnter"});
    seen = seen_records();
    EXPECT_EQ(diag_context(), nullptr);
    Dialog *d = new Dialog(100, 100, 16, 4, 8, 7);
    EXPECT_EQ(enter_diag(d, &outer_record), nullptr);
    add_diag_control("Go", 1, 3, 4, outer_action);
    diag->Show();
    diag->Run_Dialog();
    diag->Close();
    leave_diag(nullptr);
    EXPECT_EQ(seen.outer_before, &outer_record);
    EXPECT_EQ(seen.inner, &inner_record);
    EXPECT_EQ(seen.outer_after, &outer_record);
    EXPECT_EQ(seen.dialog_after, d);
    EXPECT_EQ(diag, nullptr);
    EXPECT_EQ(diag_context(), nullptr);
}

// confirm_diag counts Esc as its second button; ask_diag tells them apart.
TEST_F(DialogTest, AskTellsTheSecondButtonFromEsc)
{
    // "B" of the "Exit program?" box at (343, 255)-(407, 271).
    open_screen({"wait 10", "move 370 263", "press", "wait 20", "release"});
    EXPECT_EQ(ask_diag("Exit program?", "A", "B"), 1);
    close_screen();
    open_screen({"wait 10", "key Esc"});
    EXPECT_EQ(ask_diag("Exit program?", "A", "B"), -1);
    EXPECT_EQ(diag, nullptr);
}

// A text too wide for a line breaks after a "/" or at a blank, never
// between a word and the number after it, and cuts a word with no such
// place where the line is full; what is left after the last line allowed
// stays on that line.
TEST_F(DialogTest, WrapTextBreaksAtSlashesAndBlanks)
{
    open_screen({});
    const int ch = textwidth("M");
    struct {
        const char *msg;
        int chars, max_lines;
        std::vector<std::string> lines;
    } cases[] = {
        {"No object selected", 40, 4, {"No object selected"}},
        {"", 40, 4, {""}},
        {"Unable to open file /home/trial/long-directory-name/scenes/TOP.ZEF  line 0",
         40,
         4,
         {"Unable to open file /home/trial/", "long-directory-name/scenes/TOP.ZEF", "line 0"}},
        {"Unable to open file /srv/a/TOP.ZEF  line 12",
         38,
         4,
         {"Unable to open file /srv/a/TOP.ZEF", "line 12"}},
        {"Bad value in keyframe line 12345", 28, 4, {"Bad value in keyframe", "line 12345"}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 10, 4, {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ"}},
        {"one two three four five six", 8, 2, {"one two", "three four five six"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.msg);
        char lines[ALERT_LINES][ALERT_LINE_SIZE];
        int n = wrap_text(c.msg, c.chars * ch, lines, c.max_lines);
        ASSERT_EQ(n, (int)c.lines.size());
        for (int i = 0; i < n; i++) EXPECT_EQ(lines[i], c.lines[i]);
    }
    close_screen();
}

// A message longer than the screen is wide goes onto more lines of a
// taller box, its "OK" button below the last line.
TEST_F(DialogTest, LongAlertGrowsDownwards)
{
    // Two lines on the 640-pixel screen ("... /home/trial/" and the rest,
    // 68 characters): a box 35 units wide and 4 high at (31, 199); "OK" at
    // grid (1, 3): (63, 263)-(127, 279).  A one-line box (cut to the
    // screen) would have it at (34, 255)-(98, 271).
    std::string msg =
        "Unable to open file /home/trial/" + std::string(50, 'd') + "/SCENE.ZEF  line 7";
    open_screen({"move 80 276", "press", "wait 20", "release", "key Esc"});
    alert_diag(msg.c_str());
    EXPECT_TRUE(replay_pending()); // the click closed it, the Esc is left
    close_screen();
}
