/*
 * Ends the program through one path: fatal_exit packs its arguments for fatal_vexit, whose
 * std::exit still runs atexit handlers.
 */
#include "fatal_exit.h"

#include <cstdlib>

void fatal_vexit(FILE *stream, int status, const char *fmt, va_list args)
{
    if (fmt[0]) std::vfprintf(stream, fmt, args);
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(status);
}

void fatal_exit(FILE *stream, int status, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    fatal_vexit(stream, status, fmt, args);
}
