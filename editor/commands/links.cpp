/*
 * Runs the dialog that links the current object to a parent by name, with eleven y/n flags.
 * link_object copies the object's link into a local record, hands that record to the dialog and
 * builds the controls. While the dialog runs, the button callbacks find the record through
 * diag_context and change it, not the object. After Ok the edited name and flags are compared with
 * the object's and written back under one undo step; Cancel drops the record.
 */
#include "editor/commands/links.h"

#include <cstdio>
#include <cstring>

#include "editor/views/alerts.h"
#include "editor/commands/keydialog.h"
#include "editor/document/document.h"
#include "editor/views/views.h"
#include "editor/views/listprov.h"
#include "editor/document/undo.h"
#include "editor/views/grobj.h"
#include "platform/graphics.h"
#include "model/lists.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/lwindow.h"

static const char *const self_msg = "(can't link to self)";

// The record of the open link dialog, or null.
static link_dialog_state *link_dialog() { return static_cast<link_dialog_state *>(diag_context()); }

int obj_count()
{
    int n = 0;
    for (s_object *po = start_object; po; po = po->nxt_object) n++;
    return n;
}

// Object n of the list (from 0), or null.
static s_object *nth_object(int n)
{
    // The loop stops early on a short list, so an n past the end gives null. A negative n never
    // enters the loop and would yield the head, hence the test in the return.
    s_object *po = start_object;
    for (int i = 0; po && i < n; i++) po = po->nxt_object;
    return n < 0 ? nullptr : po;
}

// 1 when po bears the current object's name (the object itself, or a twin
// of the same name, which the name-based link would also reach).
static int is_self(const s_object *po)
{
    return current_object && strcmp(po->oname, current_object->oname) == 0;
}

char *olist_nm(int n)
{
    // One static buffer serves all calls, so a returned name lasts until the next call. Copy it if
    // two names are needed at once.
    static char text[NAME_SIZE];
    s_object *po = nth_object(n);
    // The null test must come first, because is_self reads po->oname.
    snprintf(text, sizeof text, "%s", !po ? "" : is_self(po) ? self_msg : po->oname);
    return text;
}

void OListBtnHit()
{
    link_dialog_state *s = link_dialog();
    if (!s || !s->OListBtn) return;
    PickList pl(s->OListBtn->x1, s->OListBtn->y1, " cancel \r none \r 0 \r", olist_nm, 20);
    // Results from 0 up are object indexes, -1 leaves the link as it was, and -2 stands for no
    // parent.
    int pick = pl.TrackSlider(0, obj_count() - 1, s->last_olist_val);
    if (pick == -1) return;
    if (pick == -2) {
        s->last_olist_val = 0;
        snprintf(s->new_link_nm, sizeof s->new_link_nm, "none");
    } else {
        s_object *po = nth_object(pick);
        // Picking the row shown as self_msg ends here, with the name, the caption and the
        // remembered row unchanged.
        if (!po || is_self(po)) return;
        // Remembered so that the slider opens on this row the next time the button is hit in the
        // same dialog.
        s->last_olist_val = pick;
        snprintf(s->new_link_nm, sizeof s->new_link_nm, "%s", po->oname);
    }
    s->OListBtn->SetName(s->new_link_nm);
}

// Sets the lit state without redrawing, so it belongs before the dialog is shown, as in
// link_object.
void loadXYZ()
{
    link_dialog_state *s = link_dialog();
    if (!s) return;
    for (int k = 0; k < LINK_FLAGS; k++)
        if (s->flag_btn[k]) s->flag_btn[k]->enhanced = s->new_link_typ[k] == 'y';
}

// The buttons hold the truth while the dialog runs, and this copies their state back into letters.
// A flag whose button is missing keeps the letter it had.
void updateXYZ()
{
    link_dialog_state *s = link_dialog();
    if (!s) return;
    for (int k = 0; k < LINK_FLAGS; k++)
        if (s->flag_btn[k]) s->new_link_typ[k] = s->flag_btn[k]->enhanced ? 'y' : 'n';
    // link_object later prints this array with %s, so it must stay terminated.
    s->new_link_typ[LINK_FLAGS] = '\0';
}

void TXYZHit(int k)
{
    link_dialog_state *s = link_dialog();
    if (!s || k < 0 || k >= LINK_FLAGS) return;
    if (s->flag_btn[k]) s->flag_btn[k]->Toggle();
    updateXYZ();
}

