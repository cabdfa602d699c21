/*
 * Switches the 3D view between its five views and keeps the buttons in step with its state. The
 * view commands go through setview and the tool commands through SetPerspTool, which put out a
 * whole group of lights before lighting one. The display toggles flip a flag in the view, light
 * their button from it and redraw.
 */
#include "editor/commands/view_commands.h"

#include "editor/command_ids.h"
#include "editor/views/grobj.h"
#include "editor/views/panel.h"
#include "editor/views/views.h"
#include "editor/views/status.h"
#include "model/globals.h"
#include "ui/controls.h"
#include "ui/xwindow.h"

void setview(int view)
{
    static const int view_buttons[VIEW_COUNT] = {CMD_FRONT, CMD_RIGHT, CMD_TOP, CMD_PERSP,
                                                 CMD_CAMERA};
    control_off(CMD_PERSP);
    control_off(CMD_FRONT);
    control_off(CMD_RIGHT);
    control_off(CMD_TOP);
    control_off(CMD_CAMERA);
    // The table follows the view numbers, so 0 lights CMD_FRONT and 4 CMD_CAMERA. The range test
    // keeps other numbers from indexing past it; they leave all five buttons dark.
    if (view >= VIEW_FRONT && view <= VIEW_CAMERA) control_on(view_buttons[view]);
    int persp = (view == VIEW_PERSP);
    // The test is for the perspective view alone, so the camera view is grouped with the flat
    // views here.
    control_enable_test(persp, CMD_ANGLE_TOOL);
    control_enable_test(persp, CMD_ZOOM_TOOL);
    control_enable_test(persp, CMD_DIST_TOOL);
    control_enable_test(persp, CMD_PAN_TOOL);
    control_enable_test(!persp, CMD_ZOOM_IN);
    control_enable_test(!persp, CMD_ZOOM_OUT);
    // Passes the tool its present value, so the lights are renewed and the choice survives a
    // change of view.
    SetPerspTool(views.pxw1->persp_tool);
    // Entering the camera view (also on a restart) computes the safe frame
    // that the view draws while it clears itself.
    if (view == VIEW_CAMERA) camera_set_view(&camera);
    views.pxw1->setview(view);
    object_draw_all(views.pxw1);
    show_status();
}

void SetPerspTool(int toolid)
{
    control_off(CMD_ANGLE_TOOL);
    control_off(CMD_ZOOM_TOOL);
    control_off(CMD_DIST_TOOL);
    control_off(CMD_PAN_TOOL);
    switch (toolid) {
    case 0:
        control_on(CMD_ANGLE_TOOL);
        break;
    case 1:
        control_on(CMD_ZOOM_TOOL);
        break;
    case 2:
        control_on(CMD_DIST_TOOL);
        break;
    case -1:
        control_on(CMD_PAN_TOOL);
        break;
    // Any other number lights no tool, but is still stored below.
    default:
        break;
    }
    views.pxw1->persp_tool = toolid;
}

void SetFrontView() { setview(VIEW_FRONT); }
void SetRightView() { setview(VIEW_RIGHT); }
void SetTopView() { setview(VIEW_TOP); }
void SetPerspView() { setview(VIEW_PERSP); }
void ZoomIn() { zoom(1, views.pxw1); }
void ZoomOut() { zoom(-1, views.pxw1); }

void ToggleGrid()
{
    views.pxw1->togglegrid();
    // The light is read back after the toggle, so it shows the new state.
    light_control(CMD_GRID, views.pxw1->grid_on);
    object_draw_all(views.pxw1);
}

void TogglePath()
{
    views.pxw1->togglepath();
    light_control(CMD_SHOW_PATH, views.pxw1->path_on);
    object_draw_all(views.pxw1);
}

void ToggleObj()
{
    views.pxw1->toggleobj();
    light_control(CMD_SHOW_OBJ, views.pxw1->obj_on);
    object_draw_all(views.pxw1);
}

void ToggleLink()
{
    views.pxw1->togglelink();
    light_control(CMD_SHOW_LINK, views.pxw1->link_on);
    object_draw_all(views.pxw1);
}

void SetAngleTool() { SetPerspTool(0); }
void SetZoomTool() { SetPerspTool(1); }
void SetDistTool() { SetPerspTool(2); }
void SetPanTool() { SetPerspTool(-1); }
