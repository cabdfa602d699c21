/*
 * Creates, edits, copies and deletes objects, and makes the camera object on demand. The name
 * travels through cmds.in_obj_nm: a command fills it, the dialog edits it in place, and the
 * command reads it after Ok. The other fields live in a name_dialog_state local to the command.
 * Commands that change the list allocate or ask first, then call undo_record, then change the
 * model, so a refusal or failed allocation leaves no undo step. Newly built objects enter the list
 * through insert_and_select, which also makes them current. The path commands reuse the dialog
 * frame and the copy dialog.
 */
#include "editor/commands/objdialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "editor/views/alerts.h"
#include "editor/commands/keydialog.h"
#include "editor/document/document.h"
#include "editor/views/grobj.h"
#include "editor/views/views.h"
#include "editor/views/listprov.h"
#include "editor/document/selection.h"
#include "editor/views/status.h"
#include "editor/views/timeline.h"
#include "editor/document/undo.h"
#include "editor/commands/command_state.h"
#include "editor/commands/view_commands.h"
#include "platform/graphics.h"
#include "model/lists.h"
#include "model/object.h"
#include "ui/dialog.h"
#include "ui/lwindow.h"
#include "ui/xwindow.h"

// Capitals are absent from both sets, so name fields refuse them.
const char *const path_name_chars = "abcdefghijklmnopqrstuvwxyz_0123456789";
const char *const obj_name_chars = "abcdefghijklmnopqrstuvwxyz_.0123456789";

// Caption of the visibility button for s's obj_visible.
static void name_visibility(name_dialog_state *s)
{
    // The caption tells the present state, not what a click would do.
    snprintf(s->vislit, sizeof s->vislit, "%s", s->obj_visible ? "visible" : "hidden");
}

// Changes the record alone; the object or path gets the value when its command reads obj_visible
// after Ok.
void set_visible()
{
    name_dialog_state *s = static_cast<name_dialog_state *>(diag_context());
    if (!s) return;
    s->obj_visible = !s->obj_visible;
    name_visibility(s);
    if (s->visbtn) s->visbtn->SetName(s->vislit);
}

// An edit field on text that keeps lower case (capitals are refused by the
// legal characters, not converted).
static void add_name_field(char *text, const char *legal, int x, int y, int max)
{
    Edit_Field *ef = new Edit_Field(text, legal, x, y, max, 0);
    // Without this the field would convert letters to upper case, which the legal sets don't
    // contain.
    ef->upper_case = 0;
    diag->Add_Edit_Field(ef);
}

// The caller puts a suggested name in cmds.in_obj_nm first. The field edits that buffer directly,
// so after a cancel its content must not be taken as a chosen name.
int copy_diag(const char *title)
{
    Dialog *outer = enter_diag(new Dialog(80, 110, 18, 5, DARKGRAY, LIGHTGRAY));
    diag->Add_Static_Text(new Static_Text(title, 1, 0));
    diag->Add_Static_Text(new Static_Text("New name", 1, 1));
    add_name_field(cmds.in_obj_nm, path_name_chars, 6, 1, 20);
    int cancelled = framed_diag(nullptr);
    leave_diag(outer);
    return cancelled;
}

// "%d" of the three preview dimensions into s's fields.
static void set_dimensions(name_dialog_state *s, int x, int y, int z)
{
    snprintf(s->in_x, sizeof s->in_x, "%d", x);
    snprintf(s->in_y, sizeof s->in_y, "%d", y);
    snprintf(s->in_z, sizeof s->in_z, "%d", z);
}

int preview_value(const char *text)
{
    // A five-digit field can hold more than PREVIEW_MAX: "99999" becomes 32767, while an empty
    // field gives 0. strtol saturates on overflow, so longer text is clamped too.
    long v = strtol(text, nullptr, 10);
    if (v < 0) v = 0;
    if (v > PREVIEW_MAX) v = PREVIEW_MAX;
    return (int)v;
}

