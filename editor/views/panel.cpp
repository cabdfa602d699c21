/*
 * Builds the editor's button panel from a static table and later changes the lights, enabled state
 * and one caption of those buttons. make_main_controls passes each table row to add_tw_control,
 * which turns a cell block into a pixel rectangle and creates the button there. The other
 * functions keep no button pointers: they reach a button through its command id, so they depend on
 * the ids given at creation.
 */
#include "editor/views/panel.h"

#include <cstdio>

#include "editor/command_ids.h"
#include "editor/views/views.h"
#include "model/globals.h"
#include "ui/controls.h"
#include "ui/window.h"
#include "ui/xwindow.h"

Control *add_tw_control(twindow *tw, const char *str, int row, int col, int width, int height,
                        int group, int id)
{
    int px, py, pw, ph;
    // The window works out the rectangle from its own cell layout, so a button's place depends on
    // the state of tw at the time of this call.
    tw->cellpos(row, col, width, height, &px, &py, &pw, &ph);
    return new_control(str, px, py, pw, ph, nullptr, group, id);
}

// One line of the panel table: where the button sits, what it shows and
// the command it runs.
struct panel_button {
    // An address inside the global views, so the table can be static; the window's layout is read
    // only when the buttons are made.
    twindow *win;
    // Counted in cells; the height is always 1. In row 6 of kfw1 the caption button has col 0 and
    // width 2, so it takes columns 0 and 1 and "Add" starts at column 2.
    int row, col, width;
    const char *label;
    int group;
    int id;
    int tick; // 0 none, 1 the pick-list marker, 2 the slider bar
};

// The panel in creation order (the order of ctls).
static const panel_button panel_table[] = {
    {&views.cw2, 0, 0, 1, "Frnt", 0, CMD_FRONT, 0},
    {&views.cw2, 1, 0, 1, "Rght", 0, CMD_RIGHT, 0},
    {&views.cw2, 2, 0, 1, "Top", 0, CMD_TOP, 0},
    {&views.cw2, 3, 0, 1, "In", 0, CMD_ZOOM_IN, 0},
    {&views.cw2, 4, 0, 1, "Out", 0, CMD_ZOOM_OUT, 0},
    {&views.cw2, 5, 0, 1, "Grid", 0, CMD_GRID, 0},
    {&views.cw2, 6, 0, 1, "Path", 0, CMD_SHOW_PATH, 0},
    {&views.cw2, 7, 0, 1, "Obj", 0, CMD_SHOW_OBJ, 0},
    {&views.cw2, 8, 0, 1, "Link", 0, CMD_SHOW_LINK, 0},
    {&views.cw2, 9, 0, 1, "Prsp", 0, CMD_PERSP, 0},
    {&views.cw2, 10, 0, 1, "Angl", 0, CMD_ANGLE_TOOL, 0},
    {&views.cw2, 11, 0, 1, "Zoom", 0, CMD_ZOOM_TOOL, 0},
    {&views.cw2, 12, 0, 1, "Dist", 0, CMD_DIST_TOOL, 0},
    {&views.cw2, 13, 0, 1, "Pan", 0, CMD_PAN_TOOL, 0},
    {&views.cw2, 14, 0, 1, "Cam", 0, CMD_CAMERA, 0},
    {&views.cw1, 0, 0, 1, "File", 1, CMD_FILE, 1},
    {&views.cw1, 0, 1, 1, "Object", 1, CMD_OBJECT, 1},
    {&views.cw1, 0, 2, 1, "Path", 1, CMD_PATH, 1},
    {&views.kfw1, 6, 0, 2, "", 0, CMD_LAST_FRAME, 0},
    {&views.prvw1, 0, 0, 1, "Drag", 0, CMD_DRAG_TOOL, 0},
    {&views.prvw1, 0, 1, 1, "Size", 0, CMD_SIZE_TOOL, 0},
    {&views.prvw1, 0, 2, 1, "Spin", 0, CMD_SPIN_TOOL, 0},
    {&views.prvw1, 0, 3, 1, "+Pnt", 0, CMD_ADD_POINT, 0},
    {&views.prvw1, 1, 0, 1, "X", 0, CMD_AXIS_X, 0},
    {&views.prvw1, 1, 1, 1, "Y", 0, CMD_AXIS_Y, 0},
    {&views.prvw1, 1, 2, 1, "Z", 0, CMD_AXIS_Z, 0},
    {&views.prvw1, 1, 3, 1, "-Pnt", 0, CMD_REMOVE_POINT, 0},
    {&views.kfw1, 0, 0, 1, "Play", 0, CMD_PLAY, 0},
    {&views.kfw1, 0, 1, 1, "Speed", 0, CMD_SPEED, 2},
    {&views.kfw1, 1, 0, 1, "First", 0, CMD_FIRST, 0},
    {&views.kfw1, 1, 1, 1, "Last", 0, CMD_LAST, 0},
    {&views.kfw1, 5, 0, 1, "Prev", 0, CMD_PREV, 0},
    {&views.kfw1, 5, 1, 1, "Next", 0, CMD_NEXT, 0},
    {&views.kfw1, 6, 2, 1, "Add", 0, CMD_ADD, 0},
    {&views.kfw1, 6, 3, 1, "Edit", 0, CMD_EDIT, 0},
    {&views.kfw1, 6, 4, 1, "Move", 0, CMD_MOVE, 0},
    {&views.kfw1, 6, 5, 1, "Shift", 0, CMD_SHIFT, 0},
    {&views.kfw1, 6, 6, 1, "Copy", 0, CMD_COPY, 0},
    {&views.kfw1, 6, 7, 1, "Delete", 0, CMD_DELETE, 0},
    {&views.rndw1, 0, 0, 1, "Render", 1, CMD_RENDER, 1},
    {&views.rndw1, 0, 1, 1, "Configure", 1, CMD_CONFIGURE, 1},
};

// Stop has no table row because it is placed by the edges of outwind, not by cells: with tx 100
// and bx 200 it starts at 103 and is 94 wide, leaving 3 pixels on both sides.
void make_main_controls()
{
    for (const panel_button &b : panel_table) {
        Control *c = add_tw_control(b.win, b.label, b.row, b.col, b.width, 1, b.group, b.id);
        if (c) c->SetTick(b.tick);
    }
    // The Stop button of a render beside the editor, in place of the memory
    // read-out (shown only while one runs).
    new_control("Stop", views.outwind.tx + 3, views.outwind.ty + 2,
                views.outwind.bx - views.outwind.tx - 6, views.outwind.by - views.outwind.ty - 4,
                nullptr, RENDER_GROUP, CMD_STOP_RENDER);
    // show_status tests this mask against RENDER_GROUP to choose between Stop and the free-memory
    // text.
    ctl_msk = 3;
}

void light_control(int id, int on)
{
    if (on)
        control_on(id);
    else
        control_off(id);
}

void set_edit_ctrls(int state)
{
    control_enable_test(state, CMD_ADD_POINT);
    control_enable_test(state, CMD_REMOVE_POINT);
}

void show_frame_nbr()
{
    Control *button = control_by_id(CMD_LAST_FRAME);
    if (!button) return;
    // Holds the longest 32-bit value, "-2147483648": 11 characters and the terminating null.
    char text[12];
    snprintf(text, sizeof text, "%d", last_frm);
    button->SetName(text);
}
