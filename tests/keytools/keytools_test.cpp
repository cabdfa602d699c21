// The key tools on the timeline, driven with the replay input on a small
// scene: ball has location keys at 1, 5, 10 and 20 and a path key at 5;
// box has one location key at 3; the last frame is 30.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/document/document.h"
#include "editor/document/fileio_write.h"
#include "editor/commands/ftools.h"
#include "editor/commands/keydialog.h"
#include "editor/views/views.h"
#include "editor/views/listprov.h"
#include "editor/views/timeline.h"
#include "editor/document/undo.h"
#include "editor/commands/command_state.h"
#include "editor/commands/undo_commands.h"
#include "editor/document/key_edits.h"
#include "platform/graphics.h"
#include "model/lists.h"
#include "model/reader.h"
#include "platform/screen.h"
#include "tests/keytools/tool_fixture.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/lwindow.h"

class KeyToolTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        start();
        open_scene();
        select("ball");
    }
    void select(const char *name)
    {
        current_object = find_object(name);
        set_use();
        views.atrw1.top_line = 0;
        views.atrw1.show();
        views.frmwind.refresh();
    }
    // Chooses a key tool by its button.
    void tool(const char *name)
    {
        Control *c = button(name);
        ASSERT_NE(c, nullptr);
        c->Action();
    }
    // Row of the attribute list showing code c (-1: the "(new key)" row).
    int row_of(int c)
    {
        for (int r = 0; r < MAX_ATTRIBS; r++)
            if (attribs[r].use == c) return r;
        return -1;
    }
    // Where a snapshot goes: the scratch directory, or KEYTOOLS_SNAPSHOTS
    // when set (to look at the pictures of a failing test).
    std::string snap(const char *name)
    {
        const char *keep = getenv("KEYTOOLS_SNAPSHOTS");
        return std::string(keep ? keep : dir.c_str()) + "/" + name;
    }
};

// Pixel position of grid column c, row r of the key dialog (left 80, top 90).
static int dlg_x(int c) { return 80 + c * 16 + 16 + 6; }
static int dlg_y(int r) { return 90 + r * 16 + 16 + 4; }

TEST_F(KeyToolTest, ToolButtonsChooseTheirPressRoutine)
{
    struct {
        const char *name;
        unsigned tool;
        void (*routine)(int, int, int);
    } tools[] = {{"Add", 1, AddTool},     {"Edit", 2, EditTool}, {"Move", 3, MoveTool},
                 {"Shift", 4, ShiftTool}, {"Copy", 5, MoveTool}, {"Delete", 6, DeleteTool}};
    for (auto &t : tools) {
        tool(t.name);
        EXPECT_EQ(views.frmwind.tool, t.tool) << t.name;
        EXPECT_EQ(key_tool_routine(views.frmwind.tool), t.routine) << t.name;
        for (auto &o : tools)
            EXPECT_EQ(button(o.name)->enhanced, &o == &t ? 1u : 0u) << t.name << " " << o.name;
    }
}

TEST_F(KeyToolTest, AddOnNewKeyRowProposesFirstFreeTypeWithDefaults)
{
    tool("Add");
    // Frame 5 holds location and path keys: rotate (2) is proposed.
    std::vector<std::string> ev = click_at(cell_x(5), cell_y(row_of(-1)));
    ev.push_back("wait 50");
    ev.push_back("snapshot " + snap("add.png"));
    ev.push_back("key CtrlEnter");
    int before = key_count();
    drive(ev);
    EXPECT_TRUE(png_shows_text(snap("add.png"), "Frame  5", BLACK));
    EXPECT_TRUE(png_shows_text(snap("add.png"), "0.000", BLACK));
    key *k = find_key(5, 2);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(key_count(), before + 1);
    EXPECT_EQ(k->easeto, 90u);
    EXPECT_EQ(k->easefrom, 90u);
    EXPECT_EQ(k->relative, 0u);
    EXPECT_EQ(k->arg1, 0.0f);
    EXPECT_TRUE(keys_in_order());
    EXPECT_EQ(undo_depth(), 1);
    // The new attribute has a row of its own now.
    EXPECT_GE(row_of(2), 0);
}

