/*
 * Asks for two names in a dialog, checks them and builds a command line in shell.cmd, which
 * ChainProgram then runs.
 */
#include "editor/shell/import_menu.h"

#include <cstdio>
#include <cstring>

#include "editor/commands/keydialog.h"
#include "editor/shell/macros.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/tools.h"
#include "ui/dialog.h"

void import_scene()
{
    // Kept from one import to the next.
    static char scene[61] = "";
    static char where[61] = "";
    Dialog *outer = enter_diag(new Dialog(30, 120, 31, 6, 8, 7));
    diag->Add_Static_Text(new Static_Text("Import a POV-Ray scene: scene file", 0, 0));
    Edit_Field *f = new Edit_Field(scene, "", 0, 1, 60, 0);
    f->upper_case = 0;
    diag->Add_Edit_Field(f);
    diag->Add_Static_Text(new Static_Text("new project directory", 0, 2));
    f = new Edit_Field(where, "", 0, 3, 60, 0);
    f->upper_case = 0;
    diag->Add_Edit_Field(f);
    int cancelled = framed_diag(nullptr);
    // Done before the cancel test, so that each way out has handed outer back.
    leave_diag(outer);
    if (cancelled) return;
    if (!scene[0] || !where[0]) {
        tool_message("!Give the scene file and the new project directory");
        return;
    }
    // A command line is split at blanks and '%' starts a macro.
    if (strpbrk(scene, " \t%") || strpbrk(where, " \t%")) {
        tool_message("!A name with a blank or '%': run velto-import in a terminal");
        return;
    }
    // Two names of 60 characters make 22 + 60 + 1 + 60 = 143 characters plus the NUL; snprintf
    // cuts what CMD_SIZE cannot hold.
    snprintf(shell.cmd, CMD_SIZE, "velto-import --editor %s %s", scene, where);
    ChainProgram(0);
}
