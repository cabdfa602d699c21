/*
 * Backs the editor tests with a live editor per test and with ways to read results off the screen.
 * SetUp makes the scratch directory and resets process-wide globals, start() queues input and
 * initializes the editor, and TearDown undoes both. The pixel, snapshot and message-line helpers
 * read the shared frame_buffer through the window geometry in views, so they need start() to have
 * run first.
 */
#include "tests/editor/editor_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/views/views.h"
#include "editor/shell/startup.h"
#include "editor/commands/command_state.h"
#include "editor/shell/shutdown.h"
#include "platform/font8x8.h"
#include "platform/screen.h"
#include "platform/screen_replay.h"
#include "tests/screen_png.h"
#include "ui/controls.h"
#include "ui/mousefnc.h"
#include "ui/window.h"
#include "ui/xwindow.h"

std::string test_source_dir() { return VELTO_EDITOR_TEST_DIR; }

static void copy_file(const std::string &from, const std::string &to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

// The flags, delay and selections are globals that outlive a test, so each test gets them set here
// again. A fatal failure in enter_scratch returns at once, before anything is copied.
void EditorTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(enter_scratch("/tmp/velto_editor_XXXXXX"));
    copy_file(test_source_dir() + "/data/scene.zef", dir + "/scene.zef");
    replay_reset();
    clear_quit_request();
    quit_flag = 0;
    anim_flag = 0;
    cmds.f_delay = 2;
    doc.current_cpts = -1;
    cmds.path_tool = -1;
}

void EditorTest::TearDown()
{
    // A test that calls CleanUp itself must clear started, or the editor would be shut down a
    // second time here.
    if (started) CleanUp();
    started = false;
    replay_reset();
    clear_quit_request();
    quit_flag = 0;
    leave_scratch(false);
}

void EditorTest::start(const std::vector<std::string> &input, bool with_syntax)
{
    if (with_syntax) copy_file(test_source_dir() + "/data/velto.syn", dir + "/velto.syn");
    // At least one line, so that the replay screen is chosen.
    queue({"wait 1"});
    // Goes behind the wait line and before Initialize, so the input is already queued when the
    // editor comes up.
    queue(input);
    Initialize();
    started = true;
}

void EditorTest::open_scene()
{
    snprintf(file_nm, sizeof file_nm, "%s", "SCENE");
    obj_open();
    reset_winds();
}

int EditorTest::view_pixel(int x, int y)
{
    // Client coordinates count from inside the left margin and below the title and top margin;
    // frame_buffer is indexed row first.
    int sx = views.pxw1->tx + views.pxw1->leftmargin + x;
    int sy = views.pxw1->ty + views.pxw1->titleht + views.pxw1->topmargin + y;
    return frame_buffer[sy][sx];
}

int EditorTest::view_count(int c)
{
    int n = 0;
    // Leaves out three pixels along each edge, so that the window's border does not add to the
    // count.
    for (int y = views.pxw1->ty + 3; y < views.pxw1->by - 2; y++)
        for (int x = views.pxw1->tx + 3; x < views.pxw1->bx - 2; x++) n += frame_buffer[y][x] == c;
    return n;
}

Control *button(const char *name, int grp) { return cfind(name, grp); }

// Compares the screen with a kept snapshot; VELTO_REGEN_SNAPSHOTS=1 writes
// the snapshot instead (only deliberately, with the reason in the commit).
// The memory read-out is blanked first: free memory differs between runs.
void expect_snapshot(const std::string &name, bool view_only)
{
    views.outwind.clrscr();
    std::string kept = test_source_dir() + "/snapshots/" + name;
    const char *regen = getenv("VELTO_REGEN_SNAPSHOTS");
    // Only the exact value "1" regenerates; the early return then skips the comparison.
    if (regen && strcmp(regen, "1") == 0) {
        ASSERT_EQ(screen_write_png(kept.c_str()), 0);
        return;
    }
    std::string now = "now-" + name;
    ASSERT_EQ(screen_write_png(now.c_str()), 0);
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    std::vector<unsigned char> a = read_rgb(kept, &w1, &h1);
    std::vector<unsigned char> b = read_rgb(now, &w2, &h2);
    // ASSERT leaves only this function, so the calling test carries on after a failure here.
    ASSERT_FALSE(a.empty()) << "missing snapshot " << kept;
    ASSERT_EQ(w1, w2);
    ASSERT_EQ(h1, h2);
    int x0 = 0, y0 = 0, x1 = w1 - 1, y1 = h1 - 1;
    if (view_only) {
        x0 = views.pxw1->tx;
        y0 = views.pxw1->ty;
        x1 = views.pxw1->bx;
        y1 = views.pxw1->by;
    }
    int differ = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            // Three bytes per pixel, row by row: with a width of 640, x = 5, y = 2 starts at byte
            // (2 * 640 + 5) * 3 = 3855. One index serves both pictures because their sizes were
            // found equal.
            size_t i = ((size_t)y * w1 + x) * 3;
            differ += memcmp(&a[i], &b[i], 3) != 0;
        }
    EXPECT_EQ(differ, 0) << name << " differs from the kept snapshot in " << differ
                         << " pixels; the screen is in " << now;
}

// The message line's text starts at its client area's margins.
static void message_origin(int *x, int *y)
{
    *x = views.tw1.tx + 2 * views.tw1.leftmargin;
    *y = views.tw1.ty + views.tw1.titleht + 2 * views.tw1.topmargin;
}

// Compares each character cell with the font's glyphs for codes 32 to 126 and takes the match; a
// cell that matches none reads as '?'.
std::string message_line_text()
{
    int x0, y0;
    message_origin(&x0, &y0);
    std::string text;
    for (int x = x0; x + FONT_W <= views.tw1.bx - views.tw1.rightmargin; x += FONT_W) {
        char found = '?';
        for (int c = 32; c < 127 && found == '?'; c++) {
            const unsigned char *g = font8x8_glyph((unsigned char)c);
            bool ok = true;
            for (int r = 0; ok && r < FONT_H; r++)
                for (int b = 0; ok && b < FONT_W; b++) {
                    // The high bit is the leftmost pixel: b = 3 tests 0x10. Any colour other than
                    // the background counts as ink, so red text reads the same.
                    bool on = (g[r] & (0x80 >> b)) != 0;
                    ok = on == (frame_buffer[y0 + r][x + b] != views.tw1.backcolor);
                }
            if (ok) found = (char)c;
        }
        text += found;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool message_line_in(int c)
{
    int x0, y0;
    message_origin(&x0, &y0);
    // Scans one glyph row's height from the text origin, the same band that message_line_text
    // reads.
    for (int y = y0; y < y0 + FONT_H; y++)
        for (int x = x0; x < views.tw1.bx - views.tw1.rightmargin; x++)
            if (frame_buffer[y][x] == c) return true;
    return false;
}
