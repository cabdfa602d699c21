// The settings of a zefd run that the editor's argument vector does not
// carry: how many frames run side by side and whether frames whose image
// exists are skipped.
#ifndef VELTO_DRIVER_ZEFD_OPTIONS_H
#define VELTO_DRIVER_ZEFD_OPTIONS_H

class zefd_options {
public:
    int jobs = 0;      // frames at once; 1 = one after another in place
    int skip_done = 0; // 1: a frame whose image exists is not rendered again
    int per_frame = 0; // 1: never the chunked render (chunked_render.h)
    int job_dir = 0;   // 1: frames run in job directories even with one job
    int no_editor = 0; // 1: no hand-back to the editor at the end
    int beside = 0;    // 1: started by an editor that stays: no hand-back,
                       // but the reason of an early stop in the
                       // hand-back message (range_record.h)
    int help = 0;      // 1: print the usage text and run nothing
};

// Number of jobs taken when none is asked for, before anything is
// measured: eight per processor this process may use, at least 4, at most
// 32.  The renders side by side then start as many runs as the processors
// bear (concurrency.h).
int default_jobs();

// Fills `opt` from the options at the front of the argument vector:
// "-j N", "-jN", "--jobs=N", "--skip-done", "--per-frame", "--job-dir",
// "--no-editor", "--beside-editor" (which sets no_editor too),
// "--help" or "-h", and "--" ending the options; then from the environment
// (ZEFD_JOBS=N; ZEFD_SKIP_DONE, ZEFD_PER_FRAME not empty and not "0") for
// what no option
// set.  Every option is read even after a malformed one, so `no_editor`
// and `help` are always known.  Returns the index of the first argument
// after the options (the project file in the editor's vector, so the range
// is at that index + 3 to + 5), or -1 when an option or ZEFD_JOBS is
// malformed (`bad` then names the first such).
int read_zefd_options(int argc, char *const argv[], zefd_options *opt, char *bad, int size);

#endif
