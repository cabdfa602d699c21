// A fixture for the drawing surface tests: every test starts with the
// replay screen open on its own input (or none), a black screen, the mouse
// reset and the toolkit's globals and stand-ins at their start values.
#ifndef TESTS_GFX_FIXTURE_H
#define TESTS_GFX_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/screen.h"
#include "platform/screen_replay.h"
#include "tests/gfx/stubs.h"
#include "ui/mousefnc.h"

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
        stub_track_controls_calls = stub_track_drag_calls = stub_track_swind_calls = 0;
        stub_tickframe_calls = stub_clr_message_calls = 0;
        stub_track_controls_hook = nullptr;
        stub_tickframe_hook = nullptr;
    }

    void TearDown() override
    {
        closegraph();
        replay_reset();
    }

    // Opens the replay screen with these input lines (none: input ends at
    // the first poll) and resets the mouse.
    void open_screen(std::initializer_list<const char *> lines = {})
    {
        for (const char *l : lines)
            ASSERT_EQ(0, replay_push(l)) << l;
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
    static void fill_screen(int c)
    {
        std::memset(frame_buffer, c, sizeof frame_buffer);
    }

    static int px(int x, int y) { return frame_buffer[y][x]; }
};

#endif
