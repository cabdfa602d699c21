// vthelp's one error route.
#ifndef HELP_HELP_ERROR_H
#define HELP_HELP_ERROR_H

// Prints the printf-style message on standard output, where the viewer
// tells what keeps it from showing the document (before the terminal is
// taken over); the caller then returns its failure.
void help_error(const char *fmt, ...);

#endif
