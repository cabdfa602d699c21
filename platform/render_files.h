// The files of a render that the programs hand each other under fixed
// names: the render copy of the animation that the editor writes, the
// scene and the batch file that the frame generator writes from it for
// each frame, the lock that a render of the project holds and the message
// back to the editor.  The generator writes these names, the render
// driver finds, runs and moves the files by them, and the editor, the
// importer and the swap runner name them; each program spells them only
// through this header.  The scripts beside the programs (zefd-farm,
// velto-build) are written in sh and spell the same names themselves.
//
// A batch file holds the frame's one raytracer command line;
// read_batch_line is the one reading of it.
#ifndef PLATFORM_RENDER_FILES_H
#define PLATFORM_RENDER_FILES_H

// The render copy: the animation as the editor hands it to a render.
extern const char *const render_copy_name; // "$RENDER.ZEF"

// A frame's scene: scene_base and the template's extension
// ("tmp_rndr.pov"); in a run over a range the frame's number stands
// between them ("tmp_rndr0007.pov").  The animation file's output line
// names it, for a command's "%n%".
extern const char *const scene_base; // "tmp_rndr"

// A frame's batch file; in a run over a range batch_base, the frame's
// number and batch_ext ("$TMP_BAT0007.BAT").
extern const char *const batch_name; // "$TMP_BAT.BAT"
extern const char *const batch_base; // "$TMP_BAT"
extern const char *const batch_ext;  // ".BAT"

// The lock that a render of the project holds in the project directory.
extern const char *const render_lock_name; // ".zefd_lock"

// The one line that a render or a tool which failed leaves for the editor.
extern const char *const handback_name; // "$velto.msg"

// The start of each line of the render driver's own in its output and its
// log ("ZEFD: frame 7 done (3 of 30), ..."), which tells them from the
// lines of the programs it runs: the driver's reporter writes it, the
// editor reads the progress lines by it.
extern const char *const zefd_line_prefix; // "ZEFD: "

// The frame number in the names of a frame's files, in a raytracer
// command's "%f%" and in the images named after it: at least frame_digits
// digits, with leading zeros ("0007").
const int frame_digits = 4;

// Writes `frame` as the names give it ("0007") into `dst` (capacity
// `size`).  Returns 0, or 1 when it was cut.
int frame_number(char *dst, int size, int frame);

// The name of the scene of one frame with the template's extension `ext`
// (".pov" gives "tmp_rndr.pov"), and of frame `frame` in a run over a
// range ("tmp_rndr0007.pov"), into `dst` (capacity `size`).  Return 0, or
// 1 when the name was cut.
int scene_name(char *dst, int size, const char *ext);
int range_scene_name(char *dst, int size, int frame, const char *ext);

// The name of the batch file of frame `frame` in a run over a range
// ("$TMP_BAT0007.BAT") into `dst` (capacity `size`); 0, or 1 when cut.
int range_batch_name(char *dst, int size, int frame);

// 1 when the file name `name` is one of the generator's scenes (it starts
// with scene_base, letters compared without case), else 0.
int is_scene_file(const char *name);

// 1 when `name` is one of the generator's batch files (it starts with
// batch_base, letters compared without case), else 0.
int is_batch_file(const char *name);

// Reads the batch file `path` (found whatever the case of its letters):
// its one command line, without the blanks around it, into `line`
// (capacity `size`).  Returns 0 when the file holds exactly one non-empty
// line and it fits; 1 otherwise (no file, no line, several, or one too
// long), and `line` then holds no command to use.
int read_batch_line(const char *path, char *line, int size);

#endif