// A key the dialog cannot make is reported in a box; the object, its keys
// and the undo steps stay as they were.
TEST_F(KeyToolTest, AddThatCannotMakeItsKeyChangesNothing)
{
    tool("Add");
    std::vector<std::string> ev = click_at(cell_x(5), cell_y(row_of(-1)));
    ev.insert(ev.end(), {"wait 50", "key CtrlEnter", "wait 50", "snapshot " + snap("addfail.png"),
                         "key Esc"});
    int before = key_count();
    cmds.new_key_fail = 1;
    drive(ev);
    EXPECT_EQ(cmds.new_key_fail, 0);
    EXPECT_TRUE(png_shows_text(snap("addfail.png"), "Failed key memory allocation", BLACK));
    EXPECT_EQ(key_count(), before);
    EXPECT_EQ(find_key(5, 2), nullptr);
    EXPECT_EQ(undo_depth(), 0);
}

TEST_F(KeyToolTest, AddRefusalsAndClamp)
{
    tool("Add");
    // On an existing key.
    std::vector<std::string> ev = click_at(cell_x(10), cell_y(row_of(1)));
    ev.push_back("wait 50");
    ev.push_back("snapshot " + snap("exists.png"));
    ev.push_back("key Esc");
    drive(ev);
    EXPECT_TRUE(png_shows_text(snap("exists.png"), "Key already exists", BLACK));
    // Every attribute already keyed at frame 7: no free type for "(new key)".
    for (unsigned c = 0; c < 6; c++) {
        key *k = new key;
        k->frame_nbr = 7;
        k->key_cd = c;
        insert_key(k);
    }
    set_use();
    // "(new key)" is the seventh row now: scroll the attribute list to it.
    views.atrw1.top_line = 3;
    views.atrw1.show();
    views.frmwind.refresh_keys();
    int before = key_count();
    ev = click_at(cell_x(7), cell_y(row_of(-1) - 3));
    ev.push_back("wait 50");
    ev.push_back("snapshot " + snap("full.png"));
    ev.push_back("key Esc");
    drive(ev);
    EXPECT_TRUE(png_shows_text(snap("full.png"), "Key already exists", BLACK));
    EXPECT_EQ(key_count(), before);
    // Right of the last frame: the key is added at frame 30.
    views.atrw1.top_line = 0;
    views.atrw1.show();
    ev = click_at(cell_x(45), cell_y(row_of(1)));
    ev.push_back("wait 50");
    ev.push_back("key CtrlEnter");
    drive(ev);
    EXPECT_NE(find_key(30, 1), nullptr);
}

TEST_F(KeyToolTest, AddWithoutObjectOrWithSecondButtonDoesNothing)
{
    current_object = nullptr;
    tool("Add");
    std::vector<std::string> ev = click_at(cell_x(3), cell_y(0));
    ev.push_back("wait 50");
    ev.push_back("snapshot " + snap("noobj.png"));
    ev.push_back("key Esc");
    drive(ev);
    EXPECT_TRUE(png_shows_text(snap("noobj.png"), "No object selected", BLACK));
    select("box");
    int before = key_count();
    std::string at = std::to_string(cell_x(8)) + " " + std::to_string(cell_y(row_of(-1)));
    drive({"move " + at, "press right", "wait 20", "release right", "wait 20"});
    EXPECT_EQ(key_count(), before);
}

TEST_F(KeyToolTest, AddPathKeyNeedsSelectedPath)
{
    select("box");
    doc.current_path = nullptr;
    tool("Add");
    // Open the dialog on "(new key)" at frame 8, then choose "path" in the
    // type list (row 1): refused, the type stays location.
    std::vector<std::string> ev = click_at(cell_x(8), cell_y(row_of(-1)));
    ev.push_back("wait 50");
    std::vector<std::string> pick = click_at(dlg_x(1), dlg_y(1));
    ev.insert(ev.end(), pick.begin(), pick.end());
    ev.push_back("wait 50");

    std::vector<std::string> first = click_at(dlg_x(1) + 2, 90 + 32 - 2 + 3 + 6);
    ev.insert(ev.end(), first.begin(), first.end());
    ev.push_back("wait 300");
    ev.push_back("snapshot " + snap("nopath.png"));
    ev.push_back("key Esc");
    ev.push_back("wait 50");
    ev.push_back("key CtrlEnter");
    drive(ev);
    EXPECT_TRUE(png_shows_text(snap("nopath.png"), "Select a path in the path list first.", BLACK));
    EXPECT_NE(find_key(8, 1), nullptr);
    EXPECT_EQ(find_key(8, 0), nullptr);
}

