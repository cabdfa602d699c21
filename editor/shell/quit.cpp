#include "editor/shell/quit.h"

#include <cstdio>

#include "editor/commands/fileio.h"
#include "editor/document/undo.h"
#include "editor/shell/render_job.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"

void escape_key()
{
    // Esc ends a render that runs beside the editor, else it quits.
    if (render_running())
        StopRender();
    else
        quitmain();
}

void quitmain()
{
    warn_unsaved();
    // A render beside the editor ends with it (stopped as by Stop).
    const char *question = render_running() ? "Stop the render and exit?" : "Exit program?";
    if (!project_changed()) {
        quit_flag = confirm_diag(question, "Yes", "No");
    } else {
        // With unsaved changes the question offers to save them first; the
        // editor ends only once they are saved (a cancelled or failed save
        // keeps it running).
        char text[80];
        snprintf(text, sizeof text, "%s The changes are not saved.", question);
        int answer = ask3_diag(text, "Yes", "Save", "No");
        if (answer == 1) {
            save_objs();
            answer = project_changed() ? -1 : 0;
        }
        quit_flag = answer == 0;
    }
    if (quit_flag) stop_render_and_wait();
}
