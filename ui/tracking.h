// The routines getkey hands mouse presses and idle passes to.  They belong
// to later layers: track_controls and the registry ctls to the controls
// (ui/controls), track_swind to the list windows, track_drag to the
// editor's view tools, TickFrame to its playback and clr_message to its
// status line.  Test programs that link the toolkit without them provide
// stand-ins of their own.
#ifndef UI_TRACKING_H
#define UI_TRACKING_H

class Control;

extern Control *ctls[50];

// Follows a press that began at (mxdown, mydown) over the buttons of the
// null-terminated array, until release.
void track_controls(int mxdown, int mydown, Control **tctls);
// Follows a press in the 3D view until release.
void track_drag(int mx, int my);
// Follows a press in the list windows and the timeline until release.
void track_swind(int mx, int my);
// One playback step.
void TickFrame(void);
// Puts the title back on the message line.
void clr_message(void);

#endif
