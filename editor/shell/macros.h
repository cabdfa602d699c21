// The macro language of the configured command lines.  A macro is a name
// between two '%' (case-insensitive): F frame number ("0007", as in the
// names of a frame's files: frame_number), I image file (itself
// expanded), T image file as configured, N and M left for the frame
// generator as %N% and %F%, A animation file (itself expanded), P project
// base name, D "FLI" or "FLC", W H R the size and arguments of the render
// preset under way.  Any other name, and a built-in one whose value is
// empty (except R), takes the environment variable of that name.
#ifndef EDITOR_MACROS_H
#define EDITOR_MACROS_H

#include "editor/shell/shell_state.h"
#include "model/globals.h"

const int MACRO_NAME_MAX = 19;  // longest macro name
const int MACRO_OUT_SIZE = 256; // expansion buffer, NUL included

// The message line of the configuration, render and hand-over code: the
// text goes to the editor's message line through the model's message hook
// (message_fn); "!" at its start shows it in red.
void tool_message(const char *text);

// Expands the macros of s in place; s holds maxlen bytes.  Returns 0 done
// (also when called more than two levels deep, s then unchanged); 1 failed
// with its message shown ("Unknown variable: %s", "Expanded macro string
// too long") and s unchanged.  A '%' without a partner and a name longer
// than MACRO_NAME_MAX characters are unknown variables.
int expand_macros(char *s, int maxlen);

// Stands for a blank inside a file name that a macro gave a command to be
// handed over (the image, animation and project names, %I% %T% %A% %P%):
// the hand-over splits the command into words at blanks only, so a name
// such as "MY PROJ.mp4" reaches the program as one word, blanks and all.
const char NAME_BLANK = '\x1f';

// expand_macros for a command to be handed over: the blanks of the file
// names the macros give become NAME_BLANK.  Returns as expand_macros does.
int expand_command(char *s, int maxlen);

// Turns every blank of s into NAME_BLANK, so that s stays one word.
void keep_name_whole(char *s);
// Turns every NAME_BLANK of s back into a blank.
void name_blanks(char *s);

// "FLI" or "FLC": which of P.FLI and P.FLC in the current directory is
// newer, P the base name of the project name s; "FLI" when neither exists
// or the FLI file is newer, "FLC" otherwise (ties included).
const char *flx_detect(const char *s);

// The base name of name without drive, directory and extension, at most
// 8 characters, in upper case; returns a buffer of its own that the next
// call overwrites.
char *strip_file_nm(const char *name);

#endif
