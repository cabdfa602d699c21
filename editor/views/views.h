// The record of the editor's views: the windows of the fixed screen layout
// (made once by initwindow and closed once by closewindow, layout.h), the
// control points of the selected path as the scene drawing last drew them,
// and the state of the message line.  Beside each member: who changes it.
#ifndef EDITOR_VIEWS_H
#define EDITOR_VIEWS_H

#include "editor/views/timeline.h"
#include "ui/lwindow.h"
#include "ui/window.h"
#include "ui/xwindow.h"

const int CPTS_SIZE = 12;

struct editor_views {
    // The 3D wireframe view: changed only through pxw1; grobj reads its size.
    xwindow main_wind;
    // &main_wind, set by layout only; its view state changed by the view
    // commands, viewdrag, fileio_swap.
    xwindow *pxw1 = &main_wind;
    // The panel's windows: panel.cpp puts the buttons in them.
    twindow cw1; // "Project": File/Object/Path, the two lists
    // Object list, path list: selection moved by startup, undo, objdialog,
    // pathdialog, fileio_swap.
    lwindow objw1, pthw1;
    twindow prvw1; // "Path Editor"
    twindow rndw1; // "Render"
    twindow cw2;   // "View"
    twindow kfw1;  // "Key": playback, attributes, timeline, key tools
    // Attribute list: reset by listprov (set_obj); redrawn by ftools,
    // keydialog; the timeline reads it.
    lwindow atrw1;
    // Frame/key timeline: hits by timeline, ftools; reset by startup,
    // lastframe, undo.
    fwindow frmwind;
    twindow tw1;     // message line: written by status (message)
    twindow outwind; // free-memory read-out: written by status (show_status)

    // Control points of the selected path as drawn: written by grobj
    // (draw_paths, draw_path_ctls); read by pathtools.
    point2D cpts[CPTS_SIZE];
    int cpnp = 0; // valid entries of cpts
    // 1 while the message line shows what show_progress_line drew; any
    // other message ends it.  Written by status; read by render_job.
    int message_shows_progress = 0;
    // Shows the progress of a program running beside the editor where the
    // message line's title would go, and returns 1; 0 when none runs (the
    // title shows).  Set by the shell at start-up (a render beside the
    // editor); called by clr_message.
    int (*title_stand_in)() = nullptr;
    // Update, then draw: while a command runs (update_depth > 0, begun and
    // ended by the command table's run_command, and around the command-line
    // step and a reload after a tool), obj_redraw and set_frame only mark
    // the scene (scene_marked) and the end draws it once.  Written by grobj.
    int update_depth = 0;
    int scene_marked = 0;
    // Times the scene was cleared and drawn: written by grobj; read by
    // tests.
    long scene_draws = 0;
};

extern editor_views views;

#endif
