// The fixed screen layout of the editor: every window is a program-lifetime
// global made once by initwindow and closed once by closewindow (layout.cpp);
// beside each, who else changes its state.
#ifndef EDITOR_LAYOUT_H
#define EDITOR_LAYOUT_H

#include "platform/graphics.h"

class xwindow;
class twindow;
class lwindow;
class fwindow;

// The 3D wireframe view: changed only through pxw1; grobj reads its size.
extern xwindow main_wind;
// set by layout only (&main_wind); its view state changed by panel, viewdrag, fileio_swap
extern xwindow *pxw1; // the view all editor code draws into
// The panel's windows: panel.cpp puts the buttons in them.
extern twindow cw1;   // "Project": File/Object/Path, the two lists
extern twindow prvw1; // "Path Editor"
extern twindow rndw1; // "Render"
extern twindow cw2;   // "View"
extern twindow kfw1;  // "Key": playback, attributes, timeline, key tools
// Object list, path list: selection moved by startup, undo, objdialog, pathdialog, fileio_swap
extern lwindow objw1, pthw1;
// Attribute list: reset by listprov (set_obj); redrawn by ftools, keydialog; timeline reads it
extern lwindow atrw1;
// Frame/key timeline: hits by timeline, ftools; reset by startup, lastframe, undo
extern fwindow frmwind;
extern twindow tw1;     // message line: written by status (message); fileio_write reads its width
extern twindow outwind; // free-memory read-out: written by status (show_status)

// Makes every window of the layout in order, wires the lists to their
// providers, sets up the perspective view, builds and shows the panel,
// shows the memory read-out and the title, and draws the scene.
void initwindow();
// Paints every window of the layout in the desktop grey.
void closewindow();

#endif
