#include "editor/shell/config_menu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/document/config.h"
#include "editor/command_ids.h"
#include "editor/views/grobj.h"
#include "editor/commands/keydialog.h"
#include "editor/shell/shell_state.h"
#include "ui/dialog.h"

// Adds an edit field at grid (x, y) on buf (max characters, any printable
// character) that keeps the case of its text when keep_case is set.
static void add_field(char *buf, const char *legal, int x, int y, int max, int keep_case)
{
    Edit_Field *ef = new Edit_Field(buf, legal, x, y, max, 0);
    if (keep_case) ef->upper_case = 0;
    diag->Add_Edit_Field(ef);
}

// Runs the framed dialog built on top of outer; when it is accepted,
// shell.new_data becomes the configuration and is saved.
static void run_command_dialog(Dialog *outer)
{
    int cancelled = framed_diag(nullptr);
    leave_diag(outer);
    if (cancelled) return;
    gdata = shell.new_data;
    write_globals();
}

void cmd_diag(const char *title, char *field, int size)
{
    int len = size == 1 ? 60 : 25;
    Dialog *outer =
        enter_diag(size == 1 ? new Dialog(30, 130, 31, 4, 8, 7) : new Dialog(80, 130, 18, 4, 8, 7));
    diag->Add_Static_Text(new Static_Text(title, 0, 0));
    add_field(field, "", 0, 1, len, 1);
    run_command_dialog(outer);
}

void usr_diag(const char *title, char *label, char *command)
{
    Dialog *outer = enter_diag(new Dialog(30, 130, 31, 4, 8, 7));
    diag->Add_Static_Text(new Static_Text(title, 0, 0));
    add_field(label, "", 0, 1, CFG_LABEL_SIZE - 1, 1);
    add_field(command, "", 8, 1, CFG_PATTERN_SIZE - 1, 1);
    run_command_dialog(outer);
}

void rndedit(gbl_render *preset, const char *title)
{
    // The dialog's working copy; its buttons need none of it.
    gbl_render new_rndr = *preset;
    char width[5], height[5];
    snprintf(width, sizeof width, "%d", new_rndr.resx);
    snprintf(height, sizeof height, "%d", new_rndr.resy);
    Dialog *outer = enter_diag(new Dialog(85, 110, 16, 7, 8, 7));
    diag->Add_Static_Text(new Static_Text(title, 1, 0));
    diag->Add_Static_Text(new Static_Text("width", 0, 1));
    add_field(width, "0123456789", 4, 1, 4, 1);
    diag->Add_Static_Text(new Static_Text("height", 0, 2));
    add_field(height, "0123456789", 4, 2, 4, 1);
    diag->Add_Static_Text(new Static_Text("raytracer arguments", 0, 3));
    add_field(new_rndr.rndargs, "", 0, 4, CFG_RNDARGS_SIZE - 1, 1);
    int cancelled = framed_diag(nullptr);
    leave_diag(outer);
    if (cancelled) return;
    new_rndr.resx = atoi(width);
    new_rndr.resy = atoi(height);
    *preset = new_rndr;
    write_globals();
    camera_set_view(&camera);
    obj_redraw();
}

void ToggleDebug()
{
    gdata.cmd_verify = !gdata.cmd_verify;
    write_globals();
}

// The working copy the Configure menu's dialogs edit, fresh from the
// configuration as it is.
static gbl_data &fresh_data()
{
    shell.new_data = gdata;
    return shell.new_data;
}

void set_preview1() { rndedit(&gdata.prev1, "preview1"); }
void set_preview2() { rndedit(&gdata.prev2, "preview2"); }
void set_final() { rndedit(&gdata.final, "final"); }
void set_images() { cmd_diag("Image filename", fresh_data().ifile, 2); }
void set_animation() { cmd_diag("Animation filename", fresh_data().afile, 2); }
void set_raytracer() { cmd_diag("Raytracer", fresh_data().raytracer, 1); }
void set_builder() { cmd_diag("Animation builder", fresh_data().builder, 1); }
void set_player() { cmd_diag("Animation player", fresh_data().player, 1); }
void set_viewer() { cmd_diag("Image viewer", fresh_data().viewer, 1); }
void set_text_editor() { cmd_diag("Text editor", fresh_data().editor, 1); }
void set_user1()
{
    gbl_data &d = fresh_data();
    usr_diag("User program 1", d.usr1def, d.usr1cmd);
}
void set_user2()
{
    gbl_data &d = fresh_data();
    usr_diag("User program 2", d.usr2def, d.usr2cmd);
}
void set_user3()
{
    gbl_data &d = fresh_data();
    usr_diag("User program 3", d.usr3def, d.usr3cmd);
}
