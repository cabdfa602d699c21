// The commands of the "View" window: the five views, zoom, the display
// toggles and the perspective tools.
#ifndef EDITOR_VIEW_COMMANDS_H
#define EDITOR_VIEW_COMMANDS_H

// Switches the 3D view to view 0..4 (front, right, top, perspective,
// camera), relights the view buttons and redraws.
void setview(int view);
// Selects the perspective drag tool (0 Angl, 1 Zoom, 2 Dist, -1 Pan).
void SetPerspTool(int toolid);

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

#endif
