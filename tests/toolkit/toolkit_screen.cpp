/*
 * Brings the shared graphics screen, mouse and replay queue to a known state for a test, then
 * reads results straight from the frame buffer. Input is queued before the screen opens, because
 * the queue decides which screen is chosen, and the limits are set before the desktop is painted.
 * A failed assertion leaves only open_screen, so the calling test carries on.
 */
#include "tests/toolkit/toolkit_screen.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "platform/screen_replay.h"
#include "ui/mousefnc.h"
#include "ui/window.h"

void open_screen(const std::vector<const char *> &input)
{
    replay_reset();
    for (const char *line : input) {
        ASSERT_EQ(replay_push(line), 0) << line << ": " << replay_error();
    }
    if (input.empty()) { // queued input selects the replay screen
        ASSERT_EQ(replay_push("wait 1"), 0);
    }
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    MaxX = getmaxx();
    MaxY = getmaxy();
    ASSERT_EQ(m_reset(), 3);
    set_full_window();
    setfillstyle(SOLID_FILL, DARKGRAY);
    bar(0, 0, MaxX, MaxY);
    changetextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    m_show_cursor();
}

void close_screen()
{
    closegraph();
    replay_reset();
}

int pixel(int x, int y) { return frame_buffer[y][x]; }

std::vector<unsigned char> grab(int x1, int y1, int x2, int y2)
{
    std::vector<unsigned char> v;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) v.push_back(frame_buffer[y][x]);
    return v;
}

void snapshot(const char *name)
{
    std::string file = std::string(name) + ".png";
    EXPECT_EQ(screen_write_png(file.c_str()), 0);
}
