// The project commands: Open with the pick list of animation files and
// the "Open file:" dialog, Save with its replace question, New, and the
// resets of the windows that follow a new scene.
#include "editor/commands/fileio.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>

#include "editor/command_ids.h"
#include "editor/commands/playback.h"
#include "editor/commands/view_commands.h"
#include "editor/document/document.h"
#include "editor/document/frame.h"
#include "editor/document/selection.h"
#include "editor/document/undo.h"
#include "editor/views/grobj.h"
#include "editor/views/listprov.h"
#include "editor/views/panel.h"
#include "editor/views/status.h"
#include "editor/views/views.h"
#include "editor/views/timeline.h"
#include "model/lists.h"
#include "model/reader.h"
#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"
#include "ui/picklist.h"

// The state of an open or save under way.
static struct file_command {
    char save_nm[FILE_NAME_SIZE]; // file_nm when a dialog opened
    int open_failed = 0;          // the last open_project failed
} fc;

static const int PICK_TEXT_SIZE = 512; // text of the file pick list
static const int PICK_FILES = 16;      // directory entries looked at
static const int NAME_FIELD = 30;      // characters of the name field

// The name field holds NAME_FIELD characters, so a longer file name shows
// cut there.  Accepted as shown, not edited, the whole name is meant.
static void keep_whole_name()
{
    if ((int)std::strlen(fc.save_nm) > NAME_FIELD && (int)std::strlen(file_nm) == NAME_FIELD &&
        strncasecmp(file_nm, fc.save_nm, NAME_FIELD) == 0)
        copy_cut(file_nm, fc.save_nm, FILE_NAME_SIZE);
}

int file_already_exists(const char *name)
{
    FILE *fp = dos_fopen(name, "r");
    if (!fp) return 0;
    std::fclose(fp);
    // The question box is as wide as its text, at most the screen.
    format_with_name("Replace existing %s?", name, (MaxX - 4 - dlg_margin) / textwidth("M"));
    return confirm_diag(doc.file_msg, "Yes", "Cancel") ? 0 : 1;
}

// The file name of item n (1-based) of a pick-list text: the line without
// its leading and trailing blank.  Empty when there is no such item.
static void pick_item_name(const char *text, int n, char *name, int size)
{
    name[0] = '\0';
    const char *line = text;
    for (int i = 1; i < n; i++) {
        line = std::strchr(line, '\r');
        if (!line) return;
        line++;
    }
    const char *end = std::strchr(line, '\r');
    if (!end) return;
    if (line < end && *line == ' ') line++;
    if (end > line && end[-1] == ' ') end--;
    int len = (int)(end - line);
    if (len > size - 1) len = size - 1;
    std::memcpy(name, line, len);
    name[len] = '\0';
}

int obj_open()
{
    set_extension(file_nm, default_ext);
    clear_all();
    doc.current_cpts = -1;
    set_edit_ctrls(0);
    // The model's reader finds the file whatever the case of its letters.
    int failed = load_file(file_nm);
    // The undo steps belong to the lists just replaced; what was loaded
    // counts as unchanged.
    undo_reset();
    return failed;
}

// What the reader fills: the object and path lists with the current
// object and path, and the header values of the animation file.
struct loaded_model {
    s_object *objects, *object, *camera_object;
    s_path *paths, *path;
    int strt, stop, last, step, width, height;
    char input[POV_NAME_SIZE], output[POV_NAME_SIZE], images[POV_NAME_SIZE];
    char command[POV_CMD_SIZE];
};

// Moves the model into m and leaves an empty one.
static void take_model(loaded_model *m)
{
    m->objects = start_object;
    m->object = current_object;
    m->camera_object = camera.cobj;
    m->paths = start_path;
    m->path = doc.current_path;
    m->strt = strt_frm;
    m->stop = stop_frm;
    m->last = last_frm;
    m->step = step_frm;
    m->width = iwidth;
    m->height = iheight;
    copy_cut(m->input, pov_in, POV_NAME_SIZE);
    copy_cut(m->output, src_out, POV_NAME_SIZE);
    copy_cut(m->images, pov_out, POV_NAME_SIZE);
    copy_cut(m->command, pov_cmd, POV_CMD_SIZE);
    start_object = camera.cobj = nullptr;
    select_object(nullptr);
    start_path = nullptr;
    select_path(nullptr);
}

// Makes m the model; the model there was must be empty.
static void put_model(const loaded_model *m)
{
    start_object = m->objects;
    select_object(m->object);
    camera.cobj = m->camera_object;
    start_path = m->paths;
    select_path(m->path);
    strt_frm = m->strt;
    stop_frm = m->stop;
    set_last_frm(m->last);
    step_frm = m->step;
    iwidth = m->width;
    iheight = m->height;
    copy_cut(pov_in, m->input, POV_NAME_SIZE);
    copy_cut(src_out, m->output, POV_NAME_SIZE);
    copy_cut(pov_out, m->images, POV_NAME_SIZE);
    copy_cut(pov_cmd, m->command, POV_CMD_SIZE);
}

// File > Open of the file named by file_nm (given the extension "ZEF"):
// the file is read into a fresh model, which replaces the project only
// when it was read through.  A file that cannot be opened or read
// (reported by the reader) leaves the project as it was, with its scene,
// its changes and undo steps, and file_nm gets save_nm back.  0 opened,
// 1 not, also kept in open_failed.

