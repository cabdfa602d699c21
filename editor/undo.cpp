#include "editor/undo.h"

#include <cstring>
#include <new>

#include "editor/alerts.h"
#include "editor/document.h"
#include "editor/later_actions.h"
#include "editor/layout.h"
#include "editor/listprov.h"
#include "editor/panel.h"
#include "editor/playback.h"
#include "editor/selection.h"
#include "editor/status.h"
#include "editor/timeline.h"
#include "model/lists.h"
#include "model/object.h"
#include "ui/lwindow.h"
#include "ui/xwindow.h"

// One kept state: the parts named by mask, owned by the step, and where
// the selections were in their lists.
struct undo_step {
    int mask;
    int state; // number of the state kept here
    s_object *objects;
    s_path *paths;
    int last;
    int obj_row, path_row; // list rows of current_object / doc.current_path
};

static undo_step undo_steps[UNDO_STEPS];
static undo_step redo_steps[UNDO_STEPS];
static int n_undo, n_redo;
static int state_now;   // number of the state shown
static int state_saved; // number of the state last saved or loaded
static int state_next = 1;
static int changed_mark; // project_changed as last shown on the title line

static void free_object_list(s_object *po)
{
    while (po) {
        s_object *next = po->nxt_object;
        delete po;
        po = next;
    }
}

static void free_path_list(s_path *pp)
{
    while (pp) {
        s_path *next = pp->nxt_path;
        delete pp;
        pp = next;
    }
}

static void free_step(undo_step *s)
{
    free_object_list(s->objects);
    free_path_list(s->paths);
    s->objects = nullptr;
    s->paths = nullptr;
    s->mask = 0;
}

// A copy of one object with all its keys, in list order; null when memory
// ran out (nothing is left allocated then).
static s_object *copy_one_object(const s_object *src)
{
    s_object *po = new (std::nothrow) s_object;
    if (!po) return nullptr;
    memcpy(po->oname, src->oname, sizeof po->oname);
    copy_object_settings(po, src);
    key **tail = &po->first_key;
    for (const key *pk = src->first_key; pk; pk = pk->nxt_key) {
        key *nk = new (std::nothrow) key(*pk);
        if (!nk) {
            delete po;
            return nullptr;
        }
        nk->nxt_key = nullptr;
        *tail = nk;
        tail = &nk->nxt_key;
    }
    return po;
}

// Copies a whole object list; *ok is 0 when memory ran out.
static s_object *copy_object_list(const s_object *src, int *ok)
{
    s_object *head = nullptr, **tail = &head;
    for (; src; src = src->nxt_object) {
        s_object *po = copy_one_object(src);
        if (!po) {
            free_object_list(head);
            *ok = 0;
            return nullptr;
        }
        *tail = po;
        tail = &po->nxt_object;
    }
    return head;
}

static s_path *copy_path_list(const s_path *src, int *ok)
{
    s_path *head = nullptr, **tail = &head;
    for (; src; src = src->nxt_path) {
        s_path *pp = new (std::nothrow) s_path;
        vector *pts = src->nalloc > 0 ? new (std::nothrow) vector[src->nalloc] : nullptr;
        if (!pp || (src->nalloc > 0 && !pts)) {
            delete pp;
            delete[] pts;
            free_path_list(head);
            *ok = 0;
            return nullptr;
        }
        pp->visible = src->visible;
        memcpy(pp->pname, src->pname, sizeof pp->pname);
        pp->np = src->np;
        pp->nalloc = src->nalloc;
        for (int i = 0; i < src->nalloc; i++) pts[i] = src->v[i];
        pp->v = pts;
        *tail = pp;
        tail = &pp->nxt_path;
    }
    return head;
}

template <class T> static int row_of(const T *head, const T *item, T *T::*next)
{
    int row = 0;
    for (const T *p = head; p; p = p->*next, row++)
        if (p == item) return row;
    return row; // the "(new ...)" line: nothing selected
}

