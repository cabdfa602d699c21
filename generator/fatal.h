// zef3's fatal-error funnel: the usage error, the missing syntax file and
// the path evaluator's stops end the program here.
#ifndef GENERATOR_FATAL_H
#define GENERATOR_FATAL_H

// Prints the printf-style message on standard output (nothing for "": it
// was reported already) and ends zef3 with status; the half-written files
// of the frame are removed on the way out.
[[noreturn]] void fatal(int status, const char *fmt, ...);

#endif
