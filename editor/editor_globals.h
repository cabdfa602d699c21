// The editor's own run state: what the panel, the view tools, playback and
// the file commands share.  The records of the loaded animation (object and
// path lists, frame range, current frame, template name) are the model's
// globals (model/globals.h); the windows are in editor/layout.h.
#ifndef EDITOR_EDITOR_GLOBALS_H
#define EDITOR_EDITOR_GLOBALS_H

#include "model/globals.h"
#include "model/writer.h" // file_nm, the project file name

class Control;

const char *const VELTO_TITLE = "VELTO Animator 1.4";
const int CMD_SIZE = 256;

extern unsigned display_enabled; // 0 suppresses all scene drawing
extern s_path *current_path;     // selected path, or null
extern int current_attr;         // selected attribute row, -1 none
extern int path_tool;            // 3 Drag, 4 Size, 5 Spin, -1 none
extern int current_cpts;         // selected control point, -1 none
extern char cmd[CMD_SIZE];       // command line handed to another program

extern long f_delay; // least ticks per played frame, 0..20

// Buttons the editor changes after the panel is built.
extern Control *PlayBtn, *SpeedBtn;
extern Control *XButton, *YButton, *ZButton;
extern Control *last_frm_ctl;

#endif