// Fills s with copies of the live parts in mask: 0 done, 1 no memory.
static int take_copy(undo_step *s, int mask)
{
    int ok = 1;
    s->mask = mask;
    s->state = state_now;
    s->objects = nullptr;
    s->paths = nullptr;
    s->last = last_frm;
    s->obj_row = row_of(start_object, current_object, &s_object::nxt_object);
    s->path_row = row_of(start_path, doc.current_path, &s_path::nxt_path);
    if (mask & UNDO_OBJECTS) s->objects = copy_object_list(start_object, &ok);
    if (ok && (mask & UNDO_PATHS)) s->paths = copy_path_list(start_path, &ok);
    if (!ok) {
        free_step(s);
        return 1;
    }
    return 0;
}

// Puts the title line right when the changed state flipped.
static void show_changed()
{
    int now = project_changed();
    if (now != changed_mark) {
        changed_mark = now;
        clr_message();
    }
}

// Pushes s on a stack of UNDO_STEPS, dropping the oldest step when full.
static void push(undo_step *stack, int *n, const undo_step &s)
{
    if (*n == UNDO_STEPS) {
        free_step(&stack[0]);
        memmove(&stack[0], &stack[1], sizeof stack[0] * (UNDO_STEPS - 1));
        (*n)--;
    }
    stack[(*n)++] = s;
}

static void clear_stack(undo_step *stack, int *n)
{
    while (*n > 0) free_step(&stack[--*n]);
}

int undo_record(int mask)
{
    clear_stack(redo_steps, &n_redo);
    undo_step s;
    int failed = take_copy(&s, mask);
    if (!failed)
        push(undo_steps, &n_undo, s);
    else
        clear_stack(undo_steps, &n_undo); // older steps would skip this change
    state_now = state_next++;
    show_changed();
    if (failed) alert(ALERT_LINE, "Undo not available");
    return failed;
}

void undo_drop()
{
    if (n_undo == 0) return;
    undo_step *s = &undo_steps[--n_undo];
    state_now = s->state;
    free_step(s);
    show_changed();
}

// Selects row in a list window, which makes the item on it current.
static void select_row(swindow *w, int row)
{
    w->sel_line = row;
    if (w->top_line > row) w->top_line = row;
    w->set_sel(row);
}

// Makes the parts kept in s the live ones and puts the live ones into s,
// then redraws what depends on them.
static void exchange(undo_step *s)
{
    doc.display_enabled = 0;
    int state = s->state;
    s->state = state_now;
    state_now = state;
    int row = row_of(start_object, current_object, &s_object::nxt_object);
    int prow = row_of(start_path, doc.current_path, &s_path::nxt_path);
    if (s->mask & UNDO_OBJECTS) {
        s_object *live = start_object;
        start_object = s->objects;
        s->objects = live;
        select_object(nullptr);
        camera.cobj = nullptr;
        views.frmwind.hit_key = nullptr;
        int keep = s->obj_row;
        s->obj_row = row;
        select_row(&views.objw1, keep);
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
        if (g_cur_frame > last_frm) set_cur_frame(last_frm);
        views.frmwind.refresh();
    }
    doc.display_enabled = 1;
    set_frame();
    show_changed();
}

void UndoCmd()
{
    if (n_undo == 0) {
        alert(ALERT_LINE, "Nothing to undo");
        return;
    }
    undo_step s = undo_steps[--n_undo];
    exchange(&s);
    push(redo_steps, &n_redo, s);
}

void RedoCmd()
{
    if (n_redo == 0) {
        alert(ALERT_LINE, "Nothing to redo");
        return;
    }
    undo_step s = redo_steps[--n_redo];
    exchange(&s);
    push(undo_steps, &n_undo, s);
}

void undo_reset()
{
    clear_stack(undo_steps, &n_undo);
    clear_stack(redo_steps, &n_redo);
    state_now = state_saved = state_next++;
    show_changed();
}

void undo_saved()
{
    state_saved = state_now;
    show_changed();
}

void mark_changed()
{
    state_now = state_next++;
    show_changed();
}

int project_changed() { return state_now != state_saved; }

void warn_unsaved()
{
    if (project_changed()) alert(ALERT_LINE, "Unsaved changes");
}

int undo_depth() { return n_undo; }

int redo_depth() { return n_redo; }
