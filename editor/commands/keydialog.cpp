/*
 * Runs the dialog that edits one key and stores the result. key_diag keeps a key_dialog_state on
 * its stack and registers it as the dialog's context; the button routines take no arguments and
 * fetch it again through key_dialog. They change the working copy in that record, and the key list
 * is touched only after Ok, by add_new_key or edit_hit_key according to the timeline's tool. The
 * ease buttons share EaseBtn, which relies on EaseCtrl and EaseVal being set first.
 */
#include "editor/commands/keydialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "editor/views/alerts.h"
#include "editor/document/document.h"
#include "editor/views/views.h"
#include "editor/views/listprov.h"
#include "editor/views/timeline.h"
#include "editor/document/undo.h"
#include "editor/commands/command_state.h"
#include "editor/views/grobj.h"
#include "editor/document/frame.h"
#include "editor/document/key_edits.h"
#include "model/lists.h"
#include "motion/bezier2.h"
#include "motion/motion_context.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"
#include "ui/window.h"

static const char *const typwords[3] = {"vector: enter 3 values", "scalar: enter 1 value",
                                        "enter frames on path and offset"};
static const char *const relwords[2] = {"absolute", "relative"};
static const char *const float_lit = "-.0123456789";

// The buttons are added before run_framed_diag, since that shows the dialog and runs it to its
// end. Without a current dialog the answer is a cancel, so callers store nothing.
int framed_diag(void (*draw)())
{
    Dialog *d = diag;
    if (!d) return 1;
    add_diag_control("Ok", 1, d->b_row, 4, quit_diag);
    d->SetDefault();
    add_diag_control("Cancel", 6, d->b_row, 4, cancel_diag);
    return run_framed_diag(6, 45, draw);
}

// The inner frame is drawn over the shown dialog, and draw comes last so that its picture lies on
// top. The dialog is closed but not deleted here.
int run_framed_diag(int right, int bottom, void (*draw)())
{
    Dialog *d = diag;
    d->Show();
    m_hide_cursor();
    DrawFrame(d->x1 + 5, d->y1 + 5, d->x2 - right, d->y2 - bottom, 1);
    m_show_cursor();
    // The frame may run through field boxes; drawn again they stay whole.
    for (int i = 0; i < DIAG_SLOTS && d->efs[i]; i++) d->efs[i]->Show();
    if (draw) draw();
    d->Run_Dialog();
    int cancelled = d->cancel_dialog;
    d->Close();
    return cancelled;
}

// The record of the open key dialog, or null.
static key_dialog_state *key_dialog() { return static_cast<key_dialog_state *>(diag_context()); }

// Word and value format of attribute code c; a code outside the table
// shows as an empty vector.
static const char *attr_word(unsigned c)
{
    return c < (unsigned)MAX_ATTRIBS ? attribs[c].word : "";
}

static const char *type_hint(unsigned c)
{
    int f = c < (unsigned)MAX_ATTRIBS ? attribs[c].format : 0;
    // A format outside 0 to 2 falls back to the vector hint, which keeps the index within
    // typwords.
    return typwords[f >= 0 && f <= 2 ? f : 0];
}

// "%0.3f" of v into a number field; a value too long for the field is
// written in exponent form instead of being cut to a different number.
static void number_text(char *out, float v)
{
    char t[64];
    snprintf(t, sizeof t, "%0.3f", v);
    // For example 1234.5 gives "1234.500", which fits in 12 characters, while 100000000 would need
    // 13 and becomes "1e+08". The buffer needs NUMBER_FIELD_LEN + 1 bytes for the ending zero.
    if (strlen(t) > (size_t)NUMBER_FIELD_LEN) snprintf(t, sizeof t, "%.5g", v);
    size_t n = strlen(t);
    if (n > (size_t)NUMBER_FIELD_LEN) n = NUMBER_FIELD_LEN;
    memcpy(out, t, n);
    out[n] = '\0';
}

// Null when the dialog did not accept the text, which is why KeyTypeBtn tests TypeLit and PathLit
// before changing them.
static Static_Text *add_text(const char *s, int x, int y)
{
    Static_Text *t = new Static_Text(s, x, y);
    return diag->Add_Static_Text(t) == 0 ? t : nullptr;
}

static void add_number_field(char *buf, int row)
{
    diag->Add_Edit_Field(new Edit_Field(buf, float_lit, 1, row, NUMBER_FIELD_LEN, 0));
}

