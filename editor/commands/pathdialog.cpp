/*
 * Creates, edits, copies, mirrors and deletes paths. The dialogs come from the object commands and
 * share cmds.in_obj_nm, which is filled before a dialog and read after Ok. New and copied paths
 * are fully initialized before undo_record, so a failure leaves no undo step, and they enter the
 * list through insert_and_select. Flip changes the current path's points in place.
 */
#include "editor/commands/pathdialog.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "editor/views/alerts.h"
#include "editor/document/document.h"
#include "editor/views/views.h"
#include "editor/views/listprov.h"
#include "editor/commands/objdialog.h"
#include "editor/document/selection.h"
#include "editor/views/status.h"
#include "editor/document/undo.h"
#include "editor/commands/command_state.h"
#include "editor/views/grobj.h"
#include "model/lists.h"
#include "ui/dialog.h"
#include "ui/lwindow.h"

int path_diag(name_dialog_state *s)
{
    Dialog *outer = name_dialog_frame("Path", s);
    // Path names may have 20 characters and no dot, since path_name_chars leaves it out.
    Edit_Field *ef = new Edit_Field(cmds.in_obj_nm, path_name_chars, 5, 1, 20, 0);
    ef->upper_case = 0;
    diag->Add_Edit_Field(ef);
    return run_name_dialog(outer);
}

// Stops at the first free number and leaves pth_nbr there, so a cancelled dialog offers the same
// name again.
void get_new_pname()
{
    for (;;) {
        snprintf(cmds.in_obj_nm, sizeof cmds.in_obj_nm, "path%d", cmds.pth_nbr);
        if (!find_path_by_name(cmds.in_obj_nm)) return;
        cmds.pth_nbr++;
    }
}

// Inserts pp in name order, selects its line and makes it current.
static void insert_and_select(s_path *pp)
{
    // The list position returned by insert_path is used as the line to select.
    int row = insert_path(pp);
    views.pthw1.set_sel(row);
    select_path(pp);
    set_path();
    show_status();
}

void new_path()
{
    get_new_pname();
    name_dialog_state s;
    s.obj_visible = 1;
    if (path_diag(&s)) return;
    s_path *pp = new (std::nothrow) s_path;
    if (!pp) {
        alert(ALERT_BOX, "Failed to create new path");
        return;
    }
    // A nonzero result means failure; pp is not in the list yet, so deleting it is enough to undo
    // the work.
    if (pp->init(3)) {
        delete pp;
        alert(ALERT_BOX, "Failed to initialize path");
        return;
    }
    undo_record(UNDO_PATHS);
    // One vector serves all three points of the starting triangle. Its z is never assigned here,
    // so the points share the z it was constructed with.
    vector p;
    pp->setpoint(0, p);
    p.x = 90;
    p.y = 20;
    pp->setpoint(1, p);
    p.x = 50;
    p.y = 90;
    pp->setpoint(2, p);
    snprintf(pp->pname, sizeof pp->pname, "%s", cmds.in_obj_nm);
    pp->visible = s.obj_visible;
    insert_and_select(pp);
}

void edit_path()
{
    // Without a current path the command falls through to making a new one.
    s_path *pp = doc.current_path;
    if (!pp) {
        new_path();
        return;
    }
    snprintf(cmds.in_obj_nm, sizeof cmds.in_obj_nm, "%s", pp->pname);
    name_dialog_state s;
    s.obj_visible = pp->visible;
    if (path_diag(&s)) return;
    // Ok without a change leaves no undo step.
    if (strcmp(pp->pname, cmds.in_obj_nm) != 0 || pp->visible != s.obj_visible) {
        undo_record(UNDO_PATHS);
        snprintf(pp->pname, sizeof pp->pname, "%s", cmds.in_obj_nm);
        pp->visible = s.obj_visible;
    }
    set_path();
    views.pthw1.refresh();
}

void copy_path()
{
    s_path *src = doc.current_path;
    if (!src) {
        alert(ALERT_BOX, "Select a path first");
        return;
    }
    get_new_pname();
    if (copy_diag("Copy path")) return;
    s_path *pp = new (std::nothrow) s_path;
    if (!pp) {
        alert(ALERT_BOX, "Failed to create new path");
        return;
    }
    if (pp->init(src->np)) {
        delete pp;
        alert(ALERT_BOX, "Failed to initialize new path");
        return;
    }
    undo_record(UNDO_PATHS);
    // The copy is shifted by 20 in x so that it doesn't lie exactly on its source.
    for (int i = 0; i < src->np; i++) {
        vector p = src->v[i];
        p.x += 20;
        pp->setpoint(i, p);
    }
    snprintf(pp->pname, sizeof pp->pname, "%s", cmds.in_obj_nm);
    insert_and_select(pp);
}

void flip_path(int axis)
{
    s_path *pp = doc.current_path;
    if (!pp) {
        alert(ALERT_BOX, "Select path first");
        return;
    }
    // An empty path would divide by zero below. Returning before undo_record also keeps a refused
    // flip from adding a step.
    if (pp->np <= 0 || axis < 0 || axis > 2) return;
    undo_record(UNDO_PATHS);
    // A pointer to member picks the coordinate once, so the loops below serve all three axes.
    float vector::*c = axis == 0 ? &vector::x : axis == 1 ? &vector::y : &vector::z;
    float sum = 0;
    for (int i = 0; i < pp->np; i++) sum += pp->v[i].*c;
    float centre = sum / (float)pp->np;
    // Mirrors about the mean: values 10, 20 and 60 have centre 30 and become 50, 40 and 0. The
    // mean stays at 30, so a second flip brings the points back, apart from rounding.
    for (int i = 0; i < pp->np; i++) pp->v[i].*c = 2 * centre - pp->v[i].*c;
    set_frame();
}

void flipx_path() { flip_path(0); }
void flipy_path() { flip_path(1); }
void flipz_path() { flip_path(2); }

void delete_path()
{
    s_path *pp = doc.current_path;
    if (!pp) {
        alert(ALERT_BOX, "No path selected");
        return;
    }
    char question[40];
    snprintf(question, sizeof question, "Delete %s?", pp->pname);
    if (confirm_diag(question, "Yes", "No") != 1) return;
    undo_record(UNDO_PATHS);
    // The row is counted during the walk that finds the predecessor. Row 0 is the head; otherwise
    // counting starts at 1, the row after prev, so the third path takes one step and gives 2.
    int row = 0;
    if (start_path == pp) {
        start_path = pp->nxt_path;
    } else {
        s_path *prev = start_path;
        row = 1;
        while (prev->nxt_path != pp) {
            prev = prev->nxt_path;
            row++;
        }
        prev->nxt_path = pp->nxt_path;
    }
    // Freed after it is unlinked, and the selection is cleared right after, so that
    // doc.current_path doesn't keep the old pointer.
    delete pp;
    select_path(nullptr);
    views.pthw1.set_sel(row);
    set_frame();
    set_path();
    show_status();
}
