// The frame range of the render dialog: what it proposes and how far its
// frame sliders go.
#ifndef EDITOR_RENDER_RANGE_H
#define EDITOR_RENDER_RANGE_H

#include "model/config.h"

const int STEP_SLIDER_MAX = 20;

// The range the render dialog proposes in r, the preset, for the current
// frame cur and the last frame last: the range last rendered with the
// preset when it held more than one frame (so a render of all frames is
// offered again), else cur to cur; with r's own step (at least 1, as the
// render driver needs).  Frame 0 proposes 1 to last with step 1; start
// and end are lowered to last.
void propose_range(gbl_render *r, int cur, int last);
// The limits of the slider of a frame button (which: 0 start, 1 end,
// 2 step) for the range in r: start 1..end, end start..last, step 1..20.
void slider_limits(int which, const gbl_render *r, int last, int *smin, int *smax);

#endif
