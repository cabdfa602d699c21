// The command interpreter of a render one frame after another: runs a
// command line as dos_system does, with the program's output going
// straight to zefd's own, but a SIGTERM or SIGHUP noted in stop_signal
// (stop_signal.h) while it runs is passed on to it.
#ifndef VELTO_DRIVER_STOPPABLE_RUN_H
#define VELTO_DRIVER_STOPPABLE_RUN_H

// Splits `cmd` at blanks, finds the program named by its first word as
// dos_find_program does and runs it (a ".bat" file by /bin/sh) to its end.
// SIGINT and SIGQUIT are ignored here meanwhile and at their defaults in
// the child.  Returns the child's exit status (128 + the signal that ended
// it), or -1 with errno set when it could not be started.  `*stopped` is
// set to 1 when a stop was passed on to the run, whatever status it then
// ended with (its work counts as unfinished), else to 0.
int run_stoppable(const char *cmd, int *stopped);

#endif
