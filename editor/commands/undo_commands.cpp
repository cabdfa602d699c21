/*
 * Undoes and redoes by swapping parts of the live document with those kept in a history step.
 * UndoCmd and RedoCmd take a step, run it through exchange and pass it on to keep_undone or
 * keep_redone. After the swap the step holds what was live before, so the same exchange serves
 * both directions.
 */
#include "editor/commands/undo_commands.h"

#include "editor/commands/view_commands.h"
#include "editor/document/document.h"
#include "editor/document/frame.h"
#include "editor/document/selection.h"
#include "editor/document/undo.h"
#include "editor/views/alerts.h"
#include "editor/views/grobj.h"
#include "editor/views/listprov.h"
#include "editor/views/panel.h"
#include "editor/views/views.h"
#include "editor/views/timeline.h"
#include "model/lists.h"

// Selects row in a list window, which makes the item on it current.
static void select_row(swindow *w, int row)
{
    w->sel_line = row;
    // Scrolls up only: with top_line 5, row 2 makes the window start at 2.
    if (w->top_line > row) w->top_line = row;
    w->set_sel(row);
}

// Makes the parts kept in s the live ones and puts the live ones into s,
// then redraws what depends on them.
static void exchange(undo_step *s)
{
    doc.display_enabled = 0;
    exchange_state(s);
    // Both rows are read before the lists are swapped, because they go into the step with the
    // lists they belong to.
    int row = current_object_row();
    int prow = current_path_row();
    if (s->mask & UNDO_OBJECTS) {
        s_object *live = start_object;
        start_object = s->objects;
        s->objects = live;
        // These pointers may refer to objects of the list that has just moved into the step, so
        // they are dropped before a row of the restored list is selected.
        select_object(nullptr);
        camera.cobj = nullptr;
        views.frmwind.hit_key = nullptr;
        int keep = s->obj_row;
        s->obj_row = row;
        select_row(&views.objw1, keep);
        // The restored list may hold no object named "camera", and the camera view is then left
        // for the perspective view.
        if (views.pxw1->cur_view == VIEW_CAMERA && !find_object_by_name("camera"))
            setview(VIEW_PERSP);
        set_obj();
    }
    if (s->mask & UNDO_PATHS) {
        s_path *live = start_path;
        start_path = s->paths;
        s->paths = live;
        select_path(nullptr);
        int keep = s->path_row;
        s->path_row = prow;
        select_row(&views.pthw1, keep);
        set_path();
    }
    if (s->mask & UNDO_FRAMES) {
        int keep = s->last;
        s->last = last_frm;
        set_last_frm(keep);
        limit_last_frm();
        show_frame_nbr();
        // If undo brings last_frm from 30 back to 20, a current frame of 25 moves to 20.
        if (g_cur_frame > last_frm) go_to_frame(last_frm);
        views.frmwind.refresh();
    }
    doc.display_enabled = 1;
    set_frame();
    show_changed();
}

void UndoCmd()
{
    undo_step s;
    if (undo_take(&s) != 0) {
        alert(ALERT_LINE, "Nothing to undo");
        return;
    }
    exchange(&s);
    keep_undone(s);
}

void RedoCmd()
{
    undo_step s;
    if (redo_take(&s) != 0) {
        alert(ALERT_LINE, "Nothing to redo");
        return;
    }
    exchange(&s);
    keep_redone(s);
}
