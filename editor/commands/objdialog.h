// The object commands of the Object menu (New, Edit, Copy, Delete), the
// camera object behind the "Cam" button, and the name dialogs that the
// object, path and copy commands share.
#ifndef EDITOR_OBJDIALOG_H
#define EDITOR_OBJDIALOG_H

#include "model/key.h"

class Control;
class Dialog;

const int PREVIEW_MAX = 32767; // largest preview dimension

// The name being edited by the object, path and copy dialogs: each
// command fills it before its dialog and reads it after.

// The working record of an object or path dialog besides the name: a local
// of the command that runs it, reached by set_visible through the current
// dialog.
struct name_dialog_state {
    char in_x[6], in_y[6], in_z[6]; // preview dimensions (the object dialog)
    int obj_visible = 1;            // 1 visible, 0 hidden
    char vislit[10] = "visible";    // caption of the visibility button
    Control *visbtn = nullptr;      // the visibility button while the dialog runs
};

// Legal characters of name fields.
extern const char *const path_name_chars; // letters, '_' and digits
extern const char *const obj_name_chars;  // the same and '.'

// Flips obj_visible and the caption of the visibility button of the open
// name dialog.
void set_visible();
// Runs the copy dialog ("Copy path" / "Copy object") on cmds.in_obj_nm: 0 Ok,
// 1 cancelled.
int copy_diag(const char *title);
// Decimal text of a preview dimension field: 0..PREVIEW_MAX, never wrapped.
int preview_value(const char *text);

// Builds, as the new current dialog on the record s, the frame shared by
// the object and the path dialog: Ok, Cancel, the visibility button and
// the texts kind, "Name".  Returns the dialog it opens over.
Dialog *name_dialog_frame(const char *kind, name_dialog_state *s);
// Shows that dialog with its inner frame, runs, closes and deletes it and
// puts outer back as the current dialog: 0 Ok, 1 cancelled.
int run_name_dialog(Dialog *outer);

// The object dialog on cmds.in_obj_nm and s's dimensions and visibility: 0 Ok,
// 1 cancelled.
int object_diag(name_dialog_state *s);
// Puts "object%d" with the first free cmds.obj_nbr in cmds.in_obj_nm.
void get_new_oname();
// Makes cmds.in_obj_nm unique among the object names (box, box.1, box.2, ...).
void check_in_nm();
// Creates an object named cmds.in_obj_nm (made unique) with s's dimensions and
// visibility, selects it: 0 done, 1 failed.
int make_object(const name_dialog_state *s);

void new_object();
void edit_object();
void copy_object();
void delete_object();

// Creates "camera" with its translate and scale keys on frame 1: 0 done,
// 1 failed (an alert told why).
int create_camera();
// The "Cam" button: offers to create a missing camera, then the camera view.
void CameraHit();

#endif
