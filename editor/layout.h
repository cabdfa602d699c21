// The fixed screen layout of the editor: every window (a member of the
// views record, editor/views.h) is made once by initwindow and closed once
// by closewindow.
#ifndef EDITOR_LAYOUT_H
#define EDITOR_LAYOUT_H

#include "editor/views.h"
#include "platform/graphics.h"

// Makes every window of the layout in order, wires the lists to their
// providers, sets up the perspective view, builds and shows the panel,
// shows the memory read-out and the title, and draws the scene.
void initwindow();
// Paints every window of the layout in the desktop grey.
void closewindow();

#endif