// First half of a pair: the caller adds its own fields to diag after this and then passes the
// returned dialog to run_name_dialog, which restores it. Skipping the second call would leave this
// dialog current.
Dialog *name_dialog_frame(const char *kind, name_dialog_state *s)
{
    Dialog *outer = enter_diag(new Dialog(80, 80, 18, 10, DARKGRAY, LIGHTGRAY), s);
    add_diag_control("Ok", 1, 9, 4, quit_diag);
    add_diag_control("Cancel", 6, 9, 4, cancel_diag);
    // Fills vislit before the button below takes it as its caption.
    name_visibility(s);
    s->visbtn = add_diag_control(s->vislit, 1, 6, 5, set_visible);
    if (s->visbtn) s->visbtn->y1 += 4;
    diag->Add_Static_Text(new Static_Text(kind, 1, 0));
    diag->Add_Static_Text(new Static_Text("Name", 1, 1));
    return outer;
}

int run_name_dialog(Dialog *outer)
{
    int cancelled = run_framed_diag(5, 50, nullptr);
    leave_diag(outer);
    return cancelled;
}

int object_diag(name_dialog_state *s)
{
    Dialog *outer = name_dialog_frame("Object", s);
    diag->Add_Static_Text(new Static_Text("Preview", 1, 3));
    diag->Add_Static_Text(new Static_Text("Dimensions", 1, 4));
    diag->Add_Static_Text(new Static_Text("x", 1, 5));
    diag->Add_Static_Text(new Static_Text("y", 7, 5));
    diag->Add_Static_Text(new Static_Text("z", 13, 5));
    // The limit of 19 characters agrees with check_in_nm, which builds its names to the same
    // length.
    add_name_field(cmds.in_obj_nm, obj_name_chars, 5, 1, 19);
    // Five digits and the terminator fill the six bytes of in_x, in_y and in_z.
    add_name_field(s->in_x, "0123456789", 2, 5, 5);
    add_name_field(s->in_y, "0123456789", 8, 5, 5);
    add_name_field(s->in_z, "0123456789", 14, 5, 5);
    return run_name_dialog(outer);
}

// With obj_nbr at 1 and object1 and object2 in the list, this stops at object3 and leaves obj_nbr
// at 3. The number is not stepped past the free name, so a cancelled dialog gets the same
// suggestion again.
void get_new_oname()
{
    for (;;) {
        snprintf(cmds.in_obj_nm, sizeof cmds.in_obj_nm, "object%d", cmds.obj_nbr);
        if (!find_object_by_name(cmds.in_obj_nm)) return;
        cmds.obj_nbr++;
    }
}

// A free name is left as typed. A taken one loses its last dot suffix before numbers are tried, so
// "box.2" leads to box.1, box.2, box.3 and not to box.2.1.
void check_in_nm()
{
    if (!find_object_by_name(cmds.in_obj_nm)) return;
    char base[NAME_SIZE];
    snprintf(base, sizeof base, "%s", cmds.in_obj_nm);
    // The search starts at the second character, so a leading dot stays part of the base. The test
    // for an empty name keeps base + 1 from passing the terminator.
    char *dot = base[0] != '\0' ? strrchr(base + 1, '.') : nullptr;
    if (dot) *dot = '\0';
    for (int n = 1;; n++) {
        char suffix[12];
        snprintf(suffix, sizeof suffix, ".%d", n);
        // The base is cut so that base and suffix together stay within 19 characters: ".12" leaves
        // room for 16.
        int room = 19 - (int)strlen(suffix);
        char cand[NAME_SIZE];
        snprintf(cand, sizeof cand, "%.*s%s", room, base, suffix);
        if (!find_object_by_name(cand)) {
            snprintf(cmds.in_obj_nm, sizeof cmds.in_obj_nm, "%s", cand);
            return;
        }
    }
}

