// The fixed screen layout of the editor: every window is a program-lifetime
// global made once by initwindow and closed once by closewindow.
#ifndef EDITOR_LAYOUT_H
#define EDITOR_LAYOUT_H

#include "platform/graphics.h"

class xwindow;
class twindow;
class lwindow;
class fwindow;

extern xwindow main_wind;    // the 3D wireframe view
extern xwindow *pxw1;        // the view all editor code draws into
extern twindow cw1;          // "Project": File/Object/Path, the two lists
extern lwindow objw1, pthw1; // object list, path list
extern twindow prvw1;        // "Path Editor"
extern twindow rndw1;        // "Render"
extern twindow cw2;          // "View"
extern twindow kfw1;         // "Key": playback, attributes, timeline, key tools
extern lwindow atrw1;        // attribute list
extern fwindow frmwind;      // frame/key timeline
extern twindow tw1;          // message line
extern twindow outwind;      // free-memory read-out

// Makes every window of the layout in order, wires the lists to their
// providers, sets up the perspective view, builds and shows the panel,
// shows the memory read-out and the title, and draws the scene.
void initwindow();
// Paints every window of the layout in the desktop grey.
void closewindow();

#endif
