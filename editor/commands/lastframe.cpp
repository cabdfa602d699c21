#include "editor/commands/lastframe.h"

#include <cstdio>
#include <cstdlib>

#include "editor/views/alerts.h"
#include "editor/commands/keydialog.h"
#include "editor/document/document.h"
#include "editor/views/views.h"
#include "editor/views/timeline.h"
#include "editor/document/undo.h"
#include "editor/views/grobj.h"
#include "editor/document/frame.h"
#include "editor/views/panel.h"
#include "model/lists.h"
#include "platform/graphics.h"
#include "ui/dialog.h"

void toggle_yes()
{
    last_frame_state *s = static_cast<last_frame_state *>(diag_context());
    if (!s) return;
    s->yesno = !s->yesno;
    if (s->yesbtn) s->yesbtn->SetName(s->yesno ? "Yes" : "No");
}

// Frame a key on frame f goes to with factor f: the offset from frame 1
// rounded half up, never below frame 1.
static int scaled_frame(int frame, float factor)
{
    int to = (int)((float)(frame - 1) * factor + 1.5f);
    return to < 1 ? 1 : to;
}

// 1 when two keys of one code of po have the same destf.
static int keys_clash(const s_object *po)
{
    for (const key *a = po->first_key; a; a = a->nxt_key)
        for (const key *b = a->nxt_key; b; b = b->nxt_key)
            if (a->key_cd == b->key_cd && a->destf == b->destf) return 1;
    return 0;
}

int last_frame_resize(int new_last)
{
    int old_last = last_frm;
    if (new_last == old_last) return 1;
    undo_record(UNDO_OBJECTS | UNDO_FRAMES);
    // From a last frame of 1 there is no span to scale: the keys stay.
    if (old_last <= 1) return 0;
    float factor = (float)(new_last - 1) / (float)(old_last - 1);
    if (new_last < old_last) {
        for (s_object *po = start_object; po; po = po->nxt_object)
            for (key *pk = po->first_key; pk; pk = pk->nxt_key)
                pk->destf = scaled_frame(pk->frame_nbr, factor);
        for (s_object *po = start_object; po; po = po->nxt_object) {
            if (keys_clash(po)) {
                undo_drop();
                alert(ALERT_BOX, "Key overlap. Operation cancelled.");
                return 1;
            }
        }
    }
    for (s_object *po = start_object; po; po = po->nxt_object) {
        for (key *pk = po->first_key; pk; pk = pk->nxt_key) {
            pk->frame_nbr = scaled_frame(pk->frame_nbr, factor);
            if (pk->key_cd == 0) {
                pk->arg1 = (float)(int)(pk->arg1 * factor + 0.5f);
                pk->arg2 = (float)(int)(pk->arg2 * factor + 0.5f);
            }
        }
    }
    return 0;
}

// The question before keys are deleted, with "No" and "Yes" as
// confirm_diag draws them; only the "Yes" button deletes, so that Esc
// (which confirm_diag counts as its second button) keeps the keys.
// Returns 1 for "Yes".
static int ask_delete(const char *question) { return ask_diag(question, "No", "Yes") == 1; }

int last_frame_delete_keys(int new_last)
{
    int count = 0;
    for (s_object *po = start_object; po; po = po->nxt_object)
        for (key *pk = po->first_key; pk; pk = pk->nxt_key)
            if (pk->frame_nbr > new_last) count++;
    if (count == 0) {
        if (new_last != last_frm) undo_record(UNDO_FRAMES);
        return 0;
    }
    char question[40];
    snprintf(question, sizeof question, "Delete %d keys?", count);
    if (!ask_delete(question)) return 1;
    undo_record(UNDO_OBJECTS | UNDO_FRAMES);
    views.frmwind.hit_key = nullptr;
    for (s_object *po = start_object; po; po = po->nxt_object) {
        key *pk = po->first_key;
        while (pk) {
            key *next = pk->nxt_key;
            if (pk->frame_nbr > new_last) delete_key(po, pk);
            pk = next;
        }
    }
    return 0;
}

void last_frame_diag()
{
    last_frame_state s;
    snprintf(s.in_x, sizeof s.in_x, "%d", last_frm);
    Dialog *outer = enter_diag(new Dialog(90, 130, 16, 6, DARKGRAY, LIGHTGRAY), &s);
    s.yesbtn = add_diag_control("Yes", 11, 2, 4, toggle_yes);
    if (s.yesbtn) {
        s.yesbtn->y1 -= 4;
        s.yesbtn->y2 -= 8;
    }
    diag->Add_Static_Text(new Static_Text("Last frame number", 1, 0));
    Edit_Field *ef = new Edit_Field(s.in_x, "0123456789", 11, 0, 3, 0);
    diag->Add_Edit_Field(ef);
    diag->Add_Static_Text(new Static_Text("Scale keys to fit?", 1, 2));
    int cancelled = framed_diag(nullptr);
    leave_diag(outer);
    if (cancelled) return;
    int n = atoi(s.in_x);
    if (n < 1) n = 1;
    if (n > LAST_FRAME_MAX) n = LAST_FRAME_MAX;
    int failed = s.yesno ? last_frame_resize(n) : last_frame_delete_keys(n);
    if (failed) return;
    set_last_frm(n);
    show_frame_nbr();
    views.frmwind.sel_line = 1;
    views.frmwind.top_line = 1;
    views.frmwind.refresh();
    // The keys moved: the scene is shown again from the timeline's frame.
    go_to_frame(1);
    set_frame();
}
