// Runs the real editor in the test process on the headless replay screen:
// a scratch directory with a syntax file (and the test scene), the replay
// queue, Initialize, and CleanUp at the end.
#ifndef TESTS_EDITOR_EDITOR_FIXTURE_H
#define TESTS_EDITOR_EDITOR_FIXTURE_H

#include <string>
#include <vector>

#include "tests/editor_scratch.h"

class Control;

class EditorTest : public EditorScratch {
protected:
    void SetUp() override;
    void TearDown() override;
    // Queues replay lines (the input the editor will read), then starts it.
    void start(const std::vector<std::string> &input = {}, bool with_syntax = true);
    // Loads the test scene as the command line's file would.
    void open_scene();
    // Palette index of a client pixel of the 3D view.
    int view_pixel(int x, int y);
    // Number of pixels of colour c inside the 3D view's client area.
    int view_count(int c);
};

// The registered button with this caption in group 0 (or grp).
Control *button(const char *name, int grp = 0);

// Compares the screen with the kept snapshot snapshots/name (the memory
// read-out blanked); VELTO_REGEN_SNAPSHOTS=1 writes it instead.  The kept
// picture is the whole screen; view_only limits the comparison to the 3D
// view, so that changes of the toolkit's drawing elsewhere do not matter.
void expect_snapshot(const std::string &name, bool view_only = false);

// The text shown on the message line, read back from the screen glyph by
// glyph (trailing blanks dropped).
std::string message_line_text();
// 1 when the message line shows text in colour c (RED for an error).
bool message_line_in(int c);

// Source directory of the editor tests (data, snapshots).
std::string test_source_dir();

#endif
