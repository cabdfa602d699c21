// Running another program (POV-Ray, zef3) to completion for the importer.
#ifndef IMPORT_RUN_CHILD_H
#define IMPORT_RUN_CHILD_H

#include <csignal>
#include <string>
#include <vector>

// Set by the importer's signal handlers (SIGINT, SIGTERM, SIGHUP): the
// running child is stopped and the import ends.
extern volatile sig_atomic_t import_stop_signal;

// Runs argv[0] (looked up along PATH unless it holds a '/') with the
// arguments argv, in the directory dir, with standard input from /dev/null,
// standard output discarded and standard error written to the file
// err_path.  Returns the exit status (128 plus the signal's number when a
// signal ended it), -1 when it could not be started (errno set), or -2
// when the import was stopped by a signal meanwhile (the child is ended).
int run_child(const std::vector<std::string> &argv, const std::string &dir,
              const std::string &err_path);

#endif
