// The text console of the help viewer: an 80 x 25 screen of character cells
// (code page 437 characters, 16 colours) with a text window, a cursor and a
// current attribute, and the keyboard with DOS key codes.  Output goes to a
// screen kept in memory; the terminal back end shows it through ncurses at
// each key read, the in-memory back end leaves it for tests to inspect.
#ifndef PLATFORM_CONSOLE_H
#define PLATFORM_CONSOLE_H

#include "platform/colours.h"

enum { CONSOLE_COLS = 80, CONSOLE_ROWS = 25 };

// Window, attribute and cursor; coordinates are 1-based, the cursor relative
// to the window.
struct text_info {
    unsigned char winleft;
    unsigned char wintop;
    unsigned char winright;
    unsigned char winbottom;
    unsigned char attribute;
    unsigned char normattr;
    unsigned char currmode;
    unsigned char screenheight;
    unsigned char screenwidth;
    unsigned char curx;
    unsigned char cury;
};

// Moves the cursor to column x, row y of the window; a place outside the
// window is ignored.
void gotoxy(int x, int y);
int wherex();
int wherey();
// Colours: textcolor sets the foreground (0-15, +128 blink), textbackground
// the background (0-7), textattr both at once.
void textcolor(int newcolor);
void textbackground(int newcolor);
void textattr(int newattr);
// Clears the window (or the rest of the cursor's window row) in the
// current attribute.
void clrscr();
void clreol();
// Writes at the cursor.  '\n' moves down a row, '\r' to the window's first
// column, '\b' back one column, '\a' is the bell; any other byte is shown as
// its glyph.  Text wraps at the window's right edge and scrolls the window
// at its bottom.  putch returns c, cputs the last character written,
// cprintf the number of characters written.
int putch(int c);
int cputs(const char *s);
int cprintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
void gettextinfo(text_info *r);
// Sets the text window (screen coordinates); invalid windows are ignored.
void window(int left, int top, int right, int bottom);

// Keyboard: kbhit is nonzero when a key is waiting; getch waits for one and
// returns its DOS code, an extended key as 0 followed by its scan code.
int kbhit();
int getch();

// Opens the terminal back end for program `prog`.  Standard input and output
// must be a terminal of at least 80 x 25; otherwise a message is printed to
// standard error and 1 is returned.  0 when the terminal is in use.
int console_open(const char *prog);
// Gives the terminal back in the state it was found in; harmless when no
// terminal is open.
void console_close();
// After a signal that asks the program to end (SIGINT, SIGQUIT, SIGTERM,
// SIGHUP, or the terminal hanging up) every key read returns Esc (27), so
// the program leaves through its normal path.  console_reraise, called once the terminal is restored, then ends
// the program by that signal; it returns when no signal came.
void console_reraise();

#endif
