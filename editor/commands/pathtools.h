// Path editing in the flat views: picking and dragging single control
// points of the selected path, moving, scaling and turning the whole path
// about its centre with the axis locks, inserting and removing points, and
// the buttons of the "Path Editor" window that choose these tools.
#ifndef EDITOR_PATHTOOLS_H
#define EDITOR_PATHTOOLS_H

// Numbers of the tools a drag in the 3D view runs.
const int TOOL_POINT = -2; // pick and drag a control point
const int TOOL_PAN = -1;
const int TOOL_ANGL = 0, TOOL_ZOOM = 1, TOOL_DIST = 2;
const int TOOL_DRAG = 3, TOOL_SIZE = 4, TOOL_SPIN = 5;

// Pixels to world units in the main view: a / cur_zoom.
float zoom_adjust(float a);

// Picks the first drawn control point of the selected path within 4 pixels
// of the screen point (x, y) in both directions.  On a hit the point
// becomes doc.current_cpts and "+Pnt"/"-Pnt" are enabled.  Returns its index,
// or -1 (doc.current_cpts keeps its value).
int find_cpts(int x, int y);
// Moves the selected control point by the screen distance between its last
// drawn position and (x, y), along the two world axes of the flat view.
void track_cpts(int x, int y);
// Whole-path tools.  mdx, mdy are pixels, mdy positive upwards.  Drag and
// Size change only the world axes whose button ("X", "Y", "Z") is lit;
// Spin turns in the plane of the view about the centre of the points.
// Nothing happens without a selected path.
void offset_path(int mdx, int mdy);
void scale_path(int mdx, int mdy);
void rotate_path(int mdx);
// Inserts the midpoint next to the selected point (before the last point
// when the last one is selected); refused at 11 points with an alert.
void add_point();
// Removes the selected point (refused at 3 points with an alert); when it
// was the last one the new last point becomes selected.
void delete_point();

// "+Pnt" / "-Pnt": add_point / delete_point, then set_frame.  Undoable.
void MakePoint();
void RemovePoint();
// Selects Drag (3), Size (4) or Spin (5); the tool already selected is
// deselected.  Drag and Size light and enable all three axis buttons, Spin
// and no tool disable them.
void SetPathTool(int toolid);
void SetDragTool();
void SetSizeTool();
void SetSpinTool();
void ToggleX();
void ToggleY();
void ToggleZ();

#endif
