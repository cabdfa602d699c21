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

// written by lists.cpp, zef3.cpp and editor/ (startup, fileio, undo, objdialog); read by all
extern s_object *start_object;
// written by lists.cpp and editor/ (startup, fileio, undo, pathdialog); read by writer, editor/
extern s_path *start_path;
// written by lists.cpp and the editor's select_object (editor/document/selection.cpp); read by
// editor/
extern s_object *current_object; // the object insert_key adds to

// written by reader.cpp, zef3.cpp and editor/ (fileio, render); read by writer.cpp, zef3, editor/
extern int strt_frm, stop_frm, step_frm; // 1, 30, 1
// written by reader.cpp and the editor's set_last_frm (editor/document/frame.cpp); read by
// writer.cpp
extern int last_frm; // 30
// written by reader.cpp and editor/ (fileio, render); read by writer.cpp and zef3's template
extern int iwidth, iheight;
// the four: written by reader.cpp, zef3.cpp and editor/ (fileio, render); read by writer, zef3
extern char pov_in[POV_NAME_SIZE];  // scene template name
extern char src_out[POV_NAME_SIZE]; // output name ("output" line)
extern char pov_out[POV_NAME_SIZE]; // image pattern, "$$$%f%.TGA" on every load
extern char pov_cmd[POV_CMD_SIZE];  // raytracer command line template

// written by the editor's set_cur_frame (editor/document/frame.cpp); read by editor/ only: motion
// and the generator evaluate the frame of the motion_context they are given
extern int g_cur_frame; // the editor's current frame
// written by reader.cpp (and reset by zef3.cpp); read by report.cpp
extern int g_line_nbr; // last line read, for messages
// written by report.cpp and generator/anim_error.cpp (anim_err_msg), reset by zef3.cpp; read by
// generator/frame.cpp
extern int g_err_flg; // generator: set by every error report
// the four: written by reader.cpp (load_syntax); read by it, zef3's template and editor/
extern int hi_word;      // valid entries of attribs
extern int g_commas;     // 1: vectors written with commas
extern int g_case_keep;  // 1: command, input, output and template keep their case
extern int g_slash_keep; // 1: only "//" starts a comment in the animation file
// written by reader.cpp (load_syntax), writer.cpp and editor/ (keydialog, listprov); read by all
extern attrib attribs[MAX_ATTRIBS];

// written by lists.cpp and editor/ (startup, fileio, undo, objdialog, ...); read by motion, editor/
extern Camera camera;
// written by editor/ (config, config_menu, render); read by the editor's tools, macros and views
extern gbl_data gdata;

// set only by tests and benchmarks; read by reader.cpp (load_syntax)
extern const char *syntax_file; // "velto.syn"

#endif
