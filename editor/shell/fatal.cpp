/*
 * Closes the graphics screen before printing an error and exiting; fatal_if_failed is the polled
 * entry, which tests two recorded error strings and takes an empty one as no error.
 */
#include "editor/shell/fatal.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "editor/document/frame.h"
#include "motion/motion_context.h"
#include "platform/fatal_exit.h"
#include "platform/graphics.h"
#include "ui/mousefnc.h"

void fatal(int status, const char *fmt, ...)
{
    closegraph();
    va_list args;
    va_start(args, fmt);
    fatal_vexit(stdout, status, fmt, args);
}

void fatal_errno(int status, const char *what)
{
    // Fetched before closegraph, whose own calls could change errno.
    const char *text = std::strerror(errno);
    closegraph();
    fatal_exit(stderr, status, "%s: %s\n", what, text);
}

void fatal_if_failed()
{
    if (ui_error[0]) fatal(1, "%s", ui_error);
    const char *stop = editor_motion()->bezier_error;
    if (stop[0]) fatal(1, "%s", stop);
}
