// The record of the editor's commands: the modes of the tools, the
// playback pace, the numbers of the next default names, where the input
// that runs a command points, and the hooks and counters of the tests.
// Beside each member: who changes it.
#ifndef EDITOR_COMMAND_STATE_H
#define EDITOR_COMMAND_STATE_H

#include "model/object.h"

struct editor_commands {
    // written by pathtools (the Drag, Size, Spin buttons); read by viewdrag
    int path_tool = -1; // 3 Drag, 4 Size, 5 Spin, -1 none
    // written by playback (SpeedButton); read by playback (TickFrame), tests
    long f_delay = 2; // least ticks per played frame, 0..20
    // The name field of the object and path dialogs: written by
    // objdialog.cpp, pathdialog.cpp; tests use it.
    char in_obj_nm[NAME_SIZE] = "";
    // Next default object and path numbers: written by objdialog.cpp and
    // pathdialog.cpp; tests use them.
    int obj_nbr = 1, pth_nbr = 1;
    // Where the input that runs a command points (the wheel's notches):
    // written by the input before it runs the command (host_hooks); read by
    // viewdrag (wheel_in, wheel_out).
    int pointer_x = 0, pointer_y = 0;
    // View redraws made by drags so far: written by viewdrag (track_drag)
    // only; read by tests.
    long drag_redraws = 0;
    // Test hook: when set, the next key the key dialog adds fails as if
    // memory ran out (cleared by keydialog, add_new_key).  Written by tests
    // only.
    int new_key_fail = 0;
};

extern editor_commands cmds;

#endif
