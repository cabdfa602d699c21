// The help viewer's screen and keys: the text area, the cursor, links,
// topic anchors and the message line.
#ifndef HELP_VIEWER_H
#define HELP_VIEWER_H

#include "console.h"

// the variables: written by viewer.cpp (current, curx also by history/search.cpp, prv_on by search)
extern int current;           // line the cursor is on (0-based)
extern int topline;           // first document line shown
extern int curx;              // cursor column on the screen
extern const int top, bottom; // first and last screen row of the text area
extern const int left;        // first text column
extern int on_tag;            // 1 while the cursor is on the label of the current line's link
extern int prv_on;            // on_tag last announced in the message line (-1: nothing yet)

extern const char hint_on_link[];
extern const char hint_off_link[];

// Sets up the screen (black on light grey, the double line on row 23) and
// the viewer's start state, places the cursor on the first link and
// records the start in the history.  `saved` receives the screen state to
// restore.
void viewer_begin(text_info *saved);
// The key loop: Esc, "q" and "Q" end it, every other key goes to viewer.
void cfg_screen();
// Acts on one key (a getkey code).
void viewer(int key);
// Brings the screen up to date after a move of the cursor or the view.
void refresh_viewer();
// Draws document line `line` with its tag at its screen row.
void show_tagged_line(int line);
// Jumps to the anchor of the topic in tdef ("TOPIC&"); nothing when the
// document has none.
void search_for_tag();
// Moves to the next (dir 1) or previous (dir -1) link, wrapping around the
// document; after one full round without a link the cursor stays.
void search_for_next(int dir);
// Shows text at column 2 of row 24 in dark grey and clears the rest.
void message(const char *text);
// Waits for a key: DOS code, extended keys as 256 + scan code.
int getkey();
// Puts back the window, attribute and cursor saved by gettextinfo.
void restorescreen(text_info *saved);
// Removes trailing blanks of s; returns s.
char *clipped(char *s);
int max(int a, int b);
int min(int a, int b);

// The whole run on the open console: begin, key loop, restore and clear.
void run_viewer();

#endif
