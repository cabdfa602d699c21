// Frame stepping and playback on the 18.2 Hz timer tick.
#ifndef EDITOR_PLAYBACK_H
#define EDITOR_PLAYBACK_H

// Recomputes every object's matrix for g_cur_frame.
void compute_frame();
// compute_frame, then obj_redraw.
void set_frame();
void FirstFrame();
void LastFrame();
void PrevFrame();
void NextFrame();
// Starts or stops playback ("Play" / "Stop").
void PlayButton();
// Slider 0..20 for f_delay; cancel keeps it.
void SpeedButton();
// One playback step: next frame, then wait for f_delay ticks or a press.
void TickFrame();
// The 0x1C handler: counts ticks and chains to the previous handler.
void tickisr();
void timer_on();
void timer_off();

#endif
