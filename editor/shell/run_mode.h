// How the editor runs the render driver and the tools: beside itself, as
// its children, with its window staying (the default), or by the
// hand-over, which leaves the editor for the driver or the swap runner and
// comes back with "velto /s".  The switch is kept in velto.cfg and set in
// the Configure menu; the environment variable VELTO_HANDOVER, when set,
// decides instead (any value but empty or "0" is the hand-over).
#ifndef EDITOR_RUN_MODE_H
#define EDITOR_RUN_MODE_H

// 1 when the editor hands over, 0 when it runs programs beside itself.
int handover_mode();
// 1 while VELTO_HANDOVER decides the mode (the Configure menu's switch is
// then kept for later runs only).
int handover_from_environment();
// The Configure menu's switch: flips the hand-over setting of velto.cfg
// and saves it; says on the message line when VELTO_HANDOVER decides.
void ToggleHandover();

// The environment a program run beside the editor does not get (a
// replay or a recording belongs to this editor process); null-ended.
extern const char *const editor_own_environment[];

#endif
