// How many raytracer runs go side by side, and how many render threads
// each gets.  A POV-Ray run spends most of its time waiting on fixed
// timeouts, not tracing, so the right number of runs is not a fixed
// multiple of the processors: runs keep being started while the runs
// going do not keep the processors this process may use busy (their
// processor time against the wall clock), up to a limit set by memory,
// open files and processes.
#ifndef VELTO_DRIVER_CONCURRENCY_H
#define VELTO_DRIVER_CONCURRENCY_H

// Name of the environment variable that tells a raytracer command run
// frame by frame its share of render threads: a command may say
// "+WT$ZEFD_THREADS" (the lower-case name is set as well, for commands the
// editor wrote in lower case).
extern const char *const thread_variable;

// Sets thread_variable (both spellings) to thread_share(`runs`) for the
// programs zefd starts.
void export_thread_share(int runs);

// Number of processors this process may run on (its affinity mask), at
// least 1.
int processor_count();

// Most runs that may go side by side here: memory available / 48 MB, open
// files / 16, the processes this user may still start / 4, held to 1 ..
// 512 and to at least `processor_count()`.
int run_limit();

// The same without memory: open files / 16 and processes / 4, held to 1 ..
// 512.
int process_limit();

// Bytes of memory available now (/proc/meminfo), 0 when unknown.
double memory_available();

// Bytes free for this user on the file system holding `path`, or -1 when
// unknown.
double disk_free(const char *path);

// Processor seconds the running process `pid` used so far (all its
// threads), or -1 when it cannot be read.
double process_cpu_seconds(int pid);

// Waits at most `seconds` for any child to end.  Returns its process id
// with its exit status (128 + the signal that ended it) in *result, 0 when
// none ended in that time, -1 with errno when no child is left (ECHILD) or
// a caught signal interrupted the wait (EINTR).
int wait_child_for(int *result, double seconds);

// Render threads of one run when `running` runs go side by side:
// processors / running, at least 1.
int thread_share(int running);

// The processor time this process's children use, as a number of busy
// processors: their processor seconds (the ended ones' and the running
// ones') over the wall clock seconds between two readings.
class load_meter {
public:
    double last_read = 0; // monotonic seconds of the last reading, 0 none
    double last_cpu = 0;  // children's processor seconds then
    double busy = -1;     // busy processors over the last interval; -1 unknown
};

// Processor seconds so far of the ended children (waited for) and of the
// running ones, `pids` (`count` of them, read from /proc).
double children_cpu_seconds(const int *pids, int count);

// Reads the children's processor time when at least `interval` seconds
// have passed since the last reading and sets `busy` from the difference.
// Returns 1 when it took a new reading, 0 when it is too early.
int read_load(load_meter *m, const int *pids, int count, double interval);

// How many more runs to start now, with `running` going and `busy`
// processors of work (-1: not measured yet): at first twice the
// processors; then, while the children keep less than nine tenths of the
// processors busy, as many as fill the rest at the mean share of a running
// run; never fewer than the processors in all, never more than `limit`.
int runs_to_start(int running, double busy, int limit);

#endif
