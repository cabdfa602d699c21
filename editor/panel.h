// The control panel: the 42 buttons of the main screen (the last one, Stop,
// shown only while a render runs beside the editor), view switching,
// display toggles and the perspective tools.
#ifndef EDITOR_PANEL_H
#define EDITOR_PANEL_H

class twindow;
class Control;

const int PANEL_BUTTONS = 42;

// Places a button on the cell block (row, col, width, height) of tw and
// registers it in ctls with the id (editor/command_ids.h).  Returns the new
// button.
Control *add_tw_control(twindow *tw, const char *str, int row, int col, int width, void (*act)(),
                        int height, int group, int id);
// Creates the whole panel in its fixed order, then selects the Add tool,
// sets ctl_msk to 3 and lights the buttons for the view state.
void make_main_controls();
// Re-lights Grid/Path/Obj/Link from the view flags and refreshes the path
// list selection (set_path).
void check_main_controls();
// Switches the 3D view to view 0..4 (front, right, top, perspective,
// camera), relights the view buttons and redraws.
void setview(int view);
// Selects the perspective drag tool (0 Angl, 1 Zoom, 2 Dist, -1 Pan).
void SetPerspTool(int toolid);
// Enables "+Pnt" and "-Pnt" for a non-zero state, disables both for 0.
void set_edit_ctrls(int state);

void SetFrontView();
void SetRightView();
void SetTopView();
void SetPerspView();
void ZoomIn();
void ZoomOut();
void ToggleGrid();
void TogglePath();
void ToggleObj();
void ToggleLink();
void SetAngleTool();
void SetZoomTool();
void SetDistTool();
void SetPanTool();
void CameraHit();

#endif
