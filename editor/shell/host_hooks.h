// The editor as host of its toolkit and of its own lower layers: the hooks
// the toolkit calls for playback, the status line, view drags and the scene
// drawing, and those through which the document and the views tell the
// screen what only the shell knows how to show.
#ifndef EDITOR_HOST_HOOKS_H
#define EDITOR_HOST_HOOKS_H

// Fills ui_host (ui/hooks.h) with the editor's routines: TickFrame,
// clr_message, track_drag, object_draw_all, camera_safeframe, the view of
// the global camera, the wheel's commands, the programs beside the editor
// and the window's title between inputs, and run_command for the buttons;
// and doc.changed_hook (clr_message) and views.title_stand_in (a render's
// progress).  Run first thing at start-up; safe to run again.
void install_ui_hooks();

#endif
