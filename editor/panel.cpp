/*
 * Builds the main screen's buttons from one table and keeps their lights and enabled states in
 * step with the 3D window pxw1. make_main_controls turns each row's cells into a control, then
 * applies the current view, tool and display flags. From then on a button press changes the state
 * held in pxw1, relights the buttons concerned and, for views and display flags, redraws the
 * scene. The windows must exist before the panel is made, because button positions are computed
 * from them.
 */
#include "editor/panel.h"

#include "editor/editor_globals.h"
#include "editor/config_menu.h"
#include "editor/control_ids.h"
#include "editor/grobj.h"
#include "editor/layout.h"
#include "editor/later_actions.h"
#include "editor/listprov.h"
#include "editor/menus.h"
#include "editor/playback.h"
#include "editor/render.h"
#include "editor/render_job.h"
#include "editor/status.h"
#include "model/lists.h"
#include "ui/controls.h"
#include "ui/window.h"
#include "ui/xwindow.h"

Control *add_tw_control(twindow *tw, const char *str, int row, int col, int width, void (*act)(),
                        int height, int group, int id)
{
    int px, py, pw, ph;
    tw->cellpos(row, col, width, height, &px, &py, &pw, &ph);
    return new_control(str, px, py, pw, ph, act, group, id);
}

// One line of the panel table.
struct panel_button {
    // The row stores just the window's address; its cells become pixels when make_main_controls
    // runs, after initwindow has made the windows.
    twindow *win;
    int row, col, width;
    // Empty for the last-frame button, whose caption show_frame_nbr writes at the end of
    // make_main_controls.
    const char *label;
    int group;
    int id;
    void (*act)();
};

// The panel in creation order (the order of ctls).
static const panel_button panel_table[] = {
    {&cw2, 0, 0, 1, "Frnt", 0, CTL_FRONT, SetFrontView},
    {&cw2, 1, 0, 1, "Rght", 0, CTL_RIGHT, SetRightView},
    {&cw2, 2, 0, 1, "Top", 0, CTL_TOP, SetTopView},
    {&cw2, 3, 0, 1, "In", 0, CTL_ZOOM_IN, ZoomIn},
    {&cw2, 4, 0, 1, "Out", 0, CTL_ZOOM_OUT, ZoomOut},
    {&cw2, 5, 0, 1, "Grid", 0, CTL_GRID, ToggleGrid},
    {&cw2, 6, 0, 1, "Path", 0, CTL_SHOW_PATH, TogglePath},
    {&cw2, 7, 0, 1, "Obj", 0, CTL_SHOW_OBJ, ToggleObj},
    {&cw2, 8, 0, 1, "Link", 0, CTL_SHOW_LINK, ToggleLink},
    {&cw2, 9, 0, 1, "Prsp", 0, CTL_PERSP, SetPerspView},
    {&cw2, 10, 0, 1, "Angl", 0, CTL_ANGLE_TOOL, SetAngleTool},
    {&cw2, 11, 0, 1, "Zoom", 0, CTL_ZOOM_TOOL, SetZoomTool},
    {&cw2, 12, 0, 1, "Dist", 0, CTL_DIST_TOOL, SetDistTool},
    {&cw2, 13, 0, 1, "Pan", 0, CTL_PAN_TOOL, SetPanTool},
    {&cw2, 14, 0, 1, "Cam", 0, CTL_CAMERA, CameraHit},
    {&cw1, 0, 0, 1, "File", 1, CTL_FILE, FileBtn},
    {&cw1, 0, 1, 1, "Object", 1, CTL_OBJECT, ObjectBtn},
    {&cw1, 0, 2, 1, "Path", 1, CTL_PATH, PathBtn},
    {&kfw1, 6, 0, 2, "", 0, CTL_LAST_FRAME, last_frame_diag},
    {&prvw1, 0, 0, 1, "Drag", 0, CTL_DRAG, SetDragTool},
    {&prvw1, 0, 1, 1, "Size", 0, CTL_SIZE, SetSizeTool},
    {&prvw1, 0, 2, 1, "Spin", 0, CTL_SPIN, SetSpinTool},
    {&prvw1, 0, 3, 1, "+Pnt", 0, CTL_ADD_POINT, MakePoint},
    {&prvw1, 1, 0, 1, "X", 0, CTL_AXIS_X, ToggleX},
    {&prvw1, 1, 1, 1, "Y", 0, CTL_AXIS_Y, ToggleY},
    {&prvw1, 1, 2, 1, "Z", 0, CTL_AXIS_Z, ToggleZ},
    {&prvw1, 1, 3, 1, "-Pnt", 0, CTL_REMOVE_POINT, RemovePoint},
    {&kfw1, 0, 0, 1, "Play", 0, CTL_PLAY, PlayButton},
    {&kfw1, 0, 1, 1, "Speed", 0, CTL_SPEED, SpeedButton},
    {&kfw1, 1, 0, 1, "First", 0, CTL_FIRST, FirstFrame},
    {&kfw1, 1, 1, 1, "Last", 0, CTL_LAST, LastFrame},
    {&kfw1, 5, 0, 1, "Prev", 0, CTL_PREV, PrevFrame},
    {&kfw1, 5, 1, 1, "Next", 0, CTL_NEXT, NextFrame},
    {&kfw1, 6, 2, 1, "Add", 0, CTL_ADD, AddButton},
    {&kfw1, 6, 3, 1, "Edit", 0, CTL_EDIT, EditButton},
    {&kfw1, 6, 4, 1, "Move", 0, CTL_MOVE, MoveButton},
    {&kfw1, 6, 5, 1, "Shift", 0, CTL_SHIFT, ShiftButton},
    {&kfw1, 6, 6, 1, "Copy", 0, CTL_COPY, CopyButton},
    {&kfw1, 6, 7, 1, "Delete", 0, CTL_DELETE, DeleteButton},
    {&rndw1, 0, 0, 1, "Render", 1, CTL_RENDER, RenderBtn},
    {&rndw1, 0, 1, 1, "Configure", 1, CTL_CONFIGURE, ConfigBtn},
};

