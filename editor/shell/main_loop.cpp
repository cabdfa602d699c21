#include "editor/shell/main_loop.h"

#include <cstdio>

#include "editor/command_ids.h"
#include "editor/shell/command_table.h"
#include "editor/shell/fatal.h"
#include "editor/commands/fileio.h"
#include "editor/commands/playback.h"
#include "editor/shell/render_job.h"
#include "editor/shell/tools.h"
#include "editor/document/undo.h"
#include "platform/screen.h"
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

key_fn key_action(int code) { return command_action(key_command_id(code)); }

int key_command(int code)
{
    int id = key_command_id(code);
    if (id == CMD_NONE) return 1;
    run_command(id);
    return 0;
}

// A quit request of the screen (the window's close button, a termination
// signal) is answered like the Quit command; when no input can come any
// more (a replay ran out) the editor quits without asking.
static void screen_quit_request()
{
    if (quit_forced()) {
        quit_flag = 1;
        return;
    }
    clear_quit_request();
    quitmain();
}

void CheckEvents()
{
    while (!quit_flag) {
        // What the last command drew may have met an error the editor
        // cannot go on from.
        fatal_if_failed();
        int code = getkey();
        if (quit_flag) break;
        // Keys typed before a quit request are handed out first; getkey
        // gives 0 once only the request is left.
        if (code != 0)
            key_command(code);
        else if (quit_requested())
            screen_quit_request();
    }
    if (anim_flag) PlayButton();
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

// Leaves the editor for the help viewer; the editor comes back with "/s".
void showhelp() { help_program(); }
