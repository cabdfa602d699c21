// The edit field's keys, its geometry and drawing, the blinking cursor and
// the number trimming.
#include <cstring>

#include <gtest/gtest.h>

#include "tests/toolkit/toolkit_screen.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"

// Runs the keys on a field holding `text` with the cursor at `pos`.
struct EditCase {
    const char *name;
    const char *text;
    // Cursor index in characters, from 0 to the length of the text; the length itself means behind
    // the last character.
    int pos;
    // Codes below 256 are plain characters, while the cursor keys arrive as larger numbers, which
    // is why the list holds int and not char.
    std::initializer_list<int> keys;
    // Typed characters outside this set are dropped: "12" with a, -, 3, Z typed at the end becomes
    // "123".
    const char *legal;
    // Longest text the field accepts, without the terminator, so it must stay below the 16 bytes
    // of the test's buffer.
    int max;
    const char *result;
    int result_pos;
};

// Runs the case's keys on its field, its text selected or not, and checks
// the text and the cursor after them; a selection never outlasts a key
// that acts.
static void run_keys(const EditCase &t, int selected)
{
    char buf[16];
    strcpy(buf, t.text);
    Edit_Field ef(buf, t.legal, 0, 0, t.max, 0);
    ef.len = (int)strlen(buf);
    ef.pos = t.pos;
    ef.selected = selected;
    for (int k : t.keys) ef.edit_key(k);
    EXPECT_STREQ(buf, t.result) << t.name;
    EXPECT_EQ(ef.pos, t.result_pos) << t.name;
    EXPECT_EQ(ef.len, (int)strlen(buf)) << t.name;
    EXPECT_EQ(ef.selected, 0) << t.name;
}

TEST(EditFieldKeys, KeyTable)
{
    const EditCase cases[] = {
        {"home", "abcd", 2, {327}, "", 10, "abcd", 0},
        {"end", "abcd", 1, {335}, "", 10, "abcd", 4},
        {"left", "abcd", 2, {331, 331, 331}, "", 10, "abcd", 0},
        {"right", "abcd", 2, {333, 333, 333}, "", 10, "abcd", 4},
        {"del", "abcd", 1, {339}, "", 10, "acd", 1},
        {"del at end", "abcd", 4, {339}, "", 10, "abcd", 4},
        {"backspace", "abcd", 2, {8}, "", 10, "acd", 1},
        {"backspace at 0", "abcd", 0, {8}, "", 10, "abcd", 0},
        {"ctrl+d", "abcd", 1, {4}, "", 10, "a", 1},
        {"insert", "abcd", 1, {'x'}, "", 10, "axbcd", 2},
        {"append", "ab", 2, {'x', 'y'}, "", 10, "abxy", 4},
        {"full", "abcd", 4, {'x'}, "", 4, "abcd", 4},
        {"full insert", "abcd", 0, {'x'}, "", 4, "abcd", 0},
        {"digits only", "12", 2, {'a', '-', '3', 'Z'}, "0123456789", 10, "123", 3},
        {"dialog keys", "ab", 1, {9, 13, 27, 328, 336, 10}, "", 10, "ab", 1},
        {"not printable", "ab", 1, {1, 127, 200, 315}, "", 10, "ab", 1},
    };
    for (const EditCase &t : cases) run_keys(t, 0);
}

// With the whole text selected (a field entered from the keyboard) the
// next character replaces it, removing keys clear it and moving keys end
// the selection at one end; keys the field does not take keep it.
TEST(EditFieldKeys, SelectedTextIsReplacedOrCleared)
{
    const EditCase cases[] = {
        {"typed", "30", 0, {'4', '8'}, "", 10, "48", 2},
        {"backspace", "30", 0, {8, 'x'}, "", 10, "x", 1},
        {"del", "30", 0, {339}, "", 10, "", 0},
        {"ctrl+d", "30", 0, {4}, "", 10, "", 0},
        {"end then type", "30", 0, {335, '5'}, "", 10, "305", 3},
        {"right then backspace", "30", 0, {333, 8}, "", 10, "3", 1},
        {"home then type", "30", 0, {327, '5'}, "", 10, "530", 1},
        {"left then del", "30", 0, {331, 339}, "", 10, "0", 0},
        {"not allowed", "30", 0, {'a', '7'}, "0123456789", 10, "7", 1},
        {"dialog keys", "30", 0, {9, 13, 27, 315, '1'}, "", 10, "1", 1},
    };
    for (const EditCase &t : cases) run_keys(t, 1);
}

TEST(EditFieldKeys, OverwriteModeGrowsOnlyAtTheEnd)
{
    char buf[8] = "abc";
    Edit_Field ef(buf, "", 0, 0, 5, 0);
    ef.insert = 0;
    ef.len = 3;
    ef.pos = 1;
    // Overwriting replaces the b at index 1 and leaves the length at 3.
    ef.edit_key('x');
    EXPECT_STREQ(buf, "axc");
    // From the end, y and z append and bring the length from 3 to the maximum of 5.
    ef.pos = 3;
    ef.edit_key('y');
    ef.edit_key('z');
    ef.edit_key('w'); // beyond the maximum length
    EXPECT_STREQ(buf, "axcyz");
}

