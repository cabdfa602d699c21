// The frame timeline: a list window turned on its side.  Every frame is a
// narrow column with its number written downwards in a header; below the
// header the current object's keys sit in four rows that line up with the
// four visible lines of the attribute list.  A press selects a frame and,
// in the key rows, a key; the release makes the selected frame current.
#ifndef EDITOR_TIMELINE_H
#define EDITOR_TIMELINE_H

#include "model/key.h"
#include "ui/lwindow.h"

// The timeline's modes: the key tool a press on it runs.
const unsigned TOOL_ADD = 1, TOOL_EDIT = 2, TOOL_MOVE = 3, TOOL_SHIFT = 4, TOOL_COPY = 5,
               TOOL_DELETE = 6;

const int TIMELINE_ROWS = 4;  // key rows under the header
const int TIMELINE_STEP = 10; // frames per arrow step of the bar
// The columns are drawn from tx + 5 up to bx - COLUMNS_RIGHT, the inner
// edge of the window's frame.
const int COLUMNS_RIGHT = 1;

class fwindow : public swindow {
public:
    unsigned cw;   // width of one frame column (textwidth "0")
    unsigned fdiv; // height of the frame-number header
    int hit_frame; // frame under the last press
    int hit_row;   // attribute row under the last press, -1 on the header
    key *hit_key;  // key found by the last press, or null
    // The timeline's mode: the key tool (editor/commands/ftools.h) that a press on
    // it runs, TOOL_ADD .. TOOL_DELETE; 0 before one is chosen.  Written by
    // the tool buttons (ToolButtonHit); read by the press routine
    // key_tool_press and the key dialog.
    unsigned tool;

    fwindow();
    // Frame, scroll bar and every visible column.
    void show() override;
    // Redraws every visible column (header and keys) and clears the room
    // right of the last frame.  Sets data_cnt = last_frm + 1.
    void refresh() override;
    // Selects the frame (and, in the key rows, the key) under (mx, my);
    // scrolls in steps of 10 frames when the frame is not visible.
    void hit(int mx, int my) override;

    // Sets up a window made with a horizontal bar (swindow::make, barpos 2)
    // and shows it.  get_func is kept but not used by the timeline.
    void init_data(char *(*get_func)(int, int));
    // Redraws the key rows only (keys or attribute rows changed).
    void refresh_keys();
    // Draws the header of frame f.  Keeps the caller's viewport.
    void frame_nbr(int f);
    // Draws the key column of frame f.  Keeps the caller's viewport.
    void one_frame(int f);
    // Frame under screen x: clamped to 1 .. data_cnt - 1.
    int compute_hit_frame(int mx);
    // Marks the keys of current_object at frame col whose code is the
    // attribute shown on row row; the last one found becomes hit_key.
    void key_hit(int col, int row);
};

// Clears the selection mark of every key of current_object (no redraw).
void clear_key_sel();
// Release action of the timeline: the selected frame becomes g_cur_frame,
// then set_frame.
void frm_btn_up();
// Makes frame the timeline's selected frame (its column in white), as a
// change of the current frame must: redraws the two columns, or scrolls in
// steps of 10 frames (at once) to show a frame that is not in view.  Only
// the selection changes while the timeline is not made yet.
void timeline_follow(int frame);
// Makes frame the current frame (set_cur_frame) and the timeline follows
// it (timeline_follow); the scene follows at the next set_frame.
void go_to_frame(int frame);

#endif
