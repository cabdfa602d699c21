// Frame stepping and playback on the 18.2 Hz timer tick; the owner of the
// current frame and of the last frame.
#ifndef EDITOR_PLAYBACK_H
#define EDITOR_PLAYBACK_H

class motion_context;

// The editor's evaluation of motion, at the current frame: the one context
// the editor hands to motion (the scene, the camera view, the key dialog's
// ease curve), with the evaluator's stop that fatal_if_failed ends on.
motion_context *editor_motion();

// Recomputes every object's matrix for g_cur_frame.
void compute_frame();
// compute_frame, then obj_redraw.
void set_frame();
// Makes frame the current frame g_cur_frame, the one write of it in the
// editor, and the timeline's selected frame; the scene follows at the next
// set_frame.
void set_cur_frame(int frame);
// Makes last the last frame last_frm, the one write of it in the editor
// (the reader sets it while a file loads); callers show what follows it.
void set_last_frm(int last);
// Frame 1, the last frame, the one before (the last after frame 1) and the
// one after (frame 1 after the last), each then set_frame.
void FirstFrame();
void LastFrame();
void PrevFrame();
void NextFrame();
// Starts or stops playback ("Play" / "Stop").
void PlayButton();
// Slider 0..20 for cmds.f_delay; cancel keeps it.
void SpeedButton();
// One playback step: next frame, then wait for cmds.f_delay ticks or a press.
void TickFrame();
// The 0x1C handler: counts ticks and chains to the previous handler.
void tickisr();
void timer_on();
void timer_off();

#endif
