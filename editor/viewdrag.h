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

// written by viewdrag (track_drag) only; read by tests
extern long drag_redraws; // view redraws made by drags so far

#endif
