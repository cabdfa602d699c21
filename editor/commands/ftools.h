// The six key tools of the timeline (Add, Edit, Move, Shift, Copy,
// Delete): their buttons, their press routines, the drag of the move
// rectangle with its clash test, and the operations on marked keys.
#ifndef EDITOR_FTOOLS_H
#define EDITOR_FTOOLS_H

#include "editor/views/timeline.h" // TOOL_ADD .. TOOL_DELETE, the timeline's modes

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

#endif