void make_main_controls()
{
    const int n = (int)(sizeof panel_table / sizeof panel_table[0]);
    for (int i = 0; i < n; i++) {
        const panel_button &b = panel_table[i];
        // True for the Render row alone. It stands after the key tool rows, so the Add button
        // already exists when AddButton runs; moving Render above them would select the tool
        // before its button is made.
        if (b.win == &rndw1 && b.col == 0) AddButton(); // the editor starts with the Add key tool
        Control *c = add_tw_control(b.win, b.label, b.row, b.col, b.width, b.act, 1, b.group, b.id);
        // A button that could not be made is skipped, and the rows after it are still created.
        if (!c) continue;
        // Group 1 holds File, Object, Path, Render and Configure.
        if (b.group == 1) c->SetTick();
        // The controls that are kept in globals are recognised by their action, not by label or
        // id. If a second row used one of these actions, the global would end up pointing at the
        // later button.
        if (b.act == last_frame_diag)
            last_frm_ctl = c;
        else if (b.act == ToggleX)
            XButton = c;
        else if (b.act == ToggleY)
            YButton = c;
        else if (b.act == ToggleZ)
            ZButton = c;
        else if (b.act == PlayButton)
            PlayBtn = c;
        else if (b.act == SpeedButton) {
            SpeedBtn = c;
            c->SetTick(2);
        }
    }
    // The Stop button of a render beside the editor, in place of the memory
    // read-out (shown only while one runs).
    new_control("Stop", outwind.tx + 3, outwind.ty + 2, outwind.bx - outwind.tx - 6,
                outwind.by - outwind.ty - 4, StopRender, RENDER_GROUP, CTL_STOP_RENDER);
    ctl_msk = 3;
    setview(pxw1->cur_view);
    SetPerspTool(pxw1->persp_tool);
    set_edit_ctrls(0);
    check_main_controls();
    // The last-frame button shows the frame count from the start, not only
    // after the first file load.
    limit_last_frm();
    // Follows limit_last_frm, so the caption shows last_frm as that call left it.
    show_frame_nbr();
}

// Lights the button of a display flag to match it.
static void light(int id, int on)
{
    if (on)
        control_on(id);
    else
        control_off(id);
}

void check_main_controls()
{
    set_path();
    light(CTL_GRID, pxw1->grid_on);
    light(CTL_SHOW_PATH, pxw1->path_on);
    light(CTL_SHOW_OBJ, pxw1->obj_on);
    light(CTL_SHOW_LINK, pxw1->link_on);
}

