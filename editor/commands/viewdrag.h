// Mouse drags in the 3D view: orbit, zoom, eye distance and pan in the
// perspective view; pan and path editing in the flat views.  The camera
// view takes no drags.
#ifndef EDITOR_VIEWDRAG_H
#define EDITOR_VIEWDRAG_H

// 1 when the screen point lies inside the 3D view's client area.
int in_view(int x, int y);

// Limits of the perspective settings a drag can reach.
const float PERSP_ZOOM_MIN = 0.05f, PERSP_ZOOM_MAX = 100.0f;
const int PERSP_DIST_MIN = 150, PERSP_DIST_MAX = 10000;

// Follows a press at (mx, my) in the view until release (getkey hands it
// every poll of a held button, through the toolkit's host hooks): the view
// is redrawn once for every movement of the mouse and never while it is
// still, and the release recomputes and redraws the current frame.  Path
// changes of one drag are one undoable step.
void track_drag(int mx, int my);

// The wheel turned steps notches (up positive) with the pointer at
// (mx, my): in the front, right and top views each notch is a zoom step in
// (up) or out about the point under the pointer, as In and Out zoom about
// the view's middle; in the perspective view it changes the zoom by a
// quarter, as the Zoom tool does, within its limits.  Nothing outside the
// view's client area, nor in the camera view (which In and Out do not
// change either).
void wheel_view(int mx, int my, int steps);

// The wheel's notches as commands: one notch up (in) or down (out) at the
// pointer of the input that runs them (cmds.pointer_x, pointer_y).
void wheel_in();
void wheel_out();

#endif
