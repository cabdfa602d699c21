#include "editor/shell/main_loop.h"

#include <cstdio>

#include "editor/command_ids.h"
#include "editor/commands/playback.h"
#include "editor/shell/bindings.h"
#include "editor/shell/command_table.h"
#include "editor/shell/fatal.h"
#include "editor/shell/quit.h"
#include "platform/screen.h"
#include "ui/mousefnc.h"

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
