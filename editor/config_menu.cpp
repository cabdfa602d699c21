#include "editor/config_menu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/config.h"
#include "editor/control_ids.h"
#include "editor/grobj.h"
#include "editor/keydialog.h"
#include "ui/controls.h"
#include "ui/dialog.h"

gbl_data new_data;
gbl_render new_rndr;

int run_framed_diag() { return framed_diag(nullptr); }

// Adds an edit field at grid (x, y) on buf (max characters, any printable
// character) that keeps the case of its text when keep_case is set.
static void add_field(char *buf, const char *legal, int x, int y, int max, int keep_case)
{
    Edit_Field *ef = new Edit_Field(buf, legal, x, y, max, 0);
    if (keep_case) ef->upper_case = 0;
    diag->Add_Edit_Field(ef);
}

void cmd_diag(const char *title, char *field, int size)
{
    int len = size == 1 ? 60 : 25;
    diag = size == 1 ? new Dialog(30, 130, 31, 4, 8, 7) : new Dialog(80, 130, 18, 4, 8, 7);
    diag->Add_Static_Text(new Static_Text(title, 0, 0));
    add_field(field, "", 0, 1, len, 1);
    if (framed_diag(nullptr) == 0) {
        gdata = new_data;
        write_globals();
    }
}

void usr_diag(const char *title, char *label, char *command)
{
    diag = new Dialog(30, 130, 31, 4, 8, 7);
    diag->Add_Static_Text(new Static_Text(title, 0, 0));
    add_field(label, "", 0, 1, CFG_LABEL_SIZE - 1, 1);
    add_field(command, "", 8, 1, CFG_PATTERN_SIZE - 1, 1);
    if (framed_diag(nullptr) == 0) {
        gdata = new_data;
        write_globals();
    }
}

void rndedit(gbl_render *preset, const char *title)
{
    new_rndr = *preset;
    static char width[5], height[5];
    snprintf(width, sizeof width, "%d", new_rndr.resx);
    snprintf(height, sizeof height, "%d", new_rndr.resy);
    diag = new Dialog(85, 110, 16, 7, 8, 7);
    diag->Add_Static_Text(new Static_Text(title, 1, 0));
    diag->Add_Static_Text(new Static_Text("width", 0, 1));
    add_field(width, "0123456789", 4, 1, 4, 1);
    diag->Add_Static_Text(new Static_Text("height", 0, 2));
    add_field(height, "0123456789", 4, 2, 4, 1);
    diag->Add_Static_Text(new Static_Text("raytracer arguments", 0, 3));
    add_field(new_rndr.rndargs, "", 0, 4, CFG_RNDARGS_SIZE - 1, 1);
    if (framed_diag(nullptr) != 0) return;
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

void ConfigBtn()
{
    new_data = gdata;
    Control *btn = control_by_id(CTL_CONFIGURE);
    if (!btn) return;
    char text[320];
    snprintf(text, sizeof text,
             " Preview 1 \r Preview 2 \r Final \r Verify is %s"
             " Images \r Animation \r"
             " Raytracer \r Builder \r Player \r Image viewer \r Text editor \r"
             " User 1      \r User 2       \r User 3       \r",
             gdata.cmd_verify ? "ON \r" : "OFF \r");
    int choice;
    {
        PickList pl(btn->x1, btn->y1, text, nullptr, 0);
        choice = pl.TrackList();
    }
    switch (choice) {
    case 1:
        rndedit(&gdata.prev1, "preview1");
        break;
    case 2:
        rndedit(&gdata.prev2, "preview2");
        break;
    case 3:
        rndedit(&gdata.final, "final");
        break;
    case 4:
        ToggleDebug();
        break;
    case 5:
        cmd_diag("Image filename", new_data.ifile, 2);
        break;
    case 6:
        cmd_diag("Animation filename", new_data.afile, 2);
        break;
    case 7:
        cmd_diag("Raytracer", new_data.raytracer, 1);
        break;
    case 8:
        cmd_diag("Animation builder", new_data.builder, 1);
        break;
    case 9:
        cmd_diag("Animation player", new_data.player, 1);
        break;
    case 10:
        cmd_diag("Image viewer", new_data.viewer, 1);
        break;
    case 11:
        cmd_diag("Text editor", new_data.editor, 1);
        break;
    case 12:
        usr_diag("User program 1", new_data.usr1def, new_data.usr1cmd);
        break;
    case 13:
        usr_diag("User program 2", new_data.usr2def, new_data.usr2cmd);
        break;
    case 14:
        usr_diag("User program 3", new_data.usr3def, new_data.usr3cmd);
        break;
    default:
        break;
    }
}
