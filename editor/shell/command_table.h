// The editor's commands: every user action is one command, an id of
// editor/command_ids.h with its action and whether it can run now.  The
// command table, the keyboard's bindings and the lines of the menus are
// in one place (command_table.cpp); the panel's buttons carry their
// command's id (editor/panel.cpp).  Whatever input asks for a command, it
// runs through run_command.
#ifndef EDITOR_COMMANDS_H
#define EDITOR_COMMANDS_H

#include "editor/shell/menus.h"

typedef void (*command_fn)();

// The action of the command id; null for none.
command_fn command_action(int id);
// 1 when the command id can run now: a command with a button of the main
// screen runs while its button is enabled and shown (ctl_msk), one without
// a button always.
int command_enabled(int id);
// Runs the command id when it can run now: 0 ran, 1 not (no such command,
// or not enabled).
int run_command(int id);

// The command of a key code as getkey returns it; CMD_NONE for a key the
// keyboard does not bind.
int key_command_id(int code);

// The lines of the pull-down menus, in their order on screen.
struct menu_table {
    const menu_line *lines;
    int count;
};
extern const menu_table file_menu, object_menu, path_menu, render_menu, configure_menu;

#endif
