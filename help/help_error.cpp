/*
 * Hands the format and its variable arguments to vprintf, adding nothing, not even a newline.
 */
#include "help_error.h"

#include <cstdarg>
#include <cstdio>

void help_error(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::vprintf(fmt, args);
    va_end(args);
}
