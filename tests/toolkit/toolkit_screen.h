// Test screen of the toolkit suites: opens the headless replay screen with
// a queue of input lines, and reads back pixels and whole screen areas.
#ifndef TESTS_TOOLKIT_SCREEN_H
#define TESTS_TOOLKIT_SCREEN_H

#include <vector>

#include "ui/editfld.h"

// Queues the lines (replay format), opens the screen, resets the mouse,
// paints the desktop grey (8) and shows the pointer.
// Only the tracking loops poll, so set-up takes no event.  Without input
// the queue holds one short wait (queued input selects the replay screen).
void open_screen(const std::vector<const char *> &input);
void close_screen();
// Palette index of screen pixel (x, y).
int pixel(int x, int y);
// Copy of the screen rectangle (inclusive), row by row.
std::vector<unsigned char> grab(int x1, int y1, int x2, int y2);
// Writes the frame buffer to NAME.png in the test's directory.
void snapshot(const char *name);

// The edit field's blink clock under the name the cursor test times it by.
inline long &start = edit_blink_clock;

#endif