TEST_F(KeyToolTest, EditChangesNumbersAndCancelLeavesKeyUntouched)
{
    tool("Edit");
    key *k = find_key(10, 1);
    ASSERT_NE(k, nullptr);
    // Cancel after typing into the first number field.
    std::vector<std::string> ev = click_at(cell_x(10), cell_y(row_of(1)));
    ev.insert(ev.end(), {"wait 50", "key End", "type 5", "key Esc"});
    drive(ev);
    EXPECT_EQ(k->arg1, 20.0f);
    EXPECT_EQ(undo_depth(), 0);
    // Confirmed: 20.000 becomes 20.0005 -> typed at the end, then Ok.
    ev = click_at(cell_x(10), cell_y(row_of(1)));
    ev.insert(ev.end(), {"wait 50", "key End", "key Backspace", "key Backspace", "key Backspace",
                         "key Backspace", "type 5", "key CtrlEnter"});
    drive(ev);
    EXPECT_EQ(k->arg1, 205.0f);
    EXPECT_EQ(undo_depth(), 1);
    EXPECT_TRUE(keys_in_order());
}

TEST_F(KeyToolTest, EaseSliderPresetRows)
{
    tool("Edit");
    const int presets[] = {0, 50, 90, 100};
    for (int i = 0; i < 4; i++) {
        // The ease-to button sits at grid (15, 5); its pick list opens at
        // its top-left corner, a line every 12 pixels.
        int bx = 80 + 15 * 16 + 16 + 8;
        int by = 90 + 5 * 16 + 16 - 2;
        std::vector<std::string> ev = click_at(cell_x(20), cell_y(row_of(1)));
        ev.push_back("wait 50");
        std::vector<std::string> open = click_at(bx, by + 6);
        ev.insert(ev.end(), open.begin(), open.end());
        ev.push_back("wait 50");
        std::vector<std::string> row = click_at(bx, by - 2 + 3 + (i + 1) * 12 + 6);
        ev.insert(ev.end(), row.begin(), row.end());
        ev.push_back("wait 300");
        ev.push_back("snapshot " + snap(("ease" + std::to_string(i) + ".png").c_str()));
        ev.push_back("key CtrlEnter");
        drive(ev);
        key *k = find_key(20, 1);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->easeto, (unsigned)presets[i]) << i;
        EXPECT_EQ(k->easefrom, 0u); // as read from the file, untouched
    }
}

TEST_F(KeyToolTest, EaseSliderAndKeyDialogEndOnAQuitRequest)
{
    // The window is closed while the ease-to list of the key dialog is
    // open: the list and the dialog end as by Esc, and the preset picked
    // and the Ok typed after the request change nothing.
    tool("Edit");
    int bx = 80 + 15 * 16 + 16 + 8, by = 90 + 5 * 16 + 16 - 2;
    std::vector<std::string> ev = click_at(cell_x(20), cell_y(row_of(1)));
    ev.push_back("wait 50");
    for (auto &l : click_at(bx, by + 6)) ev.push_back(l);
    ev.insert(ev.end(), {"wait 50", "close", "wait 20"});
    for (auto &l : click_at(bx, by - 2 + 3 + 2 * 12 + 6)) ev.push_back(l); // 50
    ev.insert(ev.end(), {"wait 50", "key CtrlEnter"});
    drive(ev);
    EXPECT_TRUE(quit_requested());
    key *k = find_key(20, 1);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->easeto, 0u);
    EXPECT_EQ(undo_depth(), 0);
}

TEST_F(KeyToolTest, EditAndDeleteOnEmptyCellShowNoKeyWhileHeld)
{
    const char *tools[] = {"Edit", "Move", "Shift", "Delete"};
    for (const char *t : tools) {
        tool(t);
        std::string at = std::to_string(cell_x(12)) + " " + std::to_string(cell_y(row_of(1)));
        std::string png = snap((std::string(t) + ".png").c_str());
        drive(
            {"move " + at, "wait 5", "press", "wait 20", "snapshot " + png, "release", "wait 20"});
        EXPECT_TRUE(png_shows_text(png, "No key", RED)) << t;
    }
    // Move of a frame without keys.
    tool("Move");
    std::string at = std::to_string(cell_x(12)) + " " + std::to_string(cell_y(-1));
    std::string png = snap("frame.png");
    drive({"move " + at, "wait 5", "press", "wait 20", "snapshot " + png, "release", "wait 20"});
    EXPECT_TRUE(png_shows_text(png, "No key", RED));
    EXPECT_EQ(key_count(), 5);
}

