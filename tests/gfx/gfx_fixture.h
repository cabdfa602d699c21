// A fixture for the drawing surface tests: every test starts with the
// replay screen open on its own input (or none), a black screen, the mouse
// reset, the toolkit's globals at their start values and the host hooks
// counting their calls.
#ifndef TESTS_GFX_FIXTURE_H
#define TESTS_GFX_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/screen.h"
#include "platform/screen_replay.h"
#include "ui/hooks.h"
#include "ui/mousefnc.h"

// Calls of the host hooks getkey made since the test began, and what the
// test runs inside them: on_press in track_drag (the first hook of a
// press), on_tick in tick.
struct hook_log {
    int tick, clear_message, track_drag;
    void (*on_press)(int x, int y);
    void (*on_tick)(void);
};
inline hook_log hooks_seen;

inline void log_tick(void *)
{
    hooks_seen.tick++;
    if (hooks_seen.on_tick) hooks_seen.on_tick();
}
inline void log_clear_message(void *) { hooks_seen.clear_message++; }
inline void log_track_drag(void *, int x, int y)
{
    hooks_seen.track_drag++;
    if (hooks_seen.on_press) hooks_seen.on_press(x, y);
}

class GfxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("VELTO_REPLAY");
        unsetenv("VELTO_NO_MOUSE");
        closegraph();
        replay_reset();
        quit_flag = 0;
        anim_flag = 0;
        ticks = 0;
        hooks_seen = hook_log();
        host_before = ui_host;
        ui_host.tick = log_tick;
        ui_host.clear_message = log_clear_message;
        ui_host.track_drag = log_track_drag;
    }

    void TearDown() override
    {
        closegraph();
        replay_reset();
        ui_host = host_before;
    }

    ui_hooks host_before;

    // Opens the replay screen with these input lines (none: input ends at
    // the first poll) and resets the mouse.
    void open_screen(std::initializer_list<const char *> lines = {})
    {
        for (const char *l : lines) ASSERT_EQ(0, replay_push(l)) << l;
        if (lines.size() == 0) {
            ASSERT_EQ(0, replay_push("wait 0"));
        }
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(grOk, graphresult());
        ASSERT_STREQ("replay", screen_name());
        ASSERT_EQ(3, m_reset());
    }

    // Fills the whole screen with colour c.
    static void fill_screen(int c) { std::memset(frame_buffer, c, sizeof frame_buffer); }

    static int px(int x, int y) { return frame_buffer[y][x]; }
};

#endif