static int open_project()
{
    char wanted[FILE_NAME_SIZE];
    copy_cut(wanted, file_nm, sizeof wanted);
    set_extension(wanted, default_ext);
    loaded_model old;
    take_model(&old);
    unsigned drawing = doc.display_enabled;
    doc.display_enabled = 0;
    int failed = load_file(wanted);
    doc.display_enabled = drawing;
    if (failed) {
        free_objects();
        put_model(&old);
        copy_cut(file_nm, fc.save_nm, FILE_NAME_SIZE);
        clr_message();
        fc.open_failed = 1;
        return 1;
    }
    // The old scene goes the way New clears it, then the new one comes in.
    loaded_model fresh;
    take_model(&fresh);
    put_model(&old);
    clear_all();
    put_model(&fresh);
    copy_cut(file_nm, wanted, FILE_NAME_SIZE);
    doc.current_cpts = -1;
    set_edit_ctrls(0);
    undo_reset();
    fc.open_failed = 0;
    return 0;
}

int reload_project()
{
    copy_cut(fc.save_nm, file_nm, FILE_NAME_SIZE);
    int frame = g_cur_frame;
    if (open_project() != 0) return 1;
    reset_winds();
    go_to_frame(frame <= last_frm ? frame : last_frm);
    set_frame();
    clr_message();
    return 0;
}

void obj_open_ok()
{
    keep_whole_name();
    open_project();
    quit_diag();
}

void obj_open_cancel()
{
    copy_cut(file_nm, fc.save_nm, FILE_NAME_SIZE);
    cancel_diag();
}

// Builds the name dialog of Open and Save as the current dialog: the
// caption, the edit field on file_nm and the two buttons.  Returns the
// dialog it opens over.
static Dialog *name_dialog(int left, int top, const char *caption, const char *ok, void (*ok_act)(),
                           void (*cancel_act)())
{
    Dialog *outer = enter_diag(new Dialog(left, top, 16, 4, 8, 7));
    diag->Add_Static_Text(new Static_Text(caption, 0, 0));
    diag->Add_Edit_Field(new Edit_Field(file_nm, "", 0, 1, NAME_FIELD, 0));
    add_diag_control(ok, 0, 3, 4, ok_act);
    add_diag_control("Cancel", 6, 3, 4, cancel_act);
    return outer;
}

// Shows and runs the current dialog, closes and deletes it and makes outer
// current again; 1 when it was cancelled (the Cancel button or Esc).
static int run_name_dialog(Dialog *outer)
{
    diag->Show();
    diag->Run_Dialog();
    int cancelled = diag->cancel_dialog;
    diag->Close();
    leave_diag(outer);
    return cancelled;
}

void open_dlg()
{
    copy_cut(fc.save_nm, file_nm, FILE_NAME_SIZE);
    Dialog *outer = name_dialog(120, 100, "Open file:", "Open", obj_open_ok, obj_open_cancel);
    // Esc cancels without the Cancel button's action: put the name back too.
    if (run_name_dialog(outer)) copy_cut(file_nm, fc.save_nm, FILE_NAME_SIZE);
}

void open_objs()
{
    if (project_changed()) {
        warn_unsaved();
        if (confirm_diag("Open without saving?", "Yes", "No") != 1) return;
    }
    fc.open_failed = 0;
    char text[PICK_TEXT_SIZE];
    copy_cut(text, " Other \r", sizeof text);
    if (file_list(default_ext, text, sizeof text, PICK_FILES) == 0) {
        open_dlg();
    } else {
        Control *button = control_by_id(CMD_FILE);
        PickList pick(button ? button->x1 : 0, button ? button->y1 : 0, text, nullptr, 0);
        int choice = pick.TrackList();
        if (choice == 1) {
            open_dlg();
        } else if (choice >= 2) {
            copy_cut(fc.save_nm, file_nm, FILE_NAME_SIZE);
            pick_item_name(text, choice, file_nm, FILE_NAME_SIZE);
            open_project();
        }
    }
    // A file that could not be opened leaves the scene, the frame and the
    // lists as they were.
    if (!fc.open_failed) reset_winds();
}

void save_objs()
{
    doc.save_failed = 0;
    copy_cut(fc.save_nm, file_nm, FILE_NAME_SIZE);
    Dialog *outer = name_dialog(0, 0, "Save file as:", "Save", quit_diag, cancel_diag);
    if (run_name_dialog(outer)) {
        copy_cut(file_nm, fc.save_nm, FILE_NAME_SIZE);
        return;
    }
    keep_whole_name();
    set_extension(file_nm, default_ext);
    if (file_already_exists(file_nm)) return;
    if (write_objfile(file_nm) == 0) {
        undo_saved();
        // What a hand-over left unsaved is saved now.
        dos_remove(changes_file);
    }
}

void reset_winds()
{
    doc.display_enabled = 0;
    if (views.pxw1->cur_view == VIEW_CAMERA) setview(VIEW_PERSP);
    camera.cobj = nullptr;
    if (anim_flag) PlayButton();
    views.objw1.sel_line = 0;
    views.objw1.top_line = 0;
    views.objw1.show();
    views.pthw1.sel_line = 0;
    views.pthw1.top_line = 0;
    views.pthw1.show();
    set_obj();
    limit_last_frm();
    show_frame_nbr();
    views.frmwind.sel_line = 1;
    views.frmwind.top_line = 1;
    views.frmwind.show();
    go_to_frame(1);
    set_frame();
    doc.display_enabled = 1;
    set_path();
}

void clear_all()
{
    free_objects();
    reset_winds();
    select_object(nullptr);
    select_path(nullptr);
    select_attr(-1);
    views.pxw1->clrscr();
    check_main_controls();
    show_status();
    message(VELTO_TITLE);
}

void new_command()
{
    warn_unsaved();
    if (confirm_diag("Delete all?", "Yes", "No") == 1) {
        clear_all();
        undo_reset();
        snprintf(file_nm, sizeof file_nm, "%s", "UNTITLED");
        pov_in[0] = '\0';
    }
}
