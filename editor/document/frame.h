// The current frame and the last frame of the editor, and its evaluation
// of motion at the current frame.
#ifndef EDITOR_DOCUMENT_FRAME_H
#define EDITOR_DOCUMENT_FRAME_H

class motion_context;

// The largest last frame the editor offers.
const int LAST_FRAME_MAX = 999;

// The editor's evaluation of motion, at the current frame: the one context
// the editor hands to motion (the scene, the camera view, the key dialog's
// ease curve), with the evaluator's stop that fatal_if_failed ends on.
motion_context *editor_motion();

// Recomputes every object's matrix for g_cur_frame.
void compute_frame();
// Makes frame the current frame g_cur_frame, the one write of it in the
// editor (go_to_frame, editor/views/timeline.h, has the timeline follow).
void set_cur_frame(int frame);
// Makes last the last frame last_frm, the one write of it in the editor
// (the reader sets it while a file loads); callers show what follows it.
void set_last_frm(int last);
// Lowers last_frm to LAST_FRAME_MAX when a loaded file or an undo step
// brought a larger one.
void limit_last_frm();

#endif
