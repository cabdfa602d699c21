// The viewer on the in-memory console: drawing, keys, links, history,
// search and text entry.
#include "doc_text.h"
#include "console_memory.h"
#include "editstring.h"
#include "history.h"
#include "search.h"
#include "tagline.h"
#include "viewer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keys without a character are 256 plus their scan code, so Up with scan code 72 is 328. Plain
// characters are passed as themselves.
enum {
    K_TAB = 9,
    K_ENTER = 13,
    K_ESC = 27,
    K_BACKSPACE = 8,
    K_F1 = 315,
    K_SHIFT_TAB = 271,
    K_HOME = 327,
    K_UP = 328,
    K_PGUP = 329,
    K_LEFT = 331,
    K_RIGHT = 333,
    K_END = 335,
    K_DOWN = 336,
    K_PGDN = 337,
    K_DEL = 339
};

// Screen row y, counted from 1, as 80 characters. Column x is at index x - 1.
std::string row(int y)
{
    char buf[81];
    memcon_row(y, buf);
    return std::string(buf);
}

// Cuts trailing blanks only. The blank in column 1 stays, which is why the expected rows begin
// with a space.
std::string clip(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The tests depend on the exact wording here. Lines count from 0, screen rows and columns from 1,
// and text starts in column 2: "Read " takes five columns, so its label begins at 7. Rewording a
// line can shift these columns and the search hits.
const char links_doc[] = "The first line of the test\n" // 0
                         "Read &topic one:ONE& now\n"   // 1  link at column 7
                         "plain text\n"                 // 2
                         "&:ONE&Topic one is here\n"    // 3
                         "See &topic two:TWO& too\n"    // 4  link at column 6
                         "in the middle\n"              // 5
                         "&:TWO&Topic two\n"            // 6
                         "&:HELP&How to use\n"          // 7
                         "&:CONTENTS&Contents\n"        // 8
                         "&back:ONE&\n";                // 9  link at column 2

struct Viewer : ::testing::Test {
    text_info saved;
    // The order counts: the console must exist and the document be loaded before viewer_begin
    // places the cursor and draws the first screen. ASSERT_EQ returns from the function on
    // failure, which requires it to be void.
    void open(const std::string &doc)
    {
        memcon_open();
        ASSERT_EQ(load_text(doc), 0);
        viewer_begin(&saved);
    }
    // Hands the keys straight to viewer, past the console's key queue.
    void keys(std::initializer_list<int> ks)
    {
        for (int k : ks) viewer(k);
    }
    // Queues keys on the console for the search field to read, so it has to come before the viewer
    // call that opens the field.
    void type(const char *text) { memcon_keys(text); }
};

TEST_F(Viewer, StartScreenHasTheCursorOnTheFirstLink)
{
    open(links_doc);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(curx, 7);
    EXPECT_EQ(clip(row(1)), " The first line of the test");
    EXPECT_EQ(clip(row(2)), " Read topic one now");
    EXPECT_EQ(clip(row(4)), " Topic one is here"); // anchors are invisible
    // The label "topic one" has nine characters and covers columns 7 to 15; columns 6 and 16 check
    // that the colour stops exactly there.
    EXPECT_EQ(memcon_attr(6, 2), 0x70);            // black on light grey
    EXPECT_EQ(memcon_attr(7, 2), 0x31);            // label: blue on cyan under the cursor
    EXPECT_EQ(memcon_attr(15, 2), 0x31);
    EXPECT_EQ(memcon_attr(16, 2), 0x70);
    EXPECT_EQ(memcon_attr(5, 5), 0x70);
    EXPECT_EQ(memcon_attr(6, 5), 0x71); // other labels: blue on light grey
    // Rows 1 to 22 show the document, row 23 is the rule and row 24 the message line.
    for (int x = 1; x <= 80; x++) ASSERT_EQ(memcon_char(x, 23), 205) << x;
    EXPECT_EQ(clip(row(24)), std::string(" ") + hint_on_link);
    EXPECT_EQ(memcon_attr(2, 24), 0x78); // dark grey message
    EXPECT_EQ(memcon_cursor_x(), 7);
    EXPECT_EQ(memcon_cursor_y(), 2);
    // The history starts with one entry, the start position at index 0.
    EXPECT_EQ(pos_ptr, 0);
    EXPECT_EQ(hi_pos_ptr, 0);
}

TEST_F(Viewer, TabAndShiftTabWalkTheLinksAroundTheDocument)
{
    open(links_doc);
    struct {
        int key, line, col;
    } steps[] = {
        {K_TAB, 4, 6}, {K_TAB, 9, 2},  {K_TAB, 1, 7},  {K_SHIFT_TAB, 9, 2}, {'p', 4, 6},
        {'P', 1, 7},   {K_LEFT, 1, 6}, {K_LEFT, 1, 5}, {K_TAB, 1, 7}, // the link right of the cursor on the same line
    };
    for (auto &s : steps) {
        viewer(s.key);
        EXPECT_EQ(current, s.line) << s.key;
        EXPECT_EQ(curx, s.col) << s.key;
    }
}

TEST_F(Viewer, EnterFollowsTheLinkAndBackAndForwardRetrace)
{
    open(links_doc);
    viewer(K_ENTER);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(curx, 2);
    // Entry 0 is the start and entry 1 the target just reached.
    EXPECT_EQ(pos_ptr, 1);
    EXPECT_EQ(clip(row(24)), std::string(" ") + hint_off_link);
    keys({K_TAB, K_ENTER}); // topic two
    EXPECT_EQ(current, 6);
    keys({'b'});
    EXPECT_EQ(current, 3);
    keys({'B'});
    EXPECT_EQ(current, 1);
    // Back restores the column as well as the line.
    EXPECT_EQ(curx, 7);
    keys({'b'}); // the start stays the oldest entry
    EXPECT_EQ(current, 1);
    keys({'f', 'F'});
    EXPECT_EQ(current, 6);
    // Already at the newest entry, so the key changes nothing.
    keys({'f'});
    EXPECT_EQ(current, 6);
    // A new link from the middle of the history drops the forward part.
    keys({'b', 'b', K_TAB, K_TAB, K_ENTER});
    EXPECT_EQ(current, 3);
    EXPECT_EQ(hi_pos_ptr, pos_ptr);
    keys({'f'});
    EXPECT_EQ(current, 3);
}

TEST_F(Viewer, EnterOffTheLabelDoesNothing)
{
    open(links_doc);
    for (int i = 0; i < 9; i++) viewer(K_RIGHT); // column 16, just past "topic one"
    EXPECT_EQ(on_tag, 0);
    viewer(K_ENTER);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(pos_ptr, 0);
}

TEST_F(Viewer, HintIsRewrittenOnlyWhenTheCursorEntersOrLeavesALabel)
{
    open(links_doc);
    // The marker written over the hint stays visible for as long as the viewer leaves the message
    // line alone.
    gotoxy(2, 24);
    cputs("XXXX");
    keys({K_RIGHT, K_RIGHT}); // still on the label
    EXPECT_EQ(row(24).substr(1, 4), "XXXX");
    // The cursor is at column 9 now; seven more steps take it to 16, the first column after the
    // label.
    for (int i = 0; i < 7; i++) viewer(K_RIGHT); // off it
    EXPECT_EQ(clip(row(24)), std::string(" ") + hint_off_link);
    gotoxy(2, 24);
    cputs("YYYY");
    // None of these positions is on a label, so the state does not change and the marker must
    // survive.
    keys({K_RIGHT, K_DOWN, K_UP});
    EXPECT_EQ(row(24).substr(1, 4), "YYYY");
    keys({K_TAB}); // onto the next label
    EXPECT_EQ(clip(row(24)), std::string(" ") + hint_on_link);
}

TEST_F(Viewer, HelpAndContentsKeysJumpToTheirAnchors)
{
    open(links_doc);
    viewer('?');
    EXPECT_EQ(current, 7);
    viewer(K_HOME);
    viewer(K_F1);
    EXPECT_EQ(current, 7);
    viewer('c');
    EXPECT_EQ(current, 8);
    viewer('C');
    EXPECT_EQ(current, 8);
    EXPECT_EQ(curx, 2);
}

TEST_F(Viewer, MissingHelpAnchorAndDocumentWithoutLinksLeaveTheCursor)
{
    open("one\ntwo &:ANCHOR& here\nthree\n");
    EXPECT_EQ(current, 0);
    EXPECT_EQ(curx, 2);
    keys({'?', 'c', K_TAB, K_SHIFT_TAB, K_ENTER});
    EXPECT_EQ(current, 0);
    EXPECT_EQ(curx, 2);
    EXPECT_EQ(pos_ptr, 0);
    EXPECT_EQ(clip(row(24)), std::string(" ") + hint_off_link);
    // Three presses in a document of three lines: the last one has nowhere to go.
    keys({K_DOWN, K_DOWN, K_DOWN});
    EXPECT_EQ(current, 2);
    // The anchor takes no room, so the blanks before and after it meet.
    EXPECT_EQ(clip(row(2)), " two  here");
}

TEST_F(Viewer, HistoryKeepsTheLatestFiftyTargets)
{
    // Anchor Ti on line 2i, a link to T(i+1) on line 2i + 1.
    std::string doc;
    for (int i = 0; i < 60; i++)
        doc += "&:T" + std::to_string(i) + "&anchor\n&go:T" + std::to_string(i + 1) + "&\n";
    open(doc);
    EXPECT_EQ(current, 1);
    for (int i = 0; i < 55; i++) keys({K_ENTER, K_TAB});
    EXPECT_EQ(current, 111);
    EXPECT_EQ(pos_ptr, 49);
    EXPECT_EQ(hi_pos_ptr, 49);
    // 56 entries were made (start + 55 targets): the oldest six are gone.
    EXPECT_EQ(pos_ary[0].line_nbr, 12);
    EXPECT_EQ(pos_ary[49].line_nbr, 110);
    // More presses than there are entries, to show that both ends of the history hold.
    for (int i = 0; i < 60; i++) viewer('b');
    EXPECT_EQ(current, 12);
    EXPECT_EQ(pos_ptr, 0);
    for (int i = 0; i < 60; i++) viewer('f');
    EXPECT_EQ(current, 110);
}

TEST_F(Viewer, SearchingTwiceFindsTheNextAndWrapsToTheTop)
{
    open(links_doc);
    type("THE\r");
    viewer('/');
    EXPECT_STREQ(sstr, "the");
    EXPECT_EQ(current, 5);
    EXPECT_EQ(curx, 5);
    // No later line holds the text, so the search goes on from the top of the document.
    viewer('.');
    EXPECT_EQ(current, 0);
    EXPECT_EQ(curx, 2);
    viewer('n');
    EXPECT_EQ(current, 0);
    // The second hit on the same line: 18 characters precede it, and 2 + 18 = 20.
    EXPECT_EQ(curx, 20);
    EXPECT_EQ(memcon_cursor_x(), 20);
    EXPECT_EQ(memcon_cursor_y(), 1);
    // Labels count as shown text, tags do not.
    type("topic two\r");
    viewer('s');
    EXPECT_EQ(current, 4);
    EXPECT_EQ(curx, 6);
}

TEST_F(Viewer, SearchWithoutMatchSaysSoAndEscKeepsTheOldText)
{
    open(links_doc);
    type("zebra\r");
    viewer('/');
    EXPECT_EQ(current, 1);
    EXPECT_EQ(curx, 7);
    EXPECT_EQ(clip(row(24)), " text not found");
    type("middle");
    // Esc must not start a search: the text typed so far is discarded, the old one stays, and the
    // hint replaces the message.
    memcon_key(K_ESC);
    viewer('S');
    EXPECT_STREQ(sstr, "zebra");
    EXPECT_EQ(current, 1);
    EXPECT_EQ(clip(row(24)), std::string(" ") + hint_on_link);
}

// The search field leaves the message line to the hint again, whether the
// text was found, blank, or not found (then the message says so).
TEST_F(Viewer, SearchGivesTheMessageLineBackToTheHint)
{
    open(links_doc);
    viewer(K_DOWN); // off the link: the hint stays the same from here on
    type("middle\r");
    viewer('/');
    EXPECT_EQ(current, 5);
    EXPECT_EQ(clip(row(24)), std::string(" ") + hint_off_link);
    type("   \r");
    viewer('/');
    EXPECT_EQ(current, 5);
    EXPECT_EQ(clip(row(24)), std::string(" ") + hint_off_link);
    EXPECT_EQ(memcon_cursor_y(), 6);
    type("zebra\r");
    viewer('/');
    EXPECT_EQ(clip(row(24)), " text not found");
    EXPECT_EQ(memcon_cursor_x(), curx);
    EXPECT_EQ(memcon_cursor_y(), 6);
}

TEST_F(Viewer, PagingAndJumpsKeepTheViewOnTheCursor)
{
    std::string doc = "&far:FAR&\n";
    for (int i = 1; i < 100; i++)
        doc += i == 50 ? "&:FAR&far away\n" : "line " + std::to_string(i) + "\n";
    open(doc);
    viewer(K_ENTER);
    EXPECT_EQ(current, 50);
    EXPECT_EQ(topline, 48); // the target is the third line shown
    EXPECT_EQ(clip(row(3)), " far away");
    // A page is 22 lines. With the cursor on the bottom row the top line is 21 less: 22 - 21 = 1,
    // 44 - 21 = 23, 99 - 21 = 78. Up from 99 to 98 stays inside the view, so the top remains 78.
    struct {
        int key, line, top;
    } steps[] = {
        {K_HOME, 0, 0},  {K_PGDN, 22, 1}, {K_PGDN, 44, 23}, {K_PGUP, 22, 1}, {K_PGUP, 0, 0},
        {K_END, 99, 78}, {'h', 0, 0},     {'L', 99, 78},    {K_UP, 98, 78},  {'H', 0, 0},
    };
    for (auto &s : steps) {
        viewer(s.key);
        EXPECT_EQ(current, s.line) << s.key;
        EXPECT_EQ(topline, s.top) << s.key;
        EXPECT_EQ(memcon_cursor_y(), 1 + s.line - s.top) << s.key;
    }
    EXPECT_EQ(clip(row(22)), " line 21");
    for (int i = 0; i < 25; i++) viewer('d');
    EXPECT_EQ(current, 25);
    EXPECT_EQ(topline, 4);
    EXPECT_EQ(clip(row(22)), " line 25");
    for (int i = 0; i < 25; i++) viewer('u');
    EXPECT_EQ(current, 0);
    EXPECT_EQ(topline, 0);
    viewer('x'); // not a key of the viewer
    EXPECT_EQ(current, 0);
}

TEST_F(Viewer, LongLinesStopAtTheLastTextColumnAndControlBytesShowBlank)
{
    std::string l89(89, 'w');
    open(l89 + "\nnext\n" + "a\x01\x1b[2Jb\n");
    // Text uses columns 2 to 79, so 78 of the 89 characters are shown and the outer columns stay
    // blank.
    EXPECT_EQ(row(1), " " + std::string(78, 'w') + " ");
    EXPECT_EQ(clip(row(2)), " next");
    // The bytes 1 and 27 give one blank each. Sent to a terminal as they are, Esc and "[2J" would
    // clear the screen.
    EXPECT_EQ(clip(row(3)), " a  [2Jb");
    for (int i = 0; i < 100; i++) viewer(K_RIGHT);
    EXPECT_EQ(curx, 79);
    for (int i = 0; i < 100; i++) viewer(K_LEFT);
    EXPECT_EQ(curx, 2);
}

TEST_F(Viewer, KeyLoopEndsOnQOrEscAndRestoresTheScreen)
{
    for (const char *end : {"q", "Q", "\x1b"}) {
        memcon_open();
        ASSERT_EQ(load_text(links_doc), 0);
        memcon_keys("\t\t");
        memcon_keys(end);
        memcon_keys("\t");
        run_viewer();
        EXPECT_EQ(memcon_queued(), 1) << end;
        EXPECT_EQ(current, 9) << end;
        EXPECT_EQ(row(23), std::string(80, ' '));
        // 7 is light grey on black, the console's state before the viewer drew in its own colours.
        EXPECT_EQ(memcon_attr(1, 1), 7);
        text_info ti;
        gettextinfo(&ti);
        EXPECT_EQ(ti.attribute, 7);
        EXPECT_EQ(ti.curx, 1);
    }
}

TEST(EditString, TypingReplacesCursorKeysEditAndEndingKeysAreReturned)
{
    // A character typed first replaces the whole text, but after a cursor or editing key typing
    // overwrites in place: Right and X turn "old" into "oXd". Characters beyond the tenth are
    // dropped, and End goes to the end of the field, not of the text. The refused 'a' in the last
    // case does not use up the replacement, so '7' still replaces "12". Esc returns the edited
    // text too.
    struct Case {
        const char *start;
        std::initializer_list<int> keys;
        int result;
        const char *text;
    } cases[] = {
        {"old text", {'n', 'e', 'w', K_ENTER}, K_ENTER, "new"},
        {"old", {K_RIGHT, 'X', K_ENTER}, K_ENTER, "oXd"},
        {"abcdef", {K_RIGHT, K_RIGHT, K_BACKSPACE, K_DEL, K_ENTER}, K_ENTER, "adef"},
        {"abc", {K_END, K_HOME, K_DEL, K_UP}, K_UP, "bc"},
        {"abc", {K_BACKSPACE, 'z', K_DOWN}, K_DOWN, "zbc"},
        {"abc", {K_LEFT, 'q', K_ESC}, K_ESC, "qbc"},
        {"",
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', K_ENTER},
         K_ENTER,
         "abcdefghij"},
        {"abc", {K_END, 'x', K_LEFT, 'y', K_ENTER}, K_ENTER, "abc      y"},
        {"12", {'a', '7', 0x7f, 200, K_ENTER}, K_ENTER, "7"},
    };
    int n = 0;
    for (auto &c : cases) {
        memcon_open();
        for (int k : c.keys) memcon_key(k);
        // Ten columns and the terminator; editstring pads the text with blanks to the full width.
        char s[11];
        std::snprintf(s, sizeof s, "%s", c.start);
        // Case 8 is the digits case, the last in the table. It is found by its position, so a case
        // put before it changes the number.
        const char *legal = n == 8 ? "0123456789" : "";
        int r = editstring(s, legal, 2, 24, 10, BLACK, LIGHTGRAY);
        EXPECT_EQ(r, c.result) << n;
        EXPECT_EQ(clip(s), c.text) << n;
        EXPECT_EQ(std::string(s).size(), 10u) << n;
        n++;
    }
}

TEST(EditString, FullWidthFieldOnTheLastRowDoesNotScroll)
{
    memcon_open();
    gotoxy(1, 1);
    cputs("top");
    memcon_keys("abc\r");
    char s[80] = "";
    // 79 characters from column 2 fill the last cell of the screen. If writing it scrolled the
    // screen, "top" would vanish from row 1.
    editstring(s, "", 2, 25, 79, BLACK, LIGHTGRAY);
    EXPECT_EQ(clip(row(1)), "top");
    EXPECT_EQ(clip(row(25)), " abc");
}

} // namespace
