// The editor's commands: every user action is one command, an id of
// editor/command_ids.h with its action and whether it can run now.  The
// keys and the menus' lines name commands in editor/shell/bindings.h, the
// panel's buttons carry their command's id (editor/views/panel.cpp);
// whatever input asks for a command, it runs through run_command.
#ifndef EDITOR_COMMAND_TABLE_H
#define EDITOR_COMMAND_TABLE_H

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

// The pull-down buttons: File, Object and Path of the project window,
// Render and Configure of the render window.  Each opens its menu
// (editor/shell/bindings.h) at the button and runs the chosen line's
// command; File then puts the title line back (unless a save failed) and
// the memory read-out.
void FileBtn();
void ObjectBtn();
void PathBtn();
void RenderBtn();
void ConfigBtn();

#endif
