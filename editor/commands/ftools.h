// The six key tools of the timeline (Add, Edit, Move, Shift, Copy,
// Delete): their buttons, their press routines, the drag of the move
// rectangle with its clash test, and the operations on marked keys.
#ifndef EDITOR_FTOOLS_H
#define EDITOR_FTOOLS_H

const unsigned TOOL_ADD = 1, TOOL_EDIT = 2, TOOL_MOVE = 3, TOOL_SHIFT = 4, TOOL_COPY = 5,
               TOOL_DELETE = 6;

// Unlights the six key tool buttons, lights the one of tool (1..6) and
// makes it the timeline's mode (views.frmwind.tool).
void ToolButtonHit(unsigned tool);
// The tool buttons: prompt on the message line, the timeline's mode, button
// lit.
void AddButton();
void EditButton();
void MoveButton();
void ShiftButton();
void CopyButton();
void DeleteButton();

// The timeline's press routine (its button_down): runs the press routine
// of the timeline's mode, nothing before a tool is chosen.
void key_tool_press(int mx, int my, int bstat);
// The press routine of key tool tool (Copy uses MoveTool); null for none.
typedef void (*key_tool_fn)(int mx, int my, int bstat);
key_tool_fn key_tool_routine(unsigned tool);
// The press routines of the tools.  They do nothing without a selected
// object (alert) or with a button other than the first.
void AddTool(int mx, int my, int bstat);
void EditTool(int mx, int my, int bstat);
void MoveTool(int mx, int my, int bstat);
void ShiftTool(int mx, int my, int bstat);
void DeleteTool(int mx, int my, int bstat);

// Drags a rectangle ht pixels high and wd wide (whole columns), vpos key
// rows below the header, from the selected frame column until the next
// press.  Returns the frame offset of the drop, or 0 when cancelled with
// another button or by a quit request of the screen, or dropped onto a
// clash.
int TrackMvTool(int ht, int wd, int vpos);

// 0 when an object / a path is selected; otherwise the alert "No object
// selected" / "Select a path in the path list first." and 1.
int check_object();
int check_path();
// 1 when the selected object has a key of type code at frame.
int key_exists(int frame, unsigned code);
// Marks every key of the selected object at frame; returns how many.
int select_keys_at_frame(int frame);
// Adds df to the frame of every marked key, keeping the list in order.
void move_selected_keys(int df);
// Adds a copy df frames later of every marked key (copies unmarked).
// Stops with the alert "Key memory allocation failed" when a key cannot be
// made; the copies made so far remain.  0 done, 1 stopped.
int copy_selected_keys(int df);
// Landing frames of a move or copy by df (marked keys moved), then
// check_clashes.
int check_target(int df);
// 1 when two keys of the selected object share type and landing frame.
int check_clashes();

#endif
