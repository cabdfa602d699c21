// The editor's own run state: what the panel, the view tools, playback and
// the file commands share.  The records of the loaded animation (object and
// path lists, frame range, current frame, template name) are the model's
// globals (model/globals.h); the windows are in editor/layout.h.  Above each
// global: the files that write it, and who only reads it.
#ifndef EDITOR_EDITOR_GLOBALS_H
#define EDITOR_EDITOR_GLOBALS_H

#include "model/globals.h"
#include "model/writer.h" // file_nm, the project file name

class Control;

const char *const VELTO_TITLE = "VELTO Animator 1.4";
const int CMD_SIZE = 256;

// written by startup, undo, fileio (off while they rebuild); read by grobj
extern unsigned display_enabled; // 0 suppresses all scene drawing
// written by select_path (selection.cpp: the path list, pathdialog, undo, startup, fileio); others read it
extern s_path *current_path; // selected path, or null
// written by select_attr (selection.cpp: the attribute list, startup); read by tests
extern int current_attr; // selected attribute row, -1 none
// written by pathtools (the Drag, Size, Spin buttons); read by viewdrag
extern int path_tool; // 3 Drag, 4 Size, 5 Spin, -1 none
// written by pathtools, listprov (set_path), fileio; read by grobj
extern int current_cpts; // selected control point, -1 none
// written by tools, render (the render driver's line); read by tools (hand-over), tests
extern char cmd[CMD_SIZE]; // command line handed to another program

// written by playback (SpeedButton); read by playback (TickFrame), tests
extern long f_delay; // least ticks per played frame, 0..20

#endif
