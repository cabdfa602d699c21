// The error report of the template stage of zef3: what the template's
// expansion and the writing of a frame's files find wrong is reported
// here, and the frame then writes no batch file.
#ifndef GENERATOR_ANIM_ERROR_H
#define GENERATOR_ANIM_ERROR_H

// Prints "  ERROR: \"%s\" in %s\n\n" with the text and pov_in, sets
// g_err_flg.
void anim_err_msg(const char *text);

#endif
