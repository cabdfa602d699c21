/*
 * Runs the Configure menu and the dialogs behind it. ConfigBtn first copies gdata to new_data,
 * then opens the dialog of the chosen line. Command and user-program dialogs edit new_data, and
 * run_command_dialog copies it back whole when accepted. Render presets and the Verify switch
 * change gdata directly instead. Each of these changes ends with write_globals.
 */
#include "editor/config_menu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/config.h"
#include "editor/control_ids.h"
#include "editor/grobj.h"
#include "editor/keydialog.h"
#include "editor/panel_menu.h"
#include "editor/run_mode.h"
#include "ui/dialog.h"

// Shared by the dialogs that finish in run_command_dialog. A cancelled edit may leave changed text
// here, which the next ConfigBtn overwrites from gdata.
gbl_data new_data;

// Adds an edit field at grid (x, y) on buf (max characters, any printable
// character) that keeps the case of its text when keep_case is set.
static void add_field(char *buf, const char *legal, int x, int y, int max, int keep_case)
{
    // The field goes into diag, so the new dialog has to be entered with enter_diag first. max
    // leaves out the terminator, which is why callers with a sized buffer pass its size less one.
    Edit_Field *ef = new Edit_Field(buf, legal, x, y, max, 0);
    if (keep_case) ef->upper_case = 0;
    diag->Add_Edit_Field(ef);
}

// Runs the framed dialog built on top of outer; when it is accepted,
// new_data becomes the configuration and is saved.
static void run_command_dialog(Dialog *outer)
{
    // A nonzero result means cancelled. leave_diag comes before that test so that outer is put
    // back on both ways out.
    int cancelled = framed_diag(nullptr);
    leave_diag(outer);
    if (cancelled) return;
    // The whole structure is replaced, not just the edited field. new_data must therefore have
    // been filled from gdata beforehand, or old values would overwrite settings the dialog never
    // showed.
    gdata = new_data;
    write_globals();
}

void cmd_diag(const char *title, char *field, int size)
{
    // Size 1 gives 60 characters and the wide dialog; any other size gives 25 and the narrow one.
    int len = size == 1 ? 60 : 25;
    Dialog *outer =
        enter_diag(size == 1 ? new Dialog(30, 130, 31, 4, 8, 7) : new Dialog(80, 130, 18, 4, 8, 7));
    diag->Add_Static_Text(new Static_Text(title, 0, 0));
    add_field(field, "", 0, 1, len, 1);
    run_command_dialog(outer);
}

void usr_diag(const char *title, char *label, char *command)
{
    // Label and command share one dialog, so one acceptance stores both and a cancel drops both.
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
    // Four digits and the terminator, matching the limit of 4 on the fields below. With only
    // digits allowed, entries run from 0 to 9999.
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
    // Up to here only local copies have changed, so a cancel leaves the preset as it was.
    if (cancelled) return;
    new_rndr.resx = atoi(width);
    new_rndr.resy = atoi(height);
    *preset = new_rndr;
    // Saves after the preset is stored. ConfigBtn passes presets that lie inside gdata, so the
    // edit is already part of the configuration.
    write_globals();
    // The camera view is set up again once the new size is in place, and the redraw follows so
    // that it shows the result.
    camera_set_view(&camera);
    obj_redraw();
}

void ToggleDebug()
{
    // Works on gdata itself, so new_data still has the old value until ConfigBtn copies gdata
    // again.
    gdata.cmd_verify = !gdata.cmd_verify;
    write_globals();
}

// The lines of the Configure menu, in their order on it.
enum config_item {
    CONFIG_PREVIEW1,
    CONFIG_PREVIEW2,
    CONFIG_FINAL,
    CONFIG_VERIFY,
    CONFIG_IMAGES,
    CONFIG_ANIMATION,
    CONFIG_RAYTRACER,
    CONFIG_BUILDER,
    CONFIG_PLAYER,
    CONFIG_VIEWER,
    CONFIG_EDITOR,
    CONFIG_USER1,
    CONFIG_USER2,
    CONFIG_USER3,
    CONFIG_HANDOVER,
    // Counts the lines above, 15 in all, and sizes the caption table. A new item goes before it,
    // with its caption at the same position in ConfigBtn; otherwise a line would open the wrong
    // dialog.
    CONFIG_ITEMS
};

void ConfigBtn()
{
    // Has to come before any dialog opens, because accepting one writes all of new_data back.
    new_data = gdata;
    // The user lines keep the padding they have always been shown with.
    const char *const captions[CONFIG_ITEMS] = {"Preview 1",
                                                "Preview 2",
                                                "Final",
                                                gdata.cmd_verify ? "Verify is ON" : "Verify is OFF",
                                                "Images",
                                                "Animation",
                                                "Raytracer",
                                                "Builder",
                                                "Player",
                                                "Image viewer",
                                                "Text editor",
                                                "User 1     ",
                                                "User 2      ",
                                                "User 3      ",
                                                handover_mode() ? "Hand-over is ON"
                                                                : "Hand-over is OFF"};
    // The result is matched against the item numbers, which are also the caption positions:
    // picking the fourth line, "Verify is ON" or "Verify is OFF", gives 3 and runs ToggleDebug.
    switch (panel_menu(CTL_CONFIGURE, captions, CONFIG_ITEMS)) {
    case CONFIG_PREVIEW1:
        // Gets the preset in gdata, not the one in new_data, since rndedit keeps its own working
        // copy.
        rndedit(&gdata.prev1, "preview1");
        break;
    case CONFIG_PREVIEW2:
        rndedit(&gdata.prev2, "preview2");
        break;
    case CONFIG_FINAL:
        rndedit(&gdata.final, "final");
        break;
    case CONFIG_VERIFY:
        ToggleDebug();
        break;
    case CONFIG_IMAGES:
        cmd_diag("Image filename", new_data.ifile, 2);
        break;
    case CONFIG_ANIMATION:
        cmd_diag("Animation filename", new_data.afile, 2);
        break;
    case CONFIG_RAYTRACER:
        cmd_diag("Raytracer", new_data.raytracer, 1);
        break;
    case CONFIG_BUILDER:
        cmd_diag("Animation builder", new_data.builder, 1);
        break;
    case CONFIG_PLAYER:
        cmd_diag("Animation player", new_data.player, 1);
        break;
    case CONFIG_VIEWER:
        cmd_diag("Image viewer", new_data.viewer, 1);
        break;
    case CONFIG_EDITOR:
        cmd_diag("Text editor", new_data.editor, 1);
        break;
    case CONFIG_USER1:
        usr_diag("User program 1", new_data.usr1def, new_data.usr1cmd);
        break;
    case CONFIG_USER2:
        usr_diag("User program 2", new_data.usr2def, new_data.usr2cmd);
        break;
    case CONFIG_USER3:
        usr_diag("User program 3", new_data.usr3def, new_data.usr3cmd);
        break;
    case CONFIG_HANDOVER:
        ToggleHandover();
        break;
    // A result that is no item number changes nothing.
    default:
        break;
    }
}