// The two ease buttons: 3 units wide, slider tick, set a little higher.
static Control *add_ease_button(unsigned value, int row, void (*act)())
{
    char t[12];
    snprintf(t, sizeof t, "%u", value);
    Control *c = add_diag_control(t, 15, row, 3, act);
    if (c) {
        c->SetTick(2);
        c->y1 -= 2;
        c->y2 -= 7;
    }
    return c;
}

// 1 when the dialog left every field of the key as it was.
static int same_key(const key &a, const key &b)
{
    // The frame number is left out because the dialog offers no way to change it; the link and the
    // mark are not part of what the user edits.
    return a.key_cd == b.key_cd && a.relative == b.relative && a.arg1 == b.arg1 &&
           a.arg2 == b.arg2 && a.arg3 == b.arg3 && a.easeto == b.easeto &&
           a.easefrom == b.easefrom && strcmp(a.pname, b.pname) == 0;
}

// Links a copy of akey into the selected object.
static void add_new_key(const key &akey)
{
    // new_key_fail makes a single allocation fail on request and is cleared straight away, so the
    // next key is made normally. The nothrow form gives null instead of an exception, which leads
    // to the alert.
    key *new_key = cmds.new_key_fail ? nullptr : new (std::nothrow) key;
    cmds.new_key_fail = 0;
    if (!new_key) {
        alert(ALERT_BOX, "Failed key memory allocation");
        return;
    }
    // Recorded once the key exists but before the list changes, so a failed allocation leaves no
    // undo step.
    undo_record(UNDO_OBJECTS);
    *new_key = akey;
    new_key->nxt_key = nullptr;
    new_key->selected = 0;
    insert_key(new_key);
}

// Overwrites the key the timeline hit with akey, keeping its place in the
// list.
static void edit_hit_key(const key &akey)
{
    key *pk = views.frmwind.hit_key;
    // Confirming without a change leaves the undo record and the key alone.
    if (!pk || same_key(*pk, akey)) return;
    undo_record(UNDO_OBJECTS);
    // The assignment copies the link as well, and EditTool set that to null; without saving it,
    // the keys behind this one would be cut off the list.
    key *next = pk->nxt_key;
    *pk = akey;
    pk->nxt_key = next;
}

void key_diag(const key &start)
{
    key_dialog_state kd;
    kd.akey = start;
    key &akey = kd.akey;
    // The record is a local, so it must outlive the dialog: leave_diag runs before this function
    // returns and takes the dialog that was current before.
    Dialog *outer = enter_diag(new Dialog(80, 90, 20, 11, DARKGRAY, LIGHTGRAY), &kd);
    snprintf(kd.frame_text, sizeof kd.frame_text, "Frame  %d", akey.frame_nbr);
    add_text(kd.frame_text, 1, 0);
    kd.RelativeCtrl = add_diag_control(relwords[akey.relative ? 1 : 0], 10, 1, 7, RelativeBtn);
    if (kd.RelativeCtrl) {
        kd.RelativeCtrl->SetTick(1);
        kd.RelativeCtrl->y2 -= 5;
    }
    kd.TypeCtrl = add_diag_control(attr_word(akey.key_cd), 1, 1, 7, KeyTypeBtn);
    if (kd.TypeCtrl) {
        kd.TypeCtrl->SetTick(1);
        kd.TypeCtrl->y2 -= 5;
    }
    kd.PathLit = add_text(akey.pname, 1, 2);
    kd.TypeLit = add_text(type_hint(akey.key_cd), 1, 3);
    number_text(kd.in_fx, akey.arg1);
    number_text(kd.in_fy, akey.arg2);
    number_text(kd.in_fz, akey.arg3);
    add_number_field(kd.in_fx, 4);
    add_number_field(kd.in_fy, 5);
    add_number_field(kd.in_fz, 6);
    add_text("easeto", 10, 5);
    kd.EaseToCtrl = add_ease_button(akey.easeto, 5, EaseToBtn);
    add_text("easefrom", 10, 6);
    kd.EaseFromCtrl = add_ease_button(akey.easefrom, 6, EaseFromBtn);
    int cancelled = framed_diag(ShowEaseLine);
    leave_diag(outer);
    // The field texts live in kd, not in the dialog, so they can still be read here. atof gives 0
    // for an empty field.
    akey.arg1 = (float)atof(kd.in_fx);
    akey.arg2 = (float)atof(kd.in_fy);
    akey.arg3 = (float)atof(kd.in_fz);
    if (cancelled) return;
    // The tool decides what Ok means; in a mode other than Add or Edit the result is dropped.
    if (views.frmwind.tool == TOOL_ADD)
        add_new_key(akey);
    else if (views.frmwind.tool == TOOL_EDIT)
        edit_hit_key(akey);
    set_use();
    views.atrw1.show();
    views.frmwind.refresh_keys();
    set_frame();
}

