#include "editor/panel.h"

#include "editor/editor_globals.h"
#include "editor/config_menu.h"
#include "editor/grobj.h"
#include "editor/layout.h"
#include "editor/later_actions.h"
#include "editor/listprov.h"
#include "editor/menus.h"
#include "editor/playback.h"
#include "editor/render.h"
#include "editor/status.h"
#include "model/lists.h"
#include "ui/controls.h"
#include "ui/window.h"
#include "ui/xwindow.h"

Control *add_tw_control(twindow *tw, const char *str, int row, int col, int width,
                        void (*act)(), int height, int group)
{
    int px, py, pw, ph;
    tw->cellpos(row, col, width, height, &px, &py, &pw, &ph);
    return new_control(str, px, py, pw, ph, act, group);
}

// One line of the panel table.
struct panel_button {
    twindow *win;
    int row, col, width;
    const char *label;
    int group;
    void (*act)();
};

// The panel in creation order.  The order matters: a lookup of "Path" in
// group 0 finds the view toggle, which comes before the project button.
static const panel_button panel_table[] = {
    {&cw2, 0, 0, 1, "Frnt", 0, SetFrontView},
    {&cw2, 1, 0, 1, "Rght", 0, SetRightView},
    {&cw2, 2, 0, 1, "Top", 0, SetTopView},
    {&cw2, 3, 0, 1, "In", 0, ZoomIn},
    {&cw2, 4, 0, 1, "Out", 0, ZoomOut},
    {&cw2, 5, 0, 1, "Grid", 0, ToggleGrid},
    {&cw2, 6, 0, 1, "Path", 0, TogglePath},
    {&cw2, 7, 0, 1, "Obj", 0, ToggleObj},
    {&cw2, 8, 0, 1, "Link", 0, ToggleLink},
    {&cw2, 9, 0, 1, "Prsp", 0, SetPerspView},
    {&cw2, 10, 0, 1, "Angl", 0, SetAngleTool},
    {&cw2, 11, 0, 1, "Zoom", 0, SetZoomTool},
    {&cw2, 12, 0, 1, "Dist", 0, SetDistTool},
    {&cw2, 13, 0, 1, "Pan", 0, SetPanTool},
    {&cw2, 14, 0, 1, "Cam", 0, CameraHit},
    {&cw1, 0, 0, 1, "File", 1, FileBtn},
    {&cw1, 0, 1, 1, "Object", 1, ObjectBtn},
    {&cw1, 0, 2, 1, "Path", 1, PathBtn},
    {&kfw1, 6, 0, 2, "", 0, last_frame_diag},
    {&prvw1, 0, 0, 1, "Drag", 0, SetDragTool},
    {&prvw1, 0, 1, 1, "Size", 0, SetSizeTool},
    {&prvw1, 0, 2, 1, "Spin", 0, SetSpinTool},
    {&prvw1, 0, 3, 1, "+Pnt", 0, MakePoint},
    {&prvw1, 1, 0, 1, "X", 0, ToggleX},
    {&prvw1, 1, 1, 1, "Y", 0, ToggleY},
    {&prvw1, 1, 2, 1, "Z", 0, ToggleZ},
    {&prvw1, 1, 3, 1, "-Pnt", 0, RemovePoint},
    {&kfw1, 0, 0, 1, "Play", 0, PlayButton},
    {&kfw1, 0, 1, 1, "Speed", 0, SpeedButton},
    {&kfw1, 1, 0, 1, "First", 0, FirstFrame},
    {&kfw1, 1, 1, 1, "Last", 0, LastFrame},
    {&kfw1, 5, 0, 1, "Prev", 0, PrevFrame},
    {&kfw1, 5, 1, 1, "Next", 0, NextFrame},
    {&kfw1, 6, 2, 1, "Add", 0, AddButton},
    {&kfw1, 6, 3, 1, "Edit", 0, EditButton},
    {&kfw1, 6, 4, 1, "Move", 0, MoveButton},
    {&kfw1, 6, 5, 1, "Shift", 0, ShiftButton},
    {&kfw1, 6, 6, 1, "Copy", 0, CopyButton},
    {&kfw1, 6, 7, 1, "Delete", 0, DeleteButton},
    {&rndw1, 0, 0, 1, "Render", 1, RenderBtn},
    {&rndw1, 0, 1, 1, "Configure", 1, ConfigBtn},
};

