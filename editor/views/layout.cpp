/*
 * Builds the fixed window layout from the screen size and closes it again. initwindow makes a
 * parent panel before the list windows inside it, since those are placed by asking the parent for
 * cell positions, and it connects the lists to their providers and reactions as it goes. The
 * capacity of the message line is measured only once its window exists.
 */
#include "editor/views/layout.h"

#include "editor/document/document.h"
#include "editor/views/listprov.h"
#include "editor/views/panel.h"
#include "editor/views/timeline.h"
#include "ui/controls.h"
#include "ui/lwindow.h"
#include "ui/mousefnc.h"
#include "ui/scrolbar.h"
#include "ui/window.h"
#include "ui/xwindow.h"

static int windfrgrnd = WHITE, windbkgrnd = BLACK;

// Makes a list window on the cell block (row, col, w, h) of parent: 0
// done, 1 not (the toolkit keeps why in ui_error).
static int make_in_cells(swindow *sw, twindow *parent, int row, int col, int w, int h, int barpos)
{
    int px, py, pw, ph;
    parent->cellpos(row, col, w, h, &px, &py, &pw, &ph);
    // make takes two corners, while cellpos yields an origin and a size.
    return sw->make(px, py, px + pw, py + ph, barpos) ? 0 : 1;
}

// Characters that fit on the message line.
static int message_line_cols()
{
    const twindow &w = views.tw1;
    // A usable width of 480 with an "M" 8 wide gives 60 columns; before tw1 is made the answer is
    // 0.
    int width = w.bx - w.rightmargin - (w.tx + w.leftmargin);
    return w.made ? width / textwidth("M") : 0;
}

int initwindow()
{
    // With MaxX 639 and MaxY 479, W is 415.35 and H is 306.56, so w, h and h38 truncate to 415,
    // 306 and 268.
    double W = MaxX * 0.65;
    double H = MaxY * 0.64;
    int msg_height = textheight("H") + 8;
    int w = (int)W, h = (int)H;
    int h38 = (int)(H - 38);

    views.main_wind.make("", windfrgrnd, windbkgrnd, 62, 2, w, h);

    views.cw1.setcells(3);
    views.cw1.make("Project", DARKGRAY, LIGHTGRAY, (int)(W + 2), 2, MaxX - 2, 210);
    if (make_in_cells(&views.objw1, &views.cw1, 1, 0, 3, 5, 1)) return 1;
    views.objw1.init_data(get_obj);
    views.objw1.button_up = set_obj;
    if (make_in_cells(&views.pthw1, &views.cw1, 6, 0, 3, 4, 1)) return 1;
    views.pthw1.init_data(get_path);
    views.pthw1.button_up = set_path;

    views.prvw1.setcells(4);
    // The top edge is taken from cw1.by, so cw1 has to be made before this window.
    views.prvw1.make("Path Editor", windfrgrnd, LIGHTGRAY, (int)(W + 2), views.cw1.by + 2, MaxX - 2,
                     h38);
    views.rndw1.setcells(2);
    views.rndw1.make("Render", windfrgrnd, LIGHTGRAY, (int)(W + 2), (int)(H - 38 + 2), MaxX - 2, h);
    views.cw2.setcells(1);
    views.cw2.make("View", BLACK, LIGHTGRAY, 2, 2, 60, h);
    views.kfw1.setcells(9);
    views.kfw1.make("Key", BLACK, LIGHTGRAY, 2, (int)(H + 2), MaxX - 2, MaxY - msg_height - 2);

    if (make_in_cells(&views.atrw1, &views.kfw1, 2, 0, 2, 3, 1)) return 1;
    views.atrw1.init_data(get_attrb);
    views.atrw1.button_up = atr_button_up;
    // The bar's actions are replaced so that the timeline's key rows move with the attribute list.
    if (views.atrw1.sb) {
        views.atrw1.sb->up_act = atr_scroll_up;
        views.atrw1.sb->dwn_act = atr_scroll_down;
    }

    if (make_in_cells(&views.frmwind, &views.kfw1, 0, 2, 7, 6, 2)) return 1;
    views.frmwind.first_line = 1;
    views.frmwind.button_up = frm_btn_up;
    views.frmwind.init_data(nullptr);

    views.tw1.make("", BLACK, LIGHTGRAY, 2, MaxY - msg_height, MaxX - 120, MaxY - 2);
    views.outwind.make("", BLACK, LIGHTGRAY, MaxX - 118, MaxY - msg_height, MaxX - 2, MaxY - 2);

    views.pxw1 = &views.main_wind;
    views.pxw1->p_r1 = 20;
    views.pxw1->p_r2 = 20;
    views.pxw1->views[VIEW_PERSP].Yorg = 190;
    views.pxw1->load_persp_ta();

    doc.message_cols = message_line_cols();
    make_main_controls();
    return 0;
}

void closewindow()
{
    views.tw1.close();
    views.main_wind.close();
    views.cw1.close();
    views.objw1.close();
    views.pthw1.close();
    views.prvw1.close();
    views.rndw1.close();
    views.cw2.close();
    views.kfw1.close();
    views.atrw1.close();
    views.frmwind.close();
}