TEST_F(KeyToolTest, DeleteAsksAndYesRemoves)
{
    tool("Delete");
    std::vector<std::string> ev = click_at(cell_x(10), cell_y(row_of(1)));
    ev.insert(ev.end(), {"wait 50", "key Esc"});
    drive(ev);
    EXPECT_NE(find_key(10, 1), nullptr);
    ev = click_at(cell_x(10), cell_y(row_of(1)));
    ev.insert(ev.end(), {"wait 50", "snapshot " + snap("del.png"), "key CtrlEnter"});
    drive(ev);
    EXPECT_TRUE(png_shows_text(snap("del.png"), "Delete key?", BLACK));
    EXPECT_EQ(find_key(10, 1), nullptr);
    EXPECT_EQ(key_count(), 4);
    UndoCmd();
    select("ball");
    EXPECT_NE(find_key(10, 1), nullptr);
}

// A drag of the move rectangle: press on (f, r), move to frame to, press
// and release there with button (left or right).
static std::vector<std::string> drag_keys(int f, int r, int to, const char *button,
                                          const std::string &png = "")
{
    std::vector<std::string> ev = click_at(cell_x(f), cell_y(r));
    std::string at = std::to_string(cell_x(to)) + " " + std::to_string(cell_y(r));
    ev.insert(ev.end(), {"move " + at, "wait 20"});
    if (!png.empty()) ev.push_back("snapshot " + png);
    ev.insert(ev.end(), {std::string("press ") + button, "wait 20",
                         std::string("release ") + button, "wait 20"});
    return ev;
}

TEST_F(KeyToolTest, MoveRefusesClashAndKeepsOrder)
{
    tool("Move");
    // Location 10 onto location 20: red rectangle, nothing moves.
    drive(drag_keys(10, row_of(1), 20, "left"));
    EXPECT_NE(find_key(10, 1), nullptr);
    EXPECT_EQ(undo_depth(), 0);
    // Location 10 onto frame 5, where only... a location key is: refused too;
    // the path key of frame 5 onto 10 meets a location key only: moves.
    drive(drag_keys(5, row_of(0), 10, "left"));
    EXPECT_EQ(find_key(5, 0), nullptr);
    EXPECT_NE(find_key(10, 0), nullptr);
    // Past another key of its type: location 1 to 15, list stays in order.
    drive(drag_keys(1, row_of(1), 15, "left"));
    EXPECT_NE(find_key(15, 1), nullptr);
    EXPECT_EQ(find_key(1, 1), nullptr);
    EXPECT_TRUE(keys_in_order());
    // Cancelled with the second button.
    drive(drag_keys(15, row_of(1), 17, "right"));
    EXPECT_NE(find_key(15, 1), nullptr);
    EXPECT_EQ(key_count(), 5);
}

TEST_F(KeyToolTest, MoveWaitingForItsDropEndsOnAQuitRequest)
{
    // The window is closed while the rectangle waits for the drop: the move
    // is cancelled then, not made by a press that comes after the request.
    tool("Move");
    std::vector<std::string> ev = click_at(cell_x(10), cell_y(row_of(1)));
    std::string to = std::to_string(cell_x(12)) + " " + std::to_string(cell_y(row_of(1)));
    ev.insert(ev.end(), {"wait 20", "close", "wait 20", "move " + to, "wait 20", "press", "wait 20",
                         "release", "wait 20"});
    drive(ev);
    EXPECT_TRUE(quit_requested());
    EXPECT_NE(find_key(10, 1), nullptr);
    EXPECT_EQ(find_key(12, 1), nullptr);
    EXPECT_EQ(undo_depth(), 0);
}