void setview(int view)
{
    // Indexed by the view number, so the order must match the VIEW_ constants: view 0 lights Frnt,
    // view 3 Prsp and view 4 Cam.
    static const int view_buttons[VIEW_COUNT] = {CTL_FRONT, CTL_RIGHT, CTL_TOP, CTL_PERSP,
                                                 CTL_CAMERA};
    control_off(CTL_PERSP);
    control_off(CTL_FRONT);
    control_off(CTL_RIGHT);
    control_off(CTL_TOP);
    control_off(CTL_CAMERA);
    // The range check keeps the index inside the table. For a number outside it the five view
    // buttons stay dark.
    if (view >= VIEW_FRONT && view <= VIEW_CAMERA) control_on(view_buttons[view]);
    // The camera view counts as not perspective: with VIEW_CAMERA persp is 0, so Angl, Zoom, Dist
    // and Pan are disabled while In and Out are enabled.
    int persp = (view == VIEW_PERSP);
    control_enable_test(persp, CTL_ANGLE_TOOL);
    control_enable_test(persp, CTL_ZOOM_TOOL);
    control_enable_test(persp, CTL_DIST_TOOL);
    control_enable_test(persp, CTL_PAN_TOOL);
    control_enable_test(!persp, CTL_ZOOM_IN);
    control_enable_test(!persp, CTL_ZOOM_OUT);
    // Hands the stored tool back to SetPerspTool, so the selection survives a change of view and
    // only its light is renewed.
    SetPerspTool(pxw1->persp_tool);
    // Entering the camera view (also on a restart) computes the safe frame
    // that the view draws while it clears itself.
    if (view == VIEW_CAMERA) camera_set_view(&camera);
    pxw1->setview(view);
    object_draw_all(pxw1);
    show_status();
}

// The four tool buttons work as a radio group: all are put out first, then the chosen one is lit.
// This way the caller need not know which tool was active before.
void SetPerspTool(int toolid)
{
    control_off(CTL_ANGLE_TOOL);
    control_off(CTL_ZOOM_TOOL);
    control_off(CTL_DIST_TOOL);
    control_off(CTL_PAN_TOOL);
    switch (toolid) {
    case 0:
        control_on(CTL_ANGLE_TOOL);
        break;
    case 1:
        control_on(CTL_ZOOM_TOOL);
        break;
    case 2:
        control_on(CTL_DIST_TOOL);
        break;
    case -1:
        control_on(CTL_PAN_TOOL);
        break;
    default:
        break;
    }
    // Stored for an unknown id as well, in which case no tool button is lit. Pan is -1, so a
    // negative value here does not mean "no tool".
    pxw1->persp_tool = toolid;
}

void set_edit_ctrls(int state)
{
    control_enable_test(state, CTL_ADD_POINT);
    control_enable_test(state, CTL_REMOVE_POINT);
}

void SetFrontView() { setview(VIEW_FRONT); }
void SetRightView() { setview(VIEW_RIGHT); }
void SetTopView() { setview(VIEW_TOP); }
void SetPerspView() { setview(VIEW_PERSP); }
void ZoomIn() { zoom(1, pxw1); }
void ZoomOut() { zoom(-1, pxw1); }

void ToggleGrid()
{
    // The window flips its own flag and the light is set from the flag read back afterwards, so
    // button and view cannot drift apart. The scene is drawn last, with the new flag in force. The
    // three toggles below follow the same order.
    pxw1->togglegrid();
    light(CTL_GRID, pxw1->grid_on);
    object_draw_all(pxw1);
}

void TogglePath()
{
    pxw1->togglepath();
    light(CTL_SHOW_PATH, pxw1->path_on);
    object_draw_all(pxw1);
}

void ToggleObj()
{
    pxw1->toggleobj();
    light(CTL_SHOW_OBJ, pxw1->obj_on);
    object_draw_all(pxw1);
}

void ToggleLink()
{
    pxw1->togglelink();
    light(CTL_SHOW_LINK, pxw1->link_on);
    object_draw_all(pxw1);
}

// Choosing a tool does not redraw the scene, as it changes persp_tool and the lights but not the
// view.
void SetAngleTool() { SetPerspTool(0); }
void SetZoomTool() { SetPerspTool(1); }
void SetDistTool() { SetPerspTool(2); }
void SetPanTool() { SetPerspTool(-1); }
