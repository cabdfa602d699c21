/*
 * Steps the editor through its frames and runs the playback timer. A step sets the current frame
 * through set_cur_frame, then set_frame recomputes the objects' transforms and redraws. PlayButton
 * flips anim_flag and hooks or unhooks tickisr, which counts the ticks that TickFrame waits for
 * between frames.
 */
#include "editor/playback.h"

#include "editor/command_ids.h"
#include "editor/document.h"
#include "editor/grobj.h"
#include "editor/timeline.h"
#include "editor/command_state.h"
#include "model/lists.h"
#include "motion/motion_context.h"
#include "motion/transform.h"
#include "ui/controls.h"
#include "ui/mousefnc.h"

static interrupt_handler oldvec = nullptr;
static int timer_installed = 0;

static motion_context motion;

motion_context *editor_motion()
{
    // The one shared context gets the current frame on each call, so fetch it anew after a frame
    // change.
    motion.frame = g_cur_frame;
    return &motion;
}

void compute_frame()
{
    motion_context *mc = editor_motion();
    clear_compute();
    for (s_object *po = start_object; po; po = po->nxt_object)
        po->ta = object_ta(mc, po, nullptr, "yyyyyyyyyyyy");
}

void set_frame()
{
    compute_frame();
    obj_redraw();
}

void set_cur_frame(int frame)
{
    g_cur_frame = frame;
    // The timeline's white column is the current frame's, however it came.
    timeline_follow(frame);
}

void set_last_frm(int last) { last_frm = last; }

void FirstFrame()
{
    set_cur_frame(1);
    set_frame();
}

void LastFrame()
{
    set_cur_frame(last_frm);
    set_frame();
}

void PrevFrame()
{
    // Stepping wraps at both ends: with last_frm 30, Prev on frame 1 goes to 30 and Next on 30
    // goes to 1.
    set_cur_frame(g_cur_frame > 1 ? g_cur_frame - 1 : last_frm);
    set_frame();
}

void NextFrame()
{
    set_cur_frame(g_cur_frame < last_frm ? g_cur_frame + 1 : 1);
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
    // A result of -1 leaves the delay as it was.
    if (value != -1) cmds.f_delay = value;
}

void TickFrame()
{
    NextFrame();
    int x, y;
    // The wait lets a millisecond pass per check, so that the ticks keep
    // coming (they are delivered by the timing calls) without spinning.
    while (ticks < cmds.f_delay && m_status(&x, &y) == 0) delay(1);
    // Restarts the count for the next frame. The wait above ends early when m_status reports a
    // button, and a delay of 0 skips it.
    ticks = 0;
}

void tickisr()
{
    ticks++;
    if (oldvec) oldvec();
}

void timer_on()
{
    // A second install would save tickisr itself as oldvec, and tickisr would then call itself
    // without end.
    if (timer_installed) return;
    oldvec = getvect(0x1C);
    ticks = 0;
    setvect(0x1C, tickisr);
    timer_installed = 1;
}

void timer_off()
{
    if (!timer_installed) return;
    setvect(0x1C, oldvec);
    timer_installed = 0;
}