TEST_F(KeyToolTest, MoveRectangleTurnsRedOverClash)
{
    EXPECT_EQ(check_target(0), 0);
    for (key *pk = current_object->first_key; pk; pk = pk->nxt_key)
        pk->selected = pk->frame_nbr == 10 && pk->key_cd == 1;
    EXPECT_EQ(check_target(10), 1); // onto location 20
    EXPECT_EQ(check_target(-5), 1); // onto location 5
    EXPECT_EQ(check_target(2), 0);
    clear_key_sel();
    // Through the tool: the snapshot during the drag shows the red frame.
    tool("Move");
    std::string png = snap("red.png");
    drive(drag_keys(10, row_of(1), 20, "left", png));
    EXPECT_GT(
        png_count(png, views.frmwind.tx, views.frmwind.ty, views.frmwind.bx, views.frmwind.by, RED),
        20);
    EXPECT_NE(find_key(10, 1), nullptr);
    current_object = nullptr;
    EXPECT_EQ(check_clashes(), 0);
}

TEST_F(KeyToolTest, CopyFrameAndAllocationFailure)
{
    tool("Copy");
    // Frame 5 (location and path) copied to 25.
    drive(drag_keys(5, -1, 25, "left"));
    EXPECT_NE(find_key(5, 1), nullptr);
    EXPECT_NE(find_key(25, 1), nullptr);
    EXPECT_NE(find_key(25, 0), nullptr);
    EXPECT_EQ(key_count(), 7);
    EXPECT_TRUE(keys_in_order());
    // Copying again onto 25 clashes with the copies: refused.
    drive(drag_keys(5, -1, 25, "left"));
    EXPECT_EQ(key_count(), 7);
    // The second copy fails: the first remains, the alert says so.
    doc.copy_fail_at = 2;
    std::vector<std::string> ev = drag_keys(5, -1, 27, "left");
    ev.insert(ev.end(), {"wait 50", "snapshot " + snap("copyfail.png"), "key Esc"});
    drive(ev);
    doc.copy_fail_at = 0;
    EXPECT_TRUE(png_shows_text(snap("copyfail.png"), "Key memory allocation failed", BLACK));
    EXPECT_EQ(key_count(), 8);
    // The very first copy fails: nothing changed, no undo step.
    int depth = undo_depth();
    doc.copy_fail_at = 1;
    ev = drag_keys(5, -1, 29, "left");
    ev.insert(ev.end(), {"wait 50", "key Esc"});
    drive(ev);
    doc.copy_fail_at = 0;
    EXPECT_EQ(key_count(), 8);
    EXPECT_EQ(undo_depth(), depth);
}

TEST_F(KeyToolTest, ShiftMovesEveryLaterKey)
{
    tool("Shift");
    // The location key at 10 and every later location key (20) move by 3;
    // the path key at 5 stays.
    drive(drag_keys(10, row_of(1), 13, "left"));
    EXPECT_NE(find_key(13, 1), nullptr);
    EXPECT_NE(find_key(23, 1), nullptr);
    EXPECT_NE(find_key(5, 0), nullptr);
    EXPECT_NE(find_key(5, 1), nullptr);
    for (key *pk = current_object->first_key; pk; pk = pk->nxt_key) EXPECT_EQ(pk->selected, 0u);
    // Shift of frame 5: its keys and all after; the block 5..23 cannot be
    // pushed past 30, so a drop far right lands at 5 + 7 = 12.
    drive(drag_keys(5, -1, 29, "left"));
    EXPECT_NE(find_key(12, 0), nullptr);
    EXPECT_NE(find_key(12, 1), nullptr);
    EXPECT_NE(find_key(20, 1), nullptr);
    EXPECT_NE(find_key(30, 1), nullptr);
    EXPECT_NE(find_key(1, 1), nullptr);
    EXPECT_TRUE(keys_in_order());
    // A frame with no key of its own cannot be shifted.
    std::string at = std::to_string(cell_x(2)) + " " + std::to_string(cell_y(-1));
    drive({"move " + at, "wait 5", "press", "wait 20", "snapshot " + snap("s.png"), "release"});
    EXPECT_TRUE(png_shows_text(snap("s.png"), "No key", RED));
}

