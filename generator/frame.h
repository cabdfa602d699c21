// One frame run of the generator: the template expanded into the
// per-frame scene file, and the batch file with the raytracer command.
#ifndef GENERATOR_FRAME_H
#define GENERATOR_FRAME_H

#include <cstdio>

const int CMD_SIZE = 300; // the expanded raytracer command
const int TMP_NAME_SIZE = 100;

// written by write_frame (frame.cpp); read by zef3.cpp for its exit status
extern int g_write_err; // 1 once an output file failed to be written

// Sets tmp_nm to the scene's name with the extension of the template name
// pov_in, lower-cased, and bat_nm to the batch file's
// (platform/render_files.h).
void make_tmp_name();

// The names of frame `frame` in a run over a range: the scene's and the
// batch file's with the frame's number (range_scene_name with the
// template's extension, lower-cased, and range_batch_name).
void make_frame_names(int frame);

// Builds the raytracer command of frame `frame` from pov_cmd into cmd
// (CMD_SIZE bytes): the first "%f%" becomes the frame's number
// (frame_number), the first "%n%" src_out, both matched in either case.
// 0 done; 1 when pov_cmd is empty or blank, or the result does not fit
// (reported, cmd cut).
int build_command(char *cmd, int frame);

// Expands the template pov_in at frame `frame` into tmp_nm and, when no
// error has been reported (g_err_flg), writes the command to bat_nm.  Both files are
// written whole or not at all (out_file.h).  0 when the batch file was
// written, 1 otherwise; when an output file could not be created or
// written, an existing batch file is removed too, and a failed write
// also sets g_write_err.
int do_frame(int frame);

// The frames first, first + step, ... up to last, each with do_frame under
// its own names (make_frame_names).  Stops at the first frame that writes
// no batch file: that frame's scene file is removed too, and no later
// frame is run.  0 when every frame was written, 1 otherwise.
int do_range(long long first, long long last, long long step);

#endif
