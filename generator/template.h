// Expansion of scene template lines: the macros %f% %w% %h% and the
// markers %object attribute% replaced by the values of the frame being
// written, the frame of the motion context each expansion is given.
#ifndef GENERATOR_TEMPLATE_H
#define GENERATOR_TEMPLATE_H

#include <cstdio>

#include "model/globals.h"

class motion_context;

const double RAD_TO_DEG = 57.29578;

// written by frame.cpp (open_template, close_template); read by read_pov (template.cpp)
extern FILE *pov_file; // the scene template being read
// written by read_pov (template.cpp) and reset by frame.cpp; read by the template's reports
extern int pov_line; // number of the piece of the template in buf (a long line counts once a piece)
// written by read_pov and process_input (template.cpp); read by frame.cpp, which writes it out
extern char buf[LINE_SIZE]; // the template line being expanded

// 1 while buf holds a piece of a template line longer than 254
// characters whose rest follows: the piece is written without a line end,
// so that the line reaches the scene whole.  Written by read_pov.
extern int pov_line_open;

// Reads the next template line (at most 254 characters; the rest of a
// longer line comes as the next piece, pov_line_open) from pov_file into
// buf without its line end.  The pieces after one holding "//" are part of
// that comment and come empty.  0, or 1 at end of file.
int read_pov();

// One expansion pass over buf at the frame mc->frame: lower-cases it
// (unless g_case_keep), drops a "//" comment, replaces the first %f%, %w%
// and %h% (in either case), then the first marker, whose object name and
// attribute word are looked up in lower case.  Returns 1 when a marker was
// replaced (call again), 0 when none is left.  A line that outgrows buf is
// cut at its end and reported once (anim_err_msg).
int process_input(motion_context *mc);

// Replaces the first occurrence of pattern in text (a buffer of size
// bytes), its letters matched without regard to case, by replacement, in
// place.  Returns 0, or 1 when the result did
// not fit and was cut at the end of the buffer.  No occurrence: unchanged.
int sub_str(char *text, int size, const char *pattern, const char *replacement);

// The text of the marker for object name and attribute word at mc->frame
// (a pointer to newstr); an unknown object or attribute is reported
// through anim_err_msg and gives the empty text.
char *do_object(motion_context *mc, const char *name, char *word);

// The expansion of the template line in buf (line pov_line) into buf, as
// process_input called until it gives 0, for one frame of a run over a
// range: a line seen at an earlier frame of the run is not taken apart
// again, and each object attribute its markers name is evaluated once a
// frame.  Messages, cuts and their reports are those of process_input.
// The frames of one run are given in rising order.
void expand_range_line(motion_context *mc);

// Forgets the lines and attributes kept by expand_range_line.
void free_line_plans();

#endif