// Room of the type list: a line for every attribute of the table.
const int TYPE_LIST_SIZE = MAX_ATTRIBS * (ATTRIB_WORD_SIZE + 3) + 1;

// Appends " word \r" to the list text when it fits in size and the list
// keeps within max_rows lines; records the line's code.  0 done, 1 full.
static int add_type_row(char *text, int size, int *rows, int max_rows, unsigned code)
{
    if (*rows >= max_rows || *rows >= MAX_ATTRIBS) return 1;
    char line[ATTRIB_WORD_SIZE + 4];
    snprintf(line, sizeof line, " %s \r", attr_word(code));
    size_t used = strlen(text);
    // The 1 leaves room for the ending zero, so a row is added whole or not at all.
    if (used + strlen(line) + 1 > (size_t)size) return 1;
    memcpy(text + used, line, strlen(line) + 1);
    // The idx entries are indexed by list row, not by attribute. If attributes 0 and 2 already
    // have keys, rows 1 and 2 of the list hold codes 1 and 3, and a pick of row 2 reads idx of
    // entry 1.
    attribs[*rows].idx = (int)code;
    (*rows)++;
    return 0;
}

void KeyTypeBtn()
{
    key_dialog_state *kd = key_dialog();
    if (!kd || !kd->TypeCtrl) return;
    key &akey = kd->akey;
    char text[TYPE_LIST_SIZE];
    text[0] = '\0';
    int rows = 0;
    // A pick list of n lines is 12 n + 5 pixels high and must fit on the
    // screen.
    int max_rows = (MaxY - 4 - 5) / 12;
    // The path key being edited already stands at this frame, so the loop below would skip its
    // type; it is put first to let the user pick it again, now with the current path.
    if (views.frmwind.tool == TOOL_EDIT && akey.key_cd == (unsigned)KEY_PATH)
        add_type_row(text, sizeof text, &rows, max_rows, KEY_PATH);
    for (int i = 0; i < MAX_ATTRIBS && strcmp(attribs[i].word, "@EOD") != 0; i++) {
        if (key_exists(akey.frame_nbr, (unsigned)i)) continue;
        if (add_type_row(text, sizeof text, &rows, max_rows, (unsigned)i) != 0) break;
    }
    if (rows == 0) return;
    PickList pl(kd->TypeCtrl->x1, kd->TypeCtrl->y1, text, nullptr, 0);
    int r = pl.TrackList();
    // A result outside the rows means that nothing was picked, and the key keeps its type.
    if (r < 1 || r > rows) return;
    unsigned code = (unsigned)attribs[r - 1].idx;
    if (code == (unsigned)KEY_PATH) {
        // Checked before key_cd changes, so without a current path the key keeps both its type and
        // its name.
        if (check_path() != 0) return;
        snprintf(akey.pname, sizeof akey.pname, "%s", doc.current_path->pname);
    } else {
        akey.pname[0] = '\0';
    }
    akey.key_cd = code;
    kd->TypeCtrl->SetName(attr_word(code));
    if (kd->TypeLit) {
        kd->TypeLit->SetText(type_hint(code));
        kd->TypeLit->Show();
    }
    if (kd->PathLit) {
        kd->PathLit->SetText(akey.pname);
        kd->PathLit->Show();
    }
}

void RelativeBtn()
{
    key_dialog_state *kd = key_dialog();
    if (!kd || !kd->RelativeCtrl) return;
    PickList pl(kd->RelativeCtrl->x1, kd->RelativeCtrl->y1, " relative \r absolute \r", nullptr, 0);
    int r = pl.TrackList();
    if (r == 1)
        kd->akey.relative = 1;
    else if (r == 2)
        kd->akey.relative = 0;
    // With nothing picked this sets the same word again.
    kd->RelativeCtrl->SetName(relwords[kd->akey.relative ? 1 : 0]);
}

