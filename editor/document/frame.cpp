/*
 * Holds the editor's single motion context and recomputes object matrices with it; the context
 * takes its frame from g_cur_frame at each request, so callers should fetch it again after a frame
 * change.
 */
#include "editor/document/frame.h"

#include "model/globals.h"
#include "model/lists.h"
#include "motion/motion_context.h"
#include "motion/transform.h"

static motion_context motion;

motion_context *editor_motion()
{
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

void set_cur_frame(int frame) { g_cur_frame = frame; }

void set_last_frm(int last) { last_frm = last; }

void limit_last_frm()
{
    // A last frame of 1200 becomes 999; 240 stays.
    if (last_frm > LAST_FRAME_MAX) set_last_frm(LAST_FRAME_MAX);
}
