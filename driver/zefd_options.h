// The settings of a zefd run that the editor's argument vector does not
// carry: how many frames run side by side and whether frames whose image
// exists are skipped.
#ifndef VELTO_DRIVER_ZEFD_OPTIONS_H
#define VELTO_DRIVER_ZEFD_OPTIONS_H

class zefd_options {
public:
  int jobs = 0;       // frames at once; 1 = one after another in place
  int skip_done = 0;  // 1: a frame whose image exists is not rendered again
};

// Number of jobs when none is asked for: twice the processors this
// process may use (a raytracer run mostly waits), at least 2, at most 64.
int default_jobs();

// Fills `opt` from the environment (ZEFD_JOBS=N, ZEFD_SKIP_DONE=1) and
// then from the options at the front of the argument vector: "-j N",
// "-jN", "--jobs=N", "--skip-done", and "--" ending the options.  Returns
// the index of the first argument after the options (the project file in
// the editor's vector, so the range is at that index + 3 to + 5), or -1
// when an option is malformed (`bad` then names it).
int read_zefd_options(int argc, char *const argv[], zefd_options *opt, char *bad, int size);

#endif
