// The frame range the render dialog proposes and the limits of its sliders.
#include <gtest/gtest.h>

#include "editor/shell/render_range.h"

TEST(RenderRange, ProposedRanges)
{
    // The preset's last range (start, stop; 0 0 for a fresh preset).
    struct {
        int cur, last, start, stop, step, start_out, stop_out, step_out;
    } table[] = {
        {0, 30, 0, 0, 3, 1, 30, 1},     // frame 0: every frame, step 1
        {12, 30, 0, 0, 2, 12, 12, 2},   // the current frame with the preset's step
        {12, 30, 0, 0, 0, 12, 12, 1},   // a fresh preset's step 0 would never advance
        {40, 30, 0, 0, 1, 30, 30, 1},   // lowered to the last frame
        {1, 1, 0, 0, 5, 1, 1, 5},       //
        {16, 30, 1, 30, 1, 1, 30, 1},   // a range is offered again, not frame 16
        {16, 30, 5, 9, 2, 5, 9, 2},     //
        {16, 30, 12, 12, 1, 16, 16, 1}, // a single frame follows the current one
        {16, 20, 1, 30, 1, 1, 20, 1},   // lowered to the last frame
        {16, 20, 25, 30, 1, 20, 20, 1}, //
    };
    for (auto &c : table) {
        gbl_render r;
        r.resx = 320;
        r.start_frm = c.start;
        r.stop_frm = c.stop;
        r.step_frm = c.step;
        propose_range(&r, c.cur, c.last);
        EXPECT_EQ(r.start_frm, c.start_out) << c.cur;
        EXPECT_EQ(r.stop_frm, c.stop_out) << c.cur;
        EXPECT_EQ(r.step_frm, c.step_out) << c.cur;
        EXPECT_EQ(r.resx, 320);
    }
}

TEST(RenderRange, SliderLimits)
{
    gbl_render r;
    r.start_frm = 5;
    r.stop_frm = 9;
    int lo, hi;
    slider_limits(0, &r, 30, &lo, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 9);
    slider_limits(1, &r, 30, &lo, &hi);
    EXPECT_EQ(lo, 5); // never below the start frame
    EXPECT_EQ(hi, 30);
    slider_limits(2, &r, 30, &lo, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 20);
}
