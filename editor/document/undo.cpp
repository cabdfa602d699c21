/*
 * Keeps two bounded stacks of copied object and path lists, and numbers the project's states so
 * that unsaved changes show as two differing numbers. undo_record copies the live lists before a
 * change and empties the redo stack. To step back, a caller takes a step with undo_take, swaps its
 * number with exchange_state and gives it to keep_undone; redo goes the other way through
 * redo_take and keep_redone. A step owns its lists, and that ownership moves with it.
 */
#include "editor/document/undo.h"

#include <cstring>
#include <new>

#include "editor/document/document.h"
#include "model/globals.h"
#include "model/lists.h"
#include "model/object.h"
#include "model/report.h"

// The history: the steps each way and the numbers of the states.
static struct undo_history {
    // Both stacks run from the oldest step at index 0 to the newest at count - 1.
    undo_step undo_steps[UNDO_STEPS];
    undo_step redo_steps[UNDO_STEPS];
    int n_undo, n_redo;
    int state_now;   // number of the state shown
    int state_saved; // number of the state last saved or loaded
    // state_now and state_saved start at 0 as static data, so the first number handed out already
    // differs from the saved one.
    int state_next = 1;
    int changed_mark; // project_changed as last shown on the title line
} hist;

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
    // Cleared so that freeing the same step again deletes nothing.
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
        // The copied key still points at the source's next key; uncut, the copy would run on into
        // the source list.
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
        // A path without allocated points keeps a null array, which is not taken for a failure
        // below.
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
        // Copies the whole capacity nalloc, not just the np points in use, so that nalloc stays
        // true for the new array.
        for (int i = 0; i < src->nalloc; i++) pts[i] = src->v[i];
        pp->v = pts;
        *tail = pp;
        tail = &pp->nxt_path;
    }
    return head;
}

// The member pointer next lets one walk serve both list types. In a list of three, the second item
// gives 1 and no match gives 3.
template <class T> static int row_of(const T *head, const T *item, T *T::*next)
{
    int row = 0;
    for (const T *p = head; p; p = p->*next, row++)
        if (p == item) return row;
    return row; // the "(new ...)" line: nothing selected
}

int current_object_row() { return row_of(start_object, current_object, &s_object::nxt_object); }

int current_path_row() { return row_of(start_path, doc.current_path, &s_path::nxt_path); }

// Fills s with copies of the live parts in mask: 0 done, 1 no memory.
static int take_copy(undo_step *s, int mask)
{
    int ok = 1;
    s->mask = mask;
    s->state = hist.state_now;
    s->objects = nullptr;
    s->paths = nullptr;
    s->last = last_frm;
    s->obj_row = current_object_row();
    s->path_row = current_path_row();
    if (mask & UNDO_OBJECTS) s->objects = copy_object_list(start_object, &ok);
    if (ok && (mask & UNDO_PATHS)) s->paths = copy_path_list(start_path, &ok);
    if (!ok) {
        // Releases the object copies when it was the path copy that ran out of memory.
        free_step(s);
        return 1;
    }
    return 0;
}

void show_changed()
{
    int now = project_changed();
    if (now != hist.changed_mark) {
        hist.changed_mark = now;
        if (doc.changed_hook) doc.changed_hook();
    }
}

// Pushes s on a stack of UNDO_STEPS, dropping the oldest step when full.
static void push(undo_step *stack, int *n, const undo_step &s)
{
    if (*n == UNDO_STEPS) {
        free_step(&stack[0]);
        // The move leaves the last slot with a duplicate of its neighbour's pointers; the
        // assignment below overwrites it at once, so no list has two owners.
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
    // A new change makes the undone steps unreachable, so they are freed even if the copy below
    // fails.
    clear_stack(hist.redo_steps, &hist.n_redo);
    undo_step s;
    int failed = take_copy(&s, mask);
    if (!failed)
        push(hist.undo_steps, &hist.n_undo, s);
    else
        clear_stack(hist.undo_steps, &hist.n_undo); // older steps would skip this change
    // The number advances after a failed copy too, as the change still counts as unsaved.
    hist.state_now = hist.state_next++;
    show_changed();
    if (failed) message_fn("!Undo not available");
    return failed;
}

void undo_drop()
{
    if (hist.n_undo == 0) return;
    undo_step *s = &hist.undo_steps[--hist.n_undo];
    // Takes back the number as well: if saved state 4 became 5, dropping the step returns to 4 and
    // the project counts as unchanged again. Redo steps freed by undo_record do not come back.
    hist.state_now = s->state;
    free_step(s);
    show_changed();
}

int undo_take(undo_step *s)
{
    // With an empty stack *s is left untouched; otherwise the caller now owns its lists.
    if (hist.n_undo == 0) return 1;
    *s = hist.undo_steps[--hist.n_undo];
    return 0;
}

int redo_take(undo_step *s)
{
    if (hist.n_redo == 0) return 1;
    *s = hist.redo_steps[--hist.n_redo];
    return 0;
}

void keep_undone(const undo_step &s) { push(hist.redo_steps, &hist.n_redo, s); }

// Pushes directly instead of through undo_record, which would empty the remaining redo steps.
void keep_redone(const undo_step &s) { push(hist.undo_steps, &hist.n_undo, s); }

void exchange_state(undo_step *s)
{
    // With 7 live and 6 in the step, 6 becomes live and the step carries 7 for the way back. The
    // title mark is not refreshed here; show_changed does that.
    int state = s->state;
    s->state = hist.state_now;
    hist.state_now = state;
}

void undo_reset()
{
    clear_stack(hist.undo_steps, &hist.n_undo);
    clear_stack(hist.redo_steps, &hist.n_redo);
    // Both get the same fresh number, so the project starts out as unchanged.
    hist.state_now = hist.state_saved = hist.state_next++;
    show_changed();
}

void undo_saved()
{
    // Steps keep their own numbers, so undoing past the save shows changes, and redoing up to it
    // shows none.
    hist.state_saved = hist.state_now;
    show_changed();
}

void mark_changed()
{
    // Marks a change that has no undo step; only saving, a reset or a return to the saved number
    // clears it.
    hist.state_now = hist.state_next++;
    show_changed();
}

int project_changed() { return hist.state_now != hist.state_saved; }

void warn_unsaved()
{
    if (project_changed()) message_fn("!Unsaved changes");
}

int undo_depth() { return hist.n_undo; }

int redo_depth() { return hist.n_redo; }
