// Starting the POV-Ray runs of a chunked render.  Many runs start at once,
// one after another from zefd, so a start must be quick: the program is
// found once (its full path given), and the run is spawned without copying
// zefd's memory (posix_spawn).
#ifndef VELTO_DRIVER_SPAWN_RUN_H
#define VELTO_DRIVER_SPAWN_RUN_H

// Starts the program `path` with the words of `line` (the first is the
// program's name as the command gives it) in the directory `dir`, its
// standard output and error going to the files `out` and `err` there
// (created or emptied), SIGINT and SIGQUIT at their defaults.  Returns the
// process id, or -1 with errno when it could not be started.
int spawn_run(const char *path, const char *line, const char *dir, const char *out,
              const char *err);

#endif
