// The editor's main loop and its keyboard table.
#ifndef EDITOR_KEYTABLE_H
#define EDITOR_KEYTABLE_H

// Reads keys with getkey and acts on them until quit_flag is set; stops
// playback when the loop ends while it runs.
void CheckEvents();
typedef void (*key_fn)();
// The action of the command a key code is bound to, or null for a key the
// keyboard does not bind (key_command_id, editor/shell/command_table.h).
key_fn key_action(int code);
// Runs the command of one key code as getkey returns it; 0 when the key is
// bound, 1 when it is ignored.
int key_command(int code);
// "Exit program?": quit_flag becomes 1 for Yes.  With unsaved changes the
// question has a third button, "Save", which saves first and quits once
// the project is saved.
void quitmain();
// Leaves the editor for the help viewer.
void showhelp();
// Esc: stops a render that runs beside the editor, else quitmain.
void escape_key();

#endif
