// Frame stepping and playback on the virtual timer tick.
#include "editor/command_ids.h"
#include "editor/document/document.h"
#include "editor/shell/main_loop.h"
#include "editor/views/views.h"
#include "editor/commands/playback.h"
#include "editor/views/timeline.h"
#include "editor/commands/command_state.h"
#include "editor/document/frame.h"
#include "model/lists.h"
#include "platform/keycodes.h"
#include "platform/screen_replay.h"
#include "platform/timer.h"
#include "tests/editor/editor_fixture.h"
#include "ui/controls.h"
#include "ui/mousefnc.h"

TEST_F(EditorTest, StepsWrapAroundAtBothEnds)
{
    start();
    open_scene();
    ASSERT_EQ(last_frm, 12);
    struct {
        void (*act)();
        int from, to;
    } steps[] = {
        {NextFrame, 1, 2}, {NextFrame, 12, 1}, {PrevFrame, 1, 12},
        {PrevFrame, 5, 4}, {FirstFrame, 7, 1}, {LastFrame, 3, 12},
    };
    for (auto &s : steps) {
        g_cur_frame = s.from;
        s.act();
        EXPECT_EQ(g_cur_frame, s.to) << s.from;
    }
    last_frm = 1;
    g_cur_frame = 1;
    NextFrame();
    EXPECT_EQ(g_cur_frame, 1);
    PrevFrame();
    EXPECT_EQ(g_cur_frame, 1);
}

TEST_F(EditorTest, FrameStepRecomputesObjects)
{
    start();
    open_scene();
    s_object *ball = find_object_by_name("ball");
    ASSERT_NE(ball, nullptr);
    g_cur_frame = 11;
    NextFrame();
    EXPECT_FLOAT_EQ(ball->ta.n[3][0], 110.0f);
    FirstFrame();
    EXPECT_FLOAT_EQ(ball->ta.n[3][0], 0.0f);
}

TEST_F(EditorTest, PlayInstallsTickHandlerAndStopRestoresIt)
{
    start();
    interrupt_handler before = getvect(0x1C);
    PlayButton();
    EXPECT_EQ(anim_flag, 1);
    EXPECT_STREQ(control_by_id(CMD_PLAY)->title, "Stop");
    EXPECT_EQ(getvect(0x1C), tickisr);
    PlayButton();
    EXPECT_EQ(anim_flag, 0);
    EXPECT_STREQ(control_by_id(CMD_PLAY)->title, "Play");
    EXPECT_EQ(getvect(0x1C), before);
}

TEST_F(EditorTest, PlaybackAdvancesOneFramePerDelayOnVirtualTicks)
{
    start();
    open_scene();
    cmds.f_delay = 4;
    PlayButton();
    long t0 = dos_clock();
    for (int i = 0; i < 5; i++) TickFrame();
    long elapsed = dos_clock() - t0;
    EXPECT_EQ(g_cur_frame, 6);
    // Each frame waited for at least cmds.f_delay ticks, and not much more.
    EXPECT_GE(elapsed, 5 * 4);
    EXPECT_LE(elapsed, 5 * 4 + 5);
    EXPECT_EQ(ticks, 0);

    // With no delay frames follow at drawing speed.
    cmds.f_delay = 0;
    t0 = dos_clock();
    TickFrame();
    EXPECT_EQ(g_cur_frame, 7);
    EXPECT_LE(dos_clock() - t0, 1);
    PlayButton();
}

TEST_F(EditorTest, MousePressEndsTheFrameWaitAtOnce)
{
    start({"wait 20", "press"});
    open_scene();
    cmds.f_delay = 20;
    PlayButton();
    long t0 = dos_clock();
    TickFrame();
    EXPECT_LT(dos_clock() - t0, 5);
    PlayButton();
}

TEST_F(EditorTest, QuittingDuringPlaybackRestoresTheTimer)
{
    // Start playback with "a", then quit with "q" and Yes while it plays.
    start({"key a", "wait 400", "key q", "wait 10", "key CtrlEnter"});
    open_scene();
    interrupt_handler before = getvect(0x1C);
    CheckEvents();
    EXPECT_EQ(quit_flag, 1);
    EXPECT_EQ(anim_flag, 0);
    EXPECT_EQ(getvect(0x1C), before);
    EXPECT_GT(g_cur_frame, 1); // it did play meanwhile
}

TEST_F(EditorTest, SpeedSliderSetsDelayAndCancelKeepsIt)
{
    start();
    int x = control_by_id(CMD_SPEED)->x1, y = control_by_id(CMD_SPEED)->y1;
    // Slider: the pointer starts below the box; moving it up 15 pixels
    // raises the value by 3, and a click off the item lines takes the
    // value shown.
    queue({"move " + std::to_string(x + 30) + " " + std::to_string(y + 60)});
    int px, py;
    while (replay_pending()) m_status(&px, &py);
    queue({"wait 5", "move " + std::to_string(x + 30) + " " + std::to_string(y + 45), "wait 5",
           "click " + std::to_string(x + 30) + " " + std::to_string(y + 45)});
    SpeedButton();
    EXPECT_EQ(cmds.f_delay, 5);
    // A key cancels: the delay stays.
    queue({"key Esc"});
    SpeedButton();
    EXPECT_EQ(cmds.f_delay, 5);
}

// The timeline's selected (white) column is the current frame's however
// the frame changes: the step buttons, their keys, playback, the
// wrap-around, a frame scrolled out of view (the columns follow in steps of
// 10 frames).  It used to move only with a click on the timeline.
TEST_F(EditorTest, TimelineColumnFollowsTheCurrentFrame)
{
    start();
    open_scene();
    set_last_frm(200);
    views.frmwind.refresh();
    struct {
        void (*act)();
        int frame;
    } steps[] = {
        {NextFrame, 2},
        {[] { key_command(K_RIGHT); }, 3},
        {[] { key_command(K_END); }, 200},
        {NextFrame, 1},
        {PrevFrame, 200},
        {[] { key_command(K_HOME); }, 1},
        {[] { key_command(K_LEFT); }, 200},
        {FirstFrame, 1},
        {[] {
             cmds.f_delay = 0;
             PlayButton();
             for (int i = 0; i < 70; i++) TickFrame();
             PlayButton();
         },
         71},
    };
    for (auto &s : steps) {
        s.act();
        EXPECT_EQ(g_cur_frame, s.frame);
        EXPECT_EQ(views.frmwind.sel_line, s.frame);
        EXPECT_LE(views.frmwind.top_line, s.frame);
        EXPECT_LT(s.frame, views.frmwind.top_line + views.frmwind.nlines);
        EXPECT_EQ(views.frmwind.top_line % 10, 1) << "scrolled in steps of 10 frames";
    }
}

TEST_F(EditorTest, FrameKeysAndSpaceForPlayback)
{
    start();
    open_scene();
    struct {
        int code;
        key_fn act;
    } table[] = {
        {K_RIGHT, NextFrame}, {K_LEFT, PrevFrame},   {K_HOME, FirstFrame},
        {K_END, LastFrame},   {K_SPACE, PlayButton},
    };
    for (auto &t : table) EXPECT_EQ(key_action(t.code), t.act) << t.code;
    EXPECT_EQ(key_command(' '), 0);
    EXPECT_EQ(anim_flag, 1);
    EXPECT_EQ(key_command(' '), 0);
    EXPECT_EQ(anim_flag, 0);
}
