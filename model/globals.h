// The global state of one loaded animation, shared by the reader, the
// writer, the motion code and the programs.
#ifndef MODEL_GLOBALS_H
#define MODEL_GLOBALS_H

#include <cstdio>

#include "model/attrib.h"
#include "model/camera.h"
#include "model/config.h"
#include "model/object.h"
#include "model/path.h"

const int LINE_SIZE = 256;     // reader and template line buffers
const int FILE_NAME_SIZE = 80; // file names: 79 characters
const int POV_NAME_SIZE = 50;  // pov_in, src_out, pov_out: 49 characters
const int POV_CMD_SIZE = 256;  // pov_cmd: 255 characters
const int MSG_SIZE = 100;

extern s_object *start_object;
extern s_path *start_path;
extern s_object *current_object; // the object insert_key adds to

extern int strt_frm, stop_frm, last_frm, step_frm; // 1, 30, 30, 1
extern int iwidth, iheight;
extern char pov_in[POV_NAME_SIZE];  // scene template name
extern char src_out[POV_NAME_SIZE]; // output name ("output" line)
extern char pov_out[POV_NAME_SIZE]; // image pattern, "$$$%f%.TGA" on every load
extern char pov_cmd[POV_CMD_SIZE];  // raytracer command line template

extern int g_cur_frame;
extern int g_line_nbr;   // last line read, for messages
extern int g_err_flg;    // generator: set by every error report
extern int hi_word;      // valid entries of attribs
extern int g_commas;     // 1: vectors written with commas
extern int g_case_keep;  // 1: command, input, output and template keep their case
extern int g_slash_keep; // 1: only "//" starts a comment in the animation file
extern attrib attribs[MAX_ATTRIBS];

extern Camera camera;
extern int camview;              // 1 while the camera view is computed
extern s_object *initial_object; // first object of the link chain being computed
extern float g_ease_factor;      // 1.3
extern gbl_data gdata;

extern const char *syntax_file; // "velto.syn"

#endif