// Position of po in the object list (0-based).
static int object_row(const s_object *po)
{
    // Counts the objects ahead of po, so the head gives 0.
    int row = 0;
    for (s_object *p = start_object; p && p != po; p = p->nxt_object) row++;
    return row;
}

// Inserts po in name order, selects its line and makes it current.
static void insert_and_select(s_object *po)
{
    // The row returned by the insertion is the line to select, since name order decides where the
    // object lands.
    int row = insert_object(po);
    views.objw1.set_sel(row);
    select_object(po);
    set_obj();
    show_status();
}

int make_object(const name_dialog_state *s)
{
    s_object *po = new (std::nothrow) s_object;
    if (!po) {
        alert(ALERT_BOX, "Failed to create new object");
        return 1;
    }
    undo_record(UNDO_OBJECTS);
    // Must run before the insertion, while the new object is not yet in the list and can't clash
    // with itself.
    check_in_nm();
    snprintf(po->oname, sizeof po->oname, "%s", cmds.in_obj_nm);
    po->prvx = preview_value(s->in_x);
    po->prvy = preview_value(s->in_y);
    po->prvz = preview_value(s->in_z);
    po->visible = s->obj_visible;
    insert_and_select(po);
    return 0;
}

// The defaults are a visible object of 10 by 10 by 10. Nothing is allocated until the dialog ends
// with Ok.
void new_object()
{
    get_new_oname();
    name_dialog_state s;
    set_dimensions(&s, 10, 10, 10);
    s.obj_visible = 1;
    if (object_diag(&s)) return;
    make_object(&s);
}

// 1 when po is the camera object and the view shows through it.
static int camera_in_view(const s_object *po)
{
    return po && strcmp(po->oname, "camera") == 0 && views.pxw1->cur_view == VIEW_CAMERA;
}

void edit_object()
{
    s_object *po = current_object;
    if (!po) {
        new_object();
        return;
    }
    // Editing could rename the camera while the view is looking through it.
    if (camera_in_view(po)) {
        alert(ALERT_BOX, "Can't edit camera in Cam view");
        return;
    }
    snprintf(cmds.in_obj_nm, sizeof cmds.in_obj_nm, "%s", po->oname);
    name_dialog_state s;
    set_dimensions(&s, po->prvx, po->prvy, po->prvz);
    s.obj_visible = po->visible;
    if (object_diag(&s)) return;
    // The comparison uses the clamped numbers, not the text, so "010" typed over 10 counts as no
    // change.
    int x = preview_value(s.in_x), y = preview_value(s.in_y), z = preview_value(s.in_z);
    // Ok without a change leaves no undo step.
    if (strcmp(po->oname, cmds.in_obj_nm) != 0 || po->prvx != x || po->prvy != y || po->prvz != z ||
        po->visible != s.obj_visible) {
        undo_record(UNDO_OBJECTS);
        snprintf(po->oname, sizeof po->oname, "%s", cmds.in_obj_nm);
        po->prvx = x;
        po->prvy = y;
        po->prvz = z;
        po->visible = s.obj_visible;
        camera.cobj = nullptr; // a rename may make or unmake the camera
    }
    views.objw1.refresh();
    set_frame();
}

void copy_object()
{
    // src is kept because select_object below makes the copy the current object.
    s_object *src = current_object;
    if (!src) {
        alert(ALERT_BOX, "Select an object first");
        return;
    }
    get_new_oname();
    if (copy_diag("Copy object")) return;
    s_object *po = new (std::nothrow) s_object;
    if (!po) {
        alert(ALERT_BOX, "Failed to create new object");
        return;
    }
    undo_record(UNDO_OBJECTS);
    snprintf(po->oname, sizeof po->oname, "%s", cmds.in_obj_nm);
    copy_object_settings(po, src);
    // insert_key takes no object and works on the current one, so the copy has to be current
    // before its keys are added.
    select_object(po);
    for (key *pk = src->first_key; pk; pk = pk->nxt_key) {
        key *nk = new (std::nothrow) key(*pk);
        if (!nk) {
            alert(ALERT_BOX, "Failed to copy key");
            // The copy is still inserted, with the keys copied so far.
            break;
        }
        // The copied key still carries the source's link; clearing it keeps the new list apart
        // from the source's keys.
        nk->nxt_key = nullptr;
        insert_key(nk);
    }
    insert_and_select(po);
}