void EaseToBtn()
{
    key_dialog_state *kd = key_dialog();
    if (!kd) return;
    // EaseCtrl must be set before the slider runs, because ShowEase compares it with EaseToCtrl to
    // decide which ease to store.
    kd->EaseCtrl = kd->EaseToCtrl;
    kd->EaseVal = &kd->akey.easeto;
    EaseBtn();
}

void EaseFromBtn()
{
    key_dialog_state *kd = key_dialog();
    if (!kd) return;
    kd->EaseCtrl = kd->EaseFromCtrl;
    kd->EaseVal = &kd->akey.easefrom;
    EaseBtn();
}

void EaseBtn()
{
    key_dialog_state *kd = key_dialog();
    if (!kd || !kd->EaseCtrl || !kd->EaseVal) return;
    // Saved now because ShowEase overwrites the ease while the slider moves.
    unsigned before = *kd->EaseVal;
    PickList pl(kd->EaseCtrl->x1, kd->EaseCtrl->y1, " cancel \r 0 \r 50 \r 90 \r 100 \r 0 \r",
                ShowEase, 0);
    // A result from 0 to 100 is a slider value, and a negative one names a line of the list: -3 is
    // the third line, 50. The first line, "cancel", has no case and so ends in the default, which
    // restores the old value.
    int r = pl.TrackSlider(0, 100, (int)before);
    unsigned value;
    switch (r) {
    case -2:
        value = 0;
        break;
    case -3:
        value = 50;
        break;
    case -4:
        value = 90;
        break;
    case -5:
        value = 100;
        break;
    default:
        // The slider showed its values live in the key; a cancel puts the
        // value back.
        value = r >= 0 && r <= 100 ? (unsigned)r : before;
        break;
    }
    *kd->EaseVal = value;
    char t[12];
    snprintf(t, sizeof t, "%u", value);
    kd->EaseCtrl->SetName(t);
    ShowEaseLine();
}

char *ShowEase(int value)
{
    static char none[1] = "";
    key_dialog_state *kd = key_dialog();
    if (!kd) return none;
    // The text stays in the dialog's record, so the returned pointer holds until the next call
    // overwrites it or the dialog's record ends.
    snprintf(kd->ntext, sizeof kd->ntext, " %-d ", value);
    if (kd->EaseCtrl == kd->EaseToCtrl)
        kd->akey.easeto = (unsigned)value;
    else
        kd->akey.easefrom = (unsigned)value;
    ShowEaseLine();
    return kd->ntext;
}

void ShowEaseLine()
{
    key_dialog_state *kd = key_dialog();
    if (!kd || !kd->EaseFromCtrl) return;
    // The preview is also drawn while the slider is being tracked, so the viewport in force is
    // saved here and put back at the end.
    viewporttype vp;
    getviewsettings(&vp);
    set_full_window();
    int y = kd->EaseFromCtrl->y2 + 3 * textheight("H");
    int xl = diag->x1 + 30;
    int xr = kd->EaseFromCtrl->x1 - 30;
    int xm = (xl + xr) / 2;
    m_hide_cursor();
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    // Wipes the previous preview; the margin of 5 covers the ticks, which reach 4 pixels above and
    // below the line.
    bar(xl - 5, y - 5, xr + 5, y + 5);
    setcolor(DARKGRAY);
    line(xl, y, xr, y);
    // The small square in the middle marks the key: the left half shows the way to it, the right
    // half the way from it.
    invert_rect(xm - 2, y - 2, xm + 2, y + 2);
    vector pa, pb, pc;
    pa.x = (float)xl;
    pb.x = (float)xm;
    pc.x = (float)xr;
    // With one height for the three points, only the x of the results matters.
    pa.y = pb.y = pc.y = (float)y;
    setcolor(BLACK);
    motion_context *mc = editor_motion();
    // Six ticks a side, u = 0, 0.2, ... 1, counted so that rounding of the
    // steps cannot drop the last one.
    for (int i = 0; i <= 5; i++) {
        float u = i * 0.2f;
        // The ticks stand at equal steps of u, so their spacing shows the effect of the ease.
        // Easeto acts at the end of the left half and easefrom at the start of the right one; the
        // outer ends get 0.
        vector p = bpath1(mc, pa, pb, 0, (int)kd->akey.easeto, u);
        vector q = bpath1(mc, pb, pc, (int)kd->akey.easefrom, 0, u);
        line((int)p.x, y - 4, (int)p.x, y + 4);
        line((int)q.x, y - 4, (int)q.x, y + 4);
    }
    m_show_cursor();
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}
