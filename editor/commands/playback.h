// Frame stepping and playback on the 18.2 Hz timer tick.  The current
// frame and the last frame are the document's (editor/document/frame.h).
#ifndef EDITOR_PLAYBACK_H
#define EDITOR_PLAYBACK_H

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
