// The last step of every program's fatal-error funnel: the message, then
// the exit.  Each program has its own `fatal` that first puts back what it
// took over (the graphics screen, the terminal) and then ends here.
#pragma once

#include <cstdarg>
#include <cstdio>

// Writes the printf-style message fmt with args to stream (nothing when fmt
// is empty: the message was printed already), flushes standard output and
// standard error and ends the program with status.
[[noreturn]] void fatal_vexit(FILE *stream, int status, const char *fmt, va_list args);
// fatal_vexit with the arguments given here.
[[noreturn]] void fatal_exit(FILE *stream, int status, const char *fmt, ...);
