// The text console on its in-memory screen: cursor, window, colours,
// wrapping and scrolling, and keys with DOS codes.
#include "console.h"
#include "console_memory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Rows count from 1. The buffer holds the 80 columns plus the terminating zero, so a blank row
// compares equal to 80 spaces.
std::string row(int y)
{
    char buf[81];
    memcon_row(y, buf);
    return std::string(buf);
}

// Opens the memory console before each test, so each can count on the cursor at 1,1, attribute 7
// and the full 80 by 25 window.
struct Console : ::testing::Test {
    void SetUp() override { memcon_open(); }
};

TEST_F(Console, StartsBlankWithFullWindowAndNormalAttribute)
{
    text_info ti;
    gettextinfo(&ti);
    EXPECT_EQ(ti.winleft, 1);
    EXPECT_EQ(ti.wintop, 1);
    EXPECT_EQ(ti.winright, 80);
    EXPECT_EQ(ti.winbottom, 25);
    EXPECT_EQ(ti.attribute, 7);
    EXPECT_EQ(ti.screenwidth, 80);
    EXPECT_EQ(ti.screenheight, 25);
    EXPECT_EQ(ti.curx, 1);
    EXPECT_EQ(ti.cury, 1);
    EXPECT_EQ(row(25), std::string(80, ' '));
}

TEST_F(Console, ColoursAndClearToEndOfLine)
{
    textcolor(BLUE);
    textbackground(CYAN);
    // New colours apply only to later writes; cells already on the screen keep their attribute.
    EXPECT_EQ(memcon_attr(1, 1), 7);
    gotoxy(5, 3);
    cputs("ab");
    // Background in the high four bits, foreground in the low: CYAN 3 and BLUE 1 give 0x31.
    EXPECT_EQ(memcon_attr(5, 3), 0x31);
    EXPECT_EQ(memcon_char(6, 3), 'b');
    textattr(0x70);
    gotoxy(6, 3);
    clreol();
    EXPECT_EQ(memcon_char(5, 3), 'a');
    EXPECT_EQ(memcon_char(6, 3), ' ');
    EXPECT_EQ(memcon_attr(80, 3), 0x70);
    EXPECT_EQ(memcon_attr(1, 4), 7);
    EXPECT_EQ(wherex(), 6); // clreol leaves the cursor
    textcolor(DARKGRAY + 128);
    textbackground(LIGHTGRAY + 8); // backgrounds are 0-7
    EXPECT_EQ(memcon_attr(1, 1), 7);
    text_info ti;
    gettextinfo(&ti);
    // 8 + 128 is 0x88, and background 15 is cut to 7, which adds 0x70: 0xF8. Setting the
    // background must leave the blink bit, 128, alone.
    EXPECT_EQ(ti.attribute, 0xF8);
}

TEST_F(Console, WritingWrapsAtTheRightEdgeAndScrollsAtTheBottom)
{
    gotoxy(79, 1);
    cputs("xyz");
    EXPECT_EQ(memcon_char(79, 1), 'x');
    EXPECT_EQ(memcon_char(80, 1), 'y');
    EXPECT_EQ(memcon_char(1, 2), 'z');
    EXPECT_EQ(wherex(), 2);
    EXPECT_EQ(wherey(), 2);
    gotoxy(1, 25);
    cputs("last");
    gotoxy(80, 25);
    putch('!'); // the bottom-right cell scrolls the screen up
    EXPECT_EQ(row(24).substr(0, 4), "last");
    EXPECT_EQ(memcon_char(80, 24), '!');
    EXPECT_EQ(row(25), std::string(80, ' '));
    // The z written on row 2 has moved up with the scroll.
    EXPECT_EQ(memcon_char(1, 1), 'z');
}

TEST_F(Console, ControlCharactersMoveTheCursorOthersShowAsGlyphs)
{
    gotoxy(10, 5);
    cputs("ab\rc\nd\bE\a");
    // ab lands in columns 10 and 11, then \r returns to column 1 for the c without erasing the
    // rest of the row.
    EXPECT_EQ(row(5).substr(0, 12), "c        ab ");
    EXPECT_EQ(memcon_char(2, 6), 'E'); // \n keeps the column, \b went back over d
    putch(205);
    putch(1);
    EXPECT_EQ(memcon_char(3, 6), 205);
    EXPECT_EQ(memcon_char(4, 6), 1);
    EXPECT_EQ(cprintf("%d-%s", 42, "x"), 4);
    EXPECT_EQ(memcon_char(5, 6), '4');
    EXPECT_EQ(memcon_char(8, 6), 'x');
}

TEST_F(Console, WindowIsRelativeAndPlacesOutsideItAreIgnored)
{
    window(11, 6, 20, 7);
    gotoxy(1, 1);
    // The window is 10 columns by 2 rows: ten digits fill the first, abc goes to the second, and
    // the cursor stops at 4,2 counted from the window's corner.
    cputs("0123456789abc");
    EXPECT_EQ(memcon_char(11, 6), '0');
    EXPECT_EQ(memcon_char(20, 6), '9');
    EXPECT_EQ(memcon_char(11, 7), 'a');
    EXPECT_EQ(memcon_char(21, 6), ' ');
    gotoxy(11, 1); // beyond the window's width
    EXPECT_EQ(wherex(), 4);
    EXPECT_EQ(wherey(), 2);
    window(0, 1, 80, 25); // invalid: kept as it was
    text_info ti;
    gettextinfo(&ti);
    EXPECT_EQ(ti.winleft, 11);
    clrscr();
    EXPECT_EQ(memcon_char(11, 6), ' ');
    window(1, 1, 80, 25);
    gotoxy(1, 1);
    EXPECT_EQ(memcon_cursor_x(), 1);
}

TEST_F(Console, KeysComeInDosCodes)
{
    memcon_key('a');
    // Codes from 256 up mark extended keys, which getch hands out in two reads: 0, then the code
    // less 256.
    memcon_key(256 + 59); // F1
    memcon_key(256 + 15); // Shift+Tab
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 0);
    EXPECT_TRUE(kbhit()); // the scan code is still to come
    EXPECT_EQ(getch(), 59);
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 15);
    EXPECT_FALSE(kbhit());
    EXPECT_EQ(getch(), 27); // an empty queue reads as Esc
}

} // namespace