// Runs zef3 on the saved file for frame f; the expanded template.
static std::string zef3_frame(int f)
{
    std::string cmd = std::string(VELTO_ZEF3) + " rt.zef " + std::to_string(f) + " > zef3.out 2>&1";
    if (system(cmd.c_str()) != 0) return "zef3 failed";
    std::ifstream in("tmp_rndr.pov");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(KeyToolTest, RoundTripThroughZef3)
{
    // Edit box's location key at frame 3 to x = 205 and move ball's
    // location key from 20 to 22, save, and let zef3 expand both frames.
    select("box");
    tool("Edit");
    std::vector<std::string> ev = click_at(cell_x(3), cell_y(row_of(1)));
    ev.insert(ev.end(), {"wait 50", "key Home", "key Del", "type 205", "key CtrlEnter"});
    drive(ev);
    select("ball");
    tool("Move");
    drive(drag_keys(20, row_of(1), 22, "left"));
    ASSERT_EQ(write_objfile("rt.zef"), 0);
    std::ofstream("scene.pov") << "box <%box location%> ball <%ball location%>\n";
    EXPECT_NE(zef3_frame(3).find("box <205.000000, 50.000000, 0.000000>"), std::string::npos)
        << zef3_frame(3);
    EXPECT_NE(zef3_frame(22).find("ball <30.000000, 0.000000, 0.000000>"), std::string::npos)
        << zef3_frame(22);
    EXPECT_EQ(zef3_frame(20).find("ball <30.000000"), std::string::npos);
}

TEST_F(KeyToolTest, LongNumbersSurviveTheirFieldAndAnUnchangedKeyLeavesNoStep)
{
    select("box");
    key *k = find_key(3, 1);
    ASSERT_NE(k, nullptr);
    // "%0.3f" of 1e15 is 20 characters: cut to the field's 12 it would
    // read back as 1e11.
    k->arg1 = 1e15f;
    tool("Edit");
    std::vector<std::string> ev = click_at(cell_x(3), cell_y(row_of(1)));
    ev.insert(ev.end(), {"wait 50", "key CtrlEnter"});
    drive(ev);
    EXPECT_EQ(k->arg1, 1e15f);
    EXPECT_EQ(k->arg2, 50.0f);
    EXPECT_EQ(undo_depth(), 0);
}

TEST_F(KeyToolTest, TypeListOfManyLongWordsStaysWithinItsBuffer)
{
    // 23 attribute words of 17 characters each.
    std::ofstream syn("velto.syn");
    syn << "location 0\n";
    for (int i = 2; i <= 23; i++)
        syn << "attribute_word_" << (char)('a' + i / 10) << (char)('a' + i % 10) << " 1\n";
    syn.close();
    ASSERT_EQ(load_syntax(), 0);
    ASSERT_EQ(hi_word, 24);
    select("box");
    tool("Add");
    std::vector<std::string> ev = click_at(cell_x(8), cell_y(row_of(-1)));
    ev.push_back("wait 50");
    std::vector<std::string> open = click_at(dlg_x(1), dlg_y(1));
    ev.insert(ev.end(), open.begin(), open.end());
    ev.insert(ev.end(),
              {"wait 50", "snapshot " + snap("types.png"), "key Esc", "wait 50", "key Esc"});
    drive(ev);
    EXPECT_TRUE(png_shows_text(snap("types.png"), "attribute_word_cd", BLACK));
    EXPECT_TRUE(png_shows_text(snap("types.png"), "location", BLACK));
    EXPECT_EQ(find_key(8, 1), nullptr);
}

TEST_F(KeyToolTest, DragPastTheRightEdgeScrollsTwentyFramesAtATime)
{
    last_frm = 200;
    views.frmwind.refresh();
    tool("Move");
    int want_top = 200 - views.frmwind.nlines + 1;
    ASSERT_GT(want_top, 21);
    std::vector<std::string> ev = click_at(cell_x(10), cell_y(row_of(1)));
    std::string out =
        std::to_string(views.frmwind.bx + 5) + " " + std::to_string(cell_y(row_of(1)));
    // Jumps of 20 frames with a 150 ms pause after each; held long enough
    // for all of them, the view stops at last_frm - nlines + 1.
    ev.insert(ev.end(), {"move " + out, "wait 3000", "press", "wait 20", "release", "wait 20"});
    drive(ev);
    EXPECT_EQ(views.frmwind.top_line, want_top);
    // The drop beyond the edge lands on the last frame.
    EXPECT_NE(find_key(200, 1), nullptr);
    EXPECT_EQ(find_key(10, 1), nullptr);
    // Dropped after a short hold: only a jump or two of 20 frames.
    views.frmwind.top_line = 1;
    views.frmwind.refresh();
    ev = click_at(cell_x(5), cell_y(row_of(1)));
    ev.insert(ev.end(), {"move " + out, "wait 200", "press right", "wait 20", "release right"});
    drive(ev);
    EXPECT_EQ(views.frmwind.top_line % 20, 1);
    EXPECT_GT(views.frmwind.top_line, 1);
    EXPECT_LT(views.frmwind.top_line, want_top);
    EXPECT_NE(find_key(5, 1), nullptr);
}

// The saved file without its "Saved" time line.
static std::string saved_text(const char *name)
{
    EXPECT_EQ(write_objfile(name), 0);
    std::ifstream in(name);
    std::string line, all;
    while (std::getline(in, line))
        if (line.find("// Saved") != 0) all += line + "\n";
    return all;
}

TEST_F(KeyToolTest, UndoOfEveryKeyToolRestoresTheSavedFile)
{
    std::string original = saved_text("before.zef");
    struct {
        const char *tool;
        std::vector<std::string> events;
    } cases[] = {
        {"Shift", drag_keys(5, -1, 8, "left")},
        {"Copy", drag_keys(10, row_of(1), 12, "left")},
        {"Move", drag_keys(20, row_of(1), 25, "left")},
        {"Delete",
         [] {
             std::vector<std::string> e = click_at(cell_x(10), cell_y(1));
             e.insert(e.end(), {"wait 50", "key CtrlEnter"});
             return e;
         }()},
        {"Edit",
         [] {
             std::vector<std::string> e = click_at(cell_x(1), cell_y(1));
             e.insert(e.end(), {"wait 50", "type 7", "key CtrlEnter"});
             return e;
         }()},
        {"Add",
         [] {
             std::vector<std::string> e = click_at(cell_x(14), cell_y(1));
             e.insert(e.end(), {"wait 50", "key CtrlEnter"});
             return e;
         }()},
    };
    for (auto &c : cases) {
        tool(c.tool);
        drive(c.events);
        EXPECT_NE(saved_text("after.zef"), original) << c.tool;
        UndoCmd();
        select("ball");
        EXPECT_EQ(saved_text("undone.zef"), original) << c.tool;
    }
}

TEST_F(KeyToolTest, ModeListAndPathKeyStayingAPathKey)
{
    tool("Edit");
    // The mode button at grid (10, 1): row 1 of its list is "relative".
    std::vector<std::string> ev = click_at(cell_x(10), cell_y(row_of(1)));
    ev.push_back("wait 50");
    std::vector<std::string> open = click_at(dlg_x(10), dlg_y(1));
    ev.insert(ev.end(), open.begin(), open.end());
    ev.push_back("wait 50");
    std::vector<std::string> pick = click_at(dlg_x(10) + 2, 90 + 32 - 2 + 3 + 6);
    ev.insert(ev.end(), pick.begin(), pick.end());
    ev.insert(ev.end(), {"wait 300", "key CtrlEnter"});
    drive(ev);
    ASSERT_NE(find_key(10, 1), nullptr);
    EXPECT_EQ(find_key(10, 1)->relative, 1u);
    // The path key at 5: its type list starts with "path" although frame 5
    // has a path key; choosing it keeps the key a path key.
    doc.current_path = find_path_by_name("track");
    ev = click_at(cell_x(5), cell_y(row_of(0)));
    ev.push_back("wait 50");
    open = click_at(dlg_x(1), dlg_y(1));
    ev.insert(ev.end(), open.begin(), open.end());
    ev.insert(ev.end(), {"wait 50", "snapshot " + snap("pathtypes.png")});
    pick = click_at(dlg_x(1) + 2, 90 + 32 - 2 + 3 + 6);
    ev.insert(ev.end(), pick.begin(), pick.end());
    ev.insert(ev.end(), {"wait 300", "key CtrlEnter"});
    drive(ev);
    EXPECT_TRUE(png_shows_text(snap("pathtypes.png"), "rotate", BLACK));
    EXPECT_FALSE(png_shows_text(snap("pathtypes.png"), "location", BLACK));
    key *k = find_key(5, 0);
    ASSERT_NE(k, nullptr);
    EXPECT_STREQ(k->pname, "track");
}