void make_main_controls()
{
    const int n = (int)(sizeof panel_table / sizeof panel_table[0]);
    for (int i = 0; i < n; i++) {
        const panel_button &b = panel_table[i];
        if (b.win == &rndw1 && b.col == 0)
            AddButton();     // the editor starts with the Add key tool
        Control *c = add_tw_control(b.win, b.label, b.row, b.col, b.width, b.act, 1, b.group);
        if (!c)
            continue;
        if (b.group == 1) {
            Control *g = cfind(b.label, 1);
            if (g)
                g->SetTick();
        }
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
    ctl_msk = 3;
    setview(pxw1->cur_view);
    SetPerspTool(pxw1->persp_tool);
    set_edit_ctrls(0);
    check_main_controls();
    // The last-frame button shows the frame count from the start, not only
    // after the first file load.
    show_frame_nbr();
}

// Lights the button of a display flag to match it.
static void light(const char *name, int on)
{
    if (on)
        control_on(name, 0);
    else
        control_off(name, 0);
}

void check_main_controls()
{
    set_path();
    light("Grid", pxw1->grid_on);
    light("Path", pxw1->path_on);
    light("Obj", pxw1->obj_on);
    light("Link", pxw1->link_on);
}

void setview(int view)
{
    static const char *const view_buttons[VIEW_COUNT] = {"Frnt", "Rght", "Top", "Prsp", "Cam"};
    control_off("Prsp", 0);
    control_off("Frnt", 0);
    control_off("Rght", 0);
    control_off("Top", 0);
    control_off("Cam", 0);
    if (view >= VIEW_FRONT && view <= VIEW_CAMERA)
        control_on(view_buttons[view], 0);
    int persp = (view == VIEW_PERSP);
    control_enable_test(persp, "Angl", 0);
    control_enable_test(persp, "Zoom", 0);
    control_enable_test(persp, "Dist", 0);
    control_enable_test(persp, "Pan", 0);
    control_enable_test(!persp, "In", 0);
    control_enable_test(!persp, "Out", 0);
    SetPerspTool(pxw1->persp_tool);
    // Entering the camera view (also on a restart) computes the safe frame
    // that the view draws while it clears itself.
    if (view == VIEW_CAMERA)
        camera_set_view(&camera);
    pxw1->setview(view);
    object_draw_all(pxw1);
    show_status();
}

void SetPerspTool(int toolid)
{
    control_off("Angl", 0);
    control_off("Zoom", 0);
    control_off("Dist", 0);
    control_off("Pan", 0);
    switch (toolid) {
    case 0: control_on("Angl", 0); break;
    case 1: control_on("Zoom", 0); break;
    case 2: control_on("Dist", 0); break;
    case -1: control_on("Pan", 0); break;
    default: break;
    }
    pxw1->persp_tool = toolid;
}

void set_edit_ctrls(int state)
{
    control_enable_test(state, "+Pnt", 0);
    control_enable_test(state, "-Pnt", 0);
}

void SetFrontView() { setview(VIEW_FRONT); }
void SetRightView() { setview(VIEW_RIGHT); }
void SetTopView() { setview(VIEW_TOP); }
void SetPerspView() { setview(VIEW_PERSP); }
void ZoomIn() { zoom(1, pxw1); }
void ZoomOut() { zoom(-1, pxw1); }

void ToggleGrid()
{
    pxw1->togglegrid();
    light("Grid", pxw1->grid_on);
    object_draw_all(pxw1);
}

void TogglePath()
{
    pxw1->togglepath();
    light("Path", pxw1->path_on);
    object_draw_all(pxw1);
}

void ToggleObj()
{
    pxw1->toggleobj();
    light("Obj", pxw1->obj_on);
    object_draw_all(pxw1);
}

void ToggleLink()
{
    pxw1->togglelink();
    light("Link", pxw1->link_on);
    object_draw_all(pxw1);
}

void SetAngleTool() { SetPerspTool(0); }
void SetZoomTool() { SetPerspTool(1); }
void SetDistTool() { SetPerspTool(2); }
void SetPanTool() { SetPerspTool(-1); }
