// Helpers of the key and path tool tests: the editor runs in the test
// process on the replay screen (tests/editor/editor_fixture.h); these drive
// it through the replay input and read what its dialogs showed.
#ifndef TESTS_KEYTOOLS_TOOL_FIXTURE_H
#define TESTS_KEYTOOLS_TOOL_FIXTURE_H

#include <string>
#include <vector>

#include "tests/editor/editor_fixture.h"

class key;

// Queues the events and runs the editor's input poll until it has handed
// every one of them to the trackers (presses reach the 3D view, the
// buttons and the timeline as in the editor's main loop).
void drive(const std::vector<std::string> &events);
// Replay lines of a press at (x, y) held for a moment, then released.
std::vector<std::string> click_at(int x, int y);
// Screen point of the timeline cell of frame f on visible key row r;
// r = -1 is the frame-number header.
int cell_x(int f);
int cell_y(int r);
// 1 when the PNG written by a replay "snapshot" shows text in palette
// colour c somewhere (every pixel of the glyphs in c, the pixels between
// them not).
bool png_shows_text(const std::string &png, const char *text, int c);
// Pixels of palette colour c in the rectangle (x0, y0)-(x1, y1) of a PNG.
int png_count(const std::string &png, int x0, int y0, int x1, int y1, int c);
// The key of current_object at frame f with code c, or null.
key *find_key(int f, unsigned c);
// Number of keys of current_object; 1 when they are in frame order.
int key_count();
bool keys_in_order();

#endif
