// The editor as host of its toolkit: the hooks record the toolkit calls
// for playback, the status line, view drags and the scene drawing.
#ifndef EDITOR_HOST_HOOKS_H
#define EDITOR_HOST_HOOKS_H

// Fills ui_host (ui/hooks.h) with the editor's routines: TickFrame,
// clr_message, track_drag, object_draw_all, camera_safeframe, the view of
// the global camera, the wheel's commands, the programs beside the editor
// and the window's title between inputs, and run_command for the buttons.
// Run first thing at start-up; safe to run again.
void install_ui_hooks();

#endif
