/*
 * Makes the editor's windows at sizes derived from MaxX and MaxY, then fills them. The 3D view
 * takes 65% of the width and 64% of the height, with the project, path and render windows to its
 * right and the key window and message line below. List windows sit on cells of a parent, so
 * initwindow makes the parent first. The panel and the scene come last because they need the
 * windows and pxw1.
 */
#include "editor/layout.h"

#include "editor/editor_globals.h"
#include "editor/fatal.h"
#include "editor/grobj.h"
#include "editor/later_actions.h"
#include "editor/listprov.h"
#include "editor/panel.h"
#include "editor/status.h"
#include "editor/timeline.h"
#include "ui/controls.h"
#include "ui/lwindow.h"
#include "ui/mousefnc.h"
#include "ui/scrolbar.h"
#include "ui/window.h"
#include "ui/xwindow.h"

xwindow main_wind;
xwindow *pxw1 = &main_wind;
twindow cw1;
lwindow objw1, pthw1;
twindow prvw1;
twindow rndw1;
twindow cw2;
twindow kfw1;
lwindow atrw1;
fwindow frmwind;
twindow tw1;
twindow outwind;

static int windfrgrnd = WHITE, windbkgrnd = BLACK;

// Makes a list window on the cell block (row, col, w, h) of parent.
static void make_in_cells(swindow *sw, twindow *parent, int row, int col, int w, int h, int barpos)
{
    int px, py, pw, ph;
    parent->cellpos(row, col, w, h, &px, &py, &pw, &ph);
    // cellpos yields a corner and a size while make wants two corners, hence the sums. A failure
    // goes to fatal with the text of ui_error.
    if (!sw->make(px, py, px + pw, py + ph, barpos)) fatal(1, "%s", ui_error);
}

void initwindow()
{
    double W = MaxX * 0.65;
    double H = MaxY * 0.64;
    int msg_height = textheight("H") + 8;
    int w = (int)W, h = (int)H;
    // Bottom of the path window; the render window takes the 38 pixels left above h. With H at 640
    // the path window ends at 602 and the render window runs from 604 to 640.
    int h38 = (int)(H - 38);

    main_wind.make("", windfrgrnd, windbkgrnd, 62, 2, w, h);

    cw1.setcells(3);
    cw1.make("Project", DARKGRAY, LIGHTGRAY, (int)(W + 2), 2, MaxX - 2, 210);
    make_in_cells(&objw1, &cw1, 1, 0, 3, 5, 1);
    objw1.init_data(get_obj);
    objw1.button2 = edit_object;
    objw1.button_up = set_obj;
    make_in_cells(&pthw1, &cw1, 6, 0, 3, 4, 1);
    pthw1.init_data(get_path);
    pthw1.button2 = edit_path;
    pthw1.button_up = set_path;

    prvw1.setcells(4);
    // The top edge comes from cw1.by, so cw1 has to be made before this window.
    prvw1.make("Path Editor", windfrgrnd, LIGHTGRAY, (int)(W + 2), cw1.by + 2, MaxX - 2, h38);
    rndw1.setcells(2);
    rndw1.make("Render", windfrgrnd, LIGHTGRAY, (int)(W + 2), (int)(H - 38 + 2), MaxX - 2, h);
    cw2.setcells(1);
    cw2.make("View", BLACK, LIGHTGRAY, 2, 2, 60, h);
    kfw1.setcells(9);
    kfw1.make("Key", BLACK, LIGHTGRAY, 2, (int)(H + 2), MaxX - 2, MaxY - msg_height - 2);

    make_in_cells(&atrw1, &kfw1, 2, 0, 2, 3, 1);
    atrw1.init_data(get_attrb);
    atrw1.button_up = atr_button_up;
    // Scroll actions can be wired only when the list has a scroll bar.
    if (atrw1.sb) {
        atrw1.sb->up_act = atr_scroll_up;
        atrw1.sb->dwn_act = atr_scroll_down;
    }

    make_in_cells(&frmwind, &kfw1, 0, 2, 7, 6, 2);
    frmwind.first_line = 1;
    frmwind.button_up = frm_btn_up;
    frmwind.button_down = key_tool_press;
    frmwind.init_data(nullptr);

    tw1.make("", BLACK, LIGHTGRAY, 2, MaxY - msg_height, MaxX - 120, MaxY - 2);
    outwind.make("", BLACK, LIGHTGRAY, MaxX - 118, MaxY - msg_height, MaxX - 2, MaxY - 2);

    pxw1 = &main_wind;
    pxw1->p_r1 = 20;
    pxw1->p_r2 = 20;
    pxw1->views[VIEW_PERSP].Yorg = 190;
    pxw1->load_persp_ta();

    make_main_controls();
    show_controls();
    show_status();
    message(VELTO_TITLE);
    object_draw_all(pxw1);
}

void closewindow()
{
    tw1.close();
    main_wind.close();
    cw1.close();
    objw1.close();
    pthw1.close();
    prvw1.close();
    rndw1.close();
    cw2.close();
    kfw1.close();
    atrw1.close();
    frmwind.close();
}
