// The fixed screen layout of the editor: every window (a member of the
// views record, editor/views/views.h) is made once by initwindow and closed once
// by closewindow.
#ifndef EDITOR_LAYOUT_H
#define EDITOR_LAYOUT_H

#include "editor/views/views.h"
#include "platform/graphics.h"

// Makes every window of the layout in order, wires the lists to their
// providers and reactions, sets up the perspective view and builds the
// panel (make_main_controls); the shell then wires the commands of the
// lists and the timeline, puts the panel in its first state and shows it.
// 0 done; 1 when a window could not be made (ui_error says why).
int initwindow();
// Paints every window of the layout in the desktop grey.
void closewindow();

#endif
