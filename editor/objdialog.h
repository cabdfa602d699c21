// The object commands of the Object menu (New, Edit, Copy, Delete), the
// camera object behind the "Cam" button, and the dialog scratch fields that
// the object, path, last-frame and link dialogs share.
#ifndef EDITOR_OBJDIALOG_H
#define EDITOR_OBJDIALOG_H

#include "model/key.h"

class Dialog;

const int PREVIEW_MAX = 32767; // largest preview dimension

// Scratch fields: each command fills them before its dialog, reads them after.
extern char in_obj_nm[NAME_SIZE];      // name being edited (object or path)
extern char in_x[6], in_y[6], in_z[6]; // preview dimensions; in_x also the last frame
extern int obj_visible;                // 1 visible, 0 hidden
extern char vislit[10];                // "visible" or "hidden"
extern unsigned yesno;                 // "Scale keys to fit?": 1 Yes
extern int yesbtn;                     // control index of the Yes/No toggle
extern int obj_nbr;                    // next default object number
extern int pth_nbr;                    // next default path number

// Legal characters of name fields.
extern const char *const path_name_chars; // letters, '_' and digits
extern const char *const obj_name_chars;  // the same and '.'

// Flips obj_visible and the caption of control 2 of the open dialog.
void set_visible();
// Runs the copy dialog ("Copy path" / "Copy object") on in_obj_nm: 0 Ok,
// 1 cancelled.
int copy_diag(const char *title);
// Decimal text of a preview dimension field: 0..PREVIEW_MAX, never wrapped.
int preview_value(const char *text);

// Builds, as the new current dialog, the frame shared by the object and the
// path dialog: Ok, Cancel, the visibility button and the texts kind, "Name".
void name_dialog_frame(const char *kind);
// Shows that dialog with its inner frame, runs, closes and deletes it and
// puts outer back as the current dialog: 0 Ok, 1 cancelled.
int run_name_dialog(Dialog *outer);

// The object dialog on in_obj_nm, in_x, in_y, in_z, obj_visible: 0 Ok,
// 1 cancelled.
int object_diag();
// Puts "object%d" with the first free obj_nbr in in_obj_nm.
void get_new_oname();
// Makes in_obj_nm unique among the object names (box, box.1, box.2, ...).
void check_in_nm();
// Creates an object from the scratch fields, selects it: 0 done, 1 failed.
int make_object();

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
