/*
 * Fits a preset's frame range to the animation in place, and bounds the start and end sliders by
 * each other.
 */
#include "editor/shell/render_range.h"

void propose_range(gbl_render *r, int cur, int last)
{
    // A single frame (a preview) follows the current frame.
    if (r->start_frm < 1 || r->stop_frm <= r->start_frm) {
        r->start_frm = cur;
        r->stop_frm = cur;
    }
    if (r->step_frm < 1) r->step_frm = 1;
    if (cur == 0) {
        r->start_frm = 1;
        r->stop_frm = last;
        r->step_frm = 1;
    }
    // Both ends are only ever lowered: with last 30, 10 to 50 becomes 10 to 30, and 40 to 50
    // becomes 30 to 30.
    if (r->start_frm > last) r->start_frm = last;
    if (r->stop_frm > last) r->stop_frm = last;
}

void slider_limits(int which, const gbl_render *r, int last, int *smin, int *smax)
{
    switch (which) {
    case 0:
        *smin = 1;
        *smax = r->stop_frm;
        break;
    case 1:
        *smin = r->start_frm;
        *smax = last;
        break;
    default:
        *smin = 1;
        *smax = STEP_SLIDER_MAX;
        break;
    }
}
