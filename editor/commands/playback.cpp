/*
 * Steps the current frame and plays the animation at a pace set by the 0x1C timer interrupt.
 * PlayButton flips anim_flag and hooks or unhooks tickisr, which counts ticks. TickFrame shows the
 * next frame, waits on that count and then clears it for the next step.
 */
#include "editor/commands/playback.h"

#include "editor/command_ids.h"
#include "editor/document/document.h"
#include "editor/views/grobj.h"
#include "editor/commands/command_state.h"
#include "editor/views/timeline.h"
#include "model/lists.h"
#include "ui/controls.h"
#include "ui/mousefnc.h"

// The timer tick's handler while playback runs.
static struct playback_timer {
    interrupt_handler oldvec = nullptr; // the handler before tickisr
    int timer_installed = 0;
} timer;

void FirstFrame()
{
    go_to_frame(1);
    set_frame();
}

void LastFrame()
{
    go_to_frame(last_frm);
    set_frame();
}

void PrevFrame()
{
    // Wraps round: with last_frm 30, frame 7 gives 6 and frame 1 gives 30.
    go_to_frame(g_cur_frame > 1 ? g_cur_frame - 1 : last_frm);
    set_frame();
}

void NextFrame()
{
    go_to_frame(g_cur_frame < last_frm ? g_cur_frame + 1 : 1);
    set_frame();
}

void PlayButton()
{
    anim_flag = !anim_flag;
    Control *play = control_by_id(CMD_PLAY);
    if (anim_flag) {
        if (play) play->SetName("Stop");
        timer_on();
    } else {
        if (play) play->SetName("Play");
        timer_off();
    }
}

void SpeedButton()
{
    Control *speed = control_by_id(CMD_SPEED);
    if (!speed) return;
    PickList pl(speed->x1, speed->y1, " cancel \r 0 \r", nullptr, 0);
    int value = pl.TrackSlider(0, 20, (int)cmds.f_delay);
    // -1 means cancel, while 0 is a real choice: TickFrame's wait then ends at once.
    if (value != -1) cmds.f_delay = value;
}

void TickFrame()
{
    NextFrame();
    int x, y;
    // The wait lets a millisecond pass per check, so that the ticks keep
    // coming (they are delivered by the timing calls) without spinning.
    while (ticks < cmds.f_delay && m_status(&x, &y) == 0) delay(1);
    ticks = 0;
}

void tickisr()
{
    ticks++;
    if (timer.oldvec) timer.oldvec();
}

void timer_on()
{
    // A second hook would save tickisr as its own oldvec, and tickisr would then call itself
    // without end.
    if (timer.timer_installed) return;
    timer.oldvec = getvect(0x1C);
    ticks = 0;
    setvect(0x1C, tickisr);
    timer.timer_installed = 1;
}

void timer_off()
{
    if (!timer.timer_installed) return;
    setvect(0x1C, timer.oldvec);
    timer.timer_installed = 0;
}
