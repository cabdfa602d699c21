/*
 * Passes a formatted message to fatal_vexit, bound for stdout.
 */
#include "generator/fatal.h"

#include <cstdarg>

#include "platform/fatal_exit.h"

void fatal(int status, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    // Must not return: fatal is declared noreturn.
    fatal_vexit(stdout, status, fmt, args);
}