// Button callbacks take no argument, so these wrappers carry the flag index. It must match the
// flag_btn slot the button is stored in: RYHit passes 4, and link_object puts the rotate Y button
// in flag[4].
void TXHit() { TXYZHit(0); }
void TYHit() { TXYZHit(1); }
void TZHit() { TXYZHit(2); }
void RXHit() { TXYZHit(3); }
void RYHit() { TXYZHit(4); }
void RZHit() { TXYZHit(5); }
void SXHit() { TXYZHit(6); }
void SYHit() { TXYZHit(7); }
void SZHit() { TXYZHit(8); }
void SAHit() { TXYZHit(9); }
void LYHit() { TXYZHit(10); }

// A one-column flag button at grid (x, y), moved 3 pixels right.
static Control *add_flag(const char *caption, int x, int y, void (*act)())
{
    Control *c = add_diag_control(caption, x, y, 1, act);
    if (c) {
        // Both edges move by the same amount, so the button keeps its width.
        c->x1 += 3;
        c->x2 += 3;
    }
    return c;
}

void link_object()
{
    s_object *po = current_object;
    if (!po) {
        alert(ALERT_BOX, "No object selected");
        return;
    }
    // An object can't be its own parent, so with a single object there would be nothing to pick.
    if (obj_count() < 2) {
        alert(ALERT_BOX, "Must have 2 or more objects");
        return;
    }
    link_dialog_state s;
    // An empty link_nm means no link; it is shown as "none" and turned back into an empty string
    // after Ok.
    snprintf(s.new_link_nm, sizeof s.new_link_nm, "%s", po->link_nm[0] ? po->link_nm : "none");
    // Any letter other than 'y' is read as 'n', so the record holds just these two letters.
    for (int k = 0; k < LINK_FLAGS; k++) s.new_link_typ[k] = po->link_typ[k] == 'y' ? 'y' : 'n';
    s.new_link_typ[LINK_FLAGS] = '\0';

    // The dialog refers to s, a local, so leave_diag must run before this function returns.
    Dialog *outer = enter_diag(new Dialog(80, 130, 20, 8, DARKGRAY, LIGHTGRAY), &s);
    diag->Add_Static_Text(new Static_Text("Link object", 0, 0));
    diag->Add_Static_Text(new Static_Text(po->oname, 6, 0));
    diag->Add_Static_Text(new Static_Text(" to", 4, 1));
    s.last_olist_val = 0;
    s.OListBtn = add_diag_control(s.new_link_nm, 6, 1, 11, OListBtnHit);
    if (s.OListBtn) {
        s.OListBtn->SetTick(2);
        s.OListBtn->y1 -= 2;
        s.OListBtn->y2 -= 6;
    }
    // Slots 0-2 are translate, 3-5 rotate, 6-8 scale, 9 the scale group's A and 10 lookat Y. This
    // order is also the order of the letters in link_typ, so moving a button to another slot
    // changes the meaning of stored links.
    Control **flag = s.flag_btn;
    diag->Add_Static_Text(new Static_Text("translate", 0, 3));
    flag[0] = add_flag("X", 0, 4, TXHit);
    flag[1] = add_flag("Y", 1, 4, TYHit);
    flag[2] = add_flag("Z", 2, 4, TZHit);
    diag->Add_Static_Text(new Static_Text("rotate", 5, 3));
    flag[3] = add_flag("X", 5, 4, RXHit);
    flag[4] = add_flag("Y", 6, 4, RYHit);
    flag[5] = add_flag("Z", 7, 4, RZHit);
    diag->Add_Static_Text(new Static_Text("scale", 10, 3));
    flag[6] = add_flag("X", 10, 4, SXHit);
    flag[7] = add_flag("Y", 11, 4, SYHit);
    flag[8] = add_flag("Z", 12, 4, SZHit);
    flag[9] = add_flag("A", 13, 4, SAHit);
    diag->Add_Static_Text(new Static_Text("lookat", 16, 3));
    flag[10] = add_flag("Y", 17, 4, LYHit);
    // Must follow the add_flag calls: loadXYZ skips null slots, so an earlier call would light
    // nothing.
    loadXYZ();
    int cancelled = framed_diag(nullptr);
    leave_diag(outer);
    if (cancelled) return;
    const char *parent = strcmp(s.new_link_nm, "none") == 0 ? "" : s.new_link_nm;
    po = current_object;
    // Ok without a change leaves no undo step.
    if (strcmp(po->link_nm, parent) != 0 ||
        strncmp(po->link_typ, s.new_link_typ, LINK_FLAGS) != 0) {
        // Recorded before the two writes, so the undo step holds the old link.
        undo_record(UNDO_OBJECTS);
        snprintf(po->link_nm, sizeof po->link_nm, "%s", parent);
        snprintf(po->link_typ, sizeof po->link_typ, "%s", s.new_link_typ);
    }
    // The panel, the list and the scene are refreshed after any Ok, changed or not.
    set_obj();
    views.objw1.refresh();
    set_frame();
}