void delete_object()
{
    s_object *po = current_object;
    if (!po) {
        alert(ALERT_BOX, "No object selected");
        return;
    }
    if (camera_in_view(po)) {
        alert(ALERT_BOX, "Can't delete camera in Cam view");
        return;
    }
    char question[40];
    snprintf(question, sizeof question, "Delete %s?", po->oname);
    // The first button, "Yes", answers 1; any other result keeps the object.
    if (confirm_diag(question, "Yes", "No") != 1) return;
    undo_record(UNDO_OBJECTS);
    // The camera must not go on pointing at an object about to be freed.
    if (strcmp(po->oname, "camera") == 0 || camera.cobj == po) camera.cobj = nullptr;
    // Taken while po is still linked, since the walk stops at po.
    int row = object_row(po);
    if (start_object == po) {
        start_object = po->nxt_object;
    } else {
        // Walks to the object before po. This relies on po being in the list: there is no test for
        // reaching the end.
        s_object *prev = start_object;
        while (prev->nxt_object != po) prev = prev->nxt_object;
        prev->nxt_object = po->nxt_object;
    }
    // The hit key may belong to the deleted object, so it is forgotten before the delete.
    views.frmwind.hit_key = nullptr;
    delete po;
    select_object(nullptr);
    // The row that held the deleted object now holds the one that followed it.
    views.objw1.set_sel(row);
    set_obj();
    show_status();
    set_frame(); // objects linked to the deleted one move
}

// A new key of code cd on frame 1 with the value (x, y, z) for
// current_object: 0 done, 1 not allocated.
static int add_start_key(unsigned cd, float x, float y, float z)
{
    // Frame 1 is not set here, so it comes from the key's own defaults. insert_key attaches the
    // key to the current object.
    key *pk = new (std::nothrow) key;
    if (!pk) return 1;
    pk->key_cd = cd;
    pk->arg1 = x;
    pk->arg2 = y;
    pk->arg3 = z;
    insert_key(pk);
    return 0;
}

// Expects that no object is called "camera" yet: make_object passes the name through check_in_nm,
// which would turn a taken one into camera.1. CameraHit makes that check first.
int create_camera()
{
    snprintf(cmds.in_obj_nm, sizeof cmds.in_obj_nm, "camera");
    name_dialog_state s;
    set_dimensions(&s, 2, 5, 2);
    s.obj_visible = 1;
    if (make_object(&s)) return 1;
    // Code 1 is the translate key and code 3 the scale key. make_object has just made the camera
    // current, so both keys go to it; if the first fails, the second is not tried.
    if (add_start_key(1, 0, -120, 0) || add_start_key(3, 1, 1, 1)) {
        alert(ALERT_BOX, "Failed key memory allocation");
        set_obj();
        return 1;
    }
    set_use();
    views.atrw1.refresh();
    views.frmwind.refresh_keys();
    // Clears the cached object before the camera is set up again, as the other commands do when
    // the camera object may have changed.
    camera.cobj = nullptr;
    camera_set_view(&camera);
    set_frame();
    return 0;
}

// A refused question or a failed creation returns early and leaves the view as it is.
void CameraHit()
{
    if (!find_object_by_name("camera")) {
        if (confirm_diag("Create camera object?", "Yes", "No") != 1) return;
        if (create_camera()) return;
    }
    setview(VIEW_CAMERA);
}
