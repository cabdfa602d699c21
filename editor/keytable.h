// The editor's main loop and its keyboard table.
#ifndef EDITOR_KEYTABLE_H
#define EDITOR_KEYTABLE_H

// Reads keys with getkey and acts on them until quit_flag is set; stops
// playback when the loop ends while it runs.
void CheckEvents();
typedef void (*key_fn)();
// The action of a key code in the table, or null for a key not in it.
key_fn key_action(int code);
// Acts on one key code as getkey returns it; 0 when the key is in the
// table, 1 when it is ignored.
int key_command(int code);
// "Exit program?": quit_flag becomes 1 for Yes.  With unsaved changes the
// question has a third button, "Save", which saves first and quits once
// the project is saved.
void quitmain();
// Leaves the editor for the help viewer.
void showhelp();

#endif