TEST(EditFieldKeys, FormatFloatTrimsNumbers)
{
    // Zeros are trimmed only behind a decimal point, so "100" stays whole; a point left bare goes
    // too, as do trailing blanks.
    struct {
        const char *in, *out;
    } cases[] = {
        {"1.500000", "1.5"}, {"2.000000", "2"}, {"0.000000", "0"}, {"-3.250000  ", "-3.25"},
        {"100", "100"},      {"120  ", "120"},  {"", ""},          {"   ", ""},
        {"10.", "10"},
    };
    for (auto &t : cases) {
        char buf[16];
        strcpy(buf, t.in);
        format_float(buf);
        EXPECT_STREQ(buf, t.out) << t.in;
    }
}

class EditFieldScreen : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves the test early, so the next test can open its own screen.
    void TearDown() override { close_screen(); }
};

TEST_F(EditFieldScreen, GeometryUpperCaseAndCut)
{
    open_screen({});
    char buf[16] = "much too long";
    Edit_Field ef(buf, "", 2, 1, 5, 0);
    // The constructor gives grid pixels relative to a dialog, here (48, 32); this adds an origin
    // of (100, 100) and the 2-pixel lift that Add_Edit_Field applies.
    ef.xpos += 100;
    ef.ypos += 100 - 2;
    ef.Show();
    EXPECT_STREQ(buf, "MUCH "); // cut to 5, then upper case
    EXPECT_EQ(ef.len, 5);
    EXPECT_EQ(ef.pos, 0);
    EXPECT_EQ(ef.xpos, 148);
    EXPECT_EQ(ef.ypos, 130);
    EXPECT_EQ(ef.x1, 156);         // text 8 pixels in
    EXPECT_EQ(ef.x2, 148 + 8 * 7); // 8 x (maxlength + 2) wide
    EXPECT_EQ(ef.y2, 130 + 14);
    EXPECT_EQ(ef.cursor_line, 142);
    EXPECT_EQ(pixel(147, 129), 8); // border outline
    EXPECT_EQ(pixel(ef.x2 + 1, ef.y2 + 1), 8);
    EXPECT_EQ(pixel(149, 131), 7); // background
    EXPECT_EQ(ef.InEdit(150, 135), 1);
    // The left edge itself counts as outside, as does the bottom edge below.
    EXPECT_EQ(ef.InEdit(148, 135), 0);
    EXPECT_EQ(ef.InEdit(150, ef.y2), 0);

    char num[16] = "2.500000";
    // With 1 as the last argument, Show() trims the text as a number.
    Edit_Field nf(num, "", 0, 0, 10, 1);
    nf.Show();
    EXPECT_STREQ(num, "2.5");
}

TEST_F(EditFieldScreen, KeyReadsTheInputPoll)
{
    open_screen({"type ab", "key Left", "type c", "key 339"});
    char buf[8] = "";
    Edit_Field ef(buf, "", 0, 0, 6, 0);
    ef.Show();
    EXPECT_EQ(ef.Key(), 'a');
    EXPECT_EQ(ef.Key(), 'b');
    EXPECT_EQ(ef.Key(), 331);
    EXPECT_EQ(ef.Key(), 'c');
    EXPECT_EQ(ef.Key(), 339);
    // Left puts the cursor between A and B, c goes in there to give ACB, and 339 deletes the B.
    // Key() returns the code as typed although the buffer holds capitals.
    EXPECT_STREQ(buf, "AC");
}

TEST_F(EditFieldScreen, CursorBlinksUnderTheCharacterAtMostEverySevenTicks)
{
    open_screen({});
    char buf[8] = "AB";
    Edit_Field ef(buf, "", 0, 0, 6, 0);
    ef.Show();
    ef.pos = 1;
    int cx = ef.x1 + 8; // under the second character
    auto rows = [&] { return grab(cx, ef.cursor_line, cx + 6, ef.cursor_line + 1); };
    auto plain = rows();
    // Before 7 ticks have passed since the last blink nothing is drawn.
    start = clock();
    while (clock() - start <= 6) {
        ef.Show_Cursor();
        ASSERT_EQ(rows(), plain);
        delay(10);
    }
    ef.Show_Cursor(); // drawn: XOR white on grey
    // 7 ^ 15 is 8, and a second XOR with 15 gives 7 again, so blinking off needs no saved
    // background.
    for (unsigned char p : rows()) EXPECT_EQ(p, 7 ^ 15);
    EXPECT_EQ(pixel(cx - 1, ef.cursor_line), 7);
    EXPECT_EQ(pixel(cx + 7, ef.cursor_line), 7);
    ef.Show_Cursor(); // just blinked: nothing
    for (unsigned char p : rows()) EXPECT_EQ(p, 7 ^ 15);
    // Seven ticks of 55 ms, plus 10 ms to be past the last one.
    delay(7 * 55 + 10);
    ef.Show_Cursor(); // and blinked off again
    EXPECT_EQ(rows(), plain);
}
