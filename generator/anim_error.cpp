/*
 * Prints a template error and sets g_err_flg, which stops write_frame before the batch file.
 */
#include "generator/anim_error.h"

#include <cstdio>

#include "model/globals.h"

void anim_err_msg(const char *text)
{
    std::printf("  ERROR: \"%s\" in %s\n\n", text, pov_in);
    g_err_flg = 1;
}
