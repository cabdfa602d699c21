// The editor's main loop: keys as getkey hands them out, each run as the
// command it is bound to (editor/shell/bindings.h).
#ifndef EDITOR_MAIN_LOOP_H
#define EDITOR_MAIN_LOOP_H

// Reads keys with getkey and acts on them until quit_flag is set; stops
// playback when the loop ends while it runs.
void CheckEvents();
typedef void (*key_fn)();
// The action of the command a key code is bound to, or null for a key the
// keyboard does not bind (key_command_id, editor/shell/bindings.h).
key_fn key_action(int code);
// Runs the command of one key code as getkey returns it; 0 when the key is
// bound, 1 when it is ignored.
int key_command(int code);

#endif
