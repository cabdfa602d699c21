// How many raytracer runs go side by side, and how many render threads
// each gets.  A POV-Ray run spends most of its time waiting on fixed
// timeouts, not tracing, so the right number of runs is not a fixed
// multiple of the processors: runs keep being started while the
// processors this process may use still have idle time, up to a limit set
// by memory, open files and processes.
#ifndef VELTO_DRIVER_CONCURRENCY_H
#define VELTO_DRIVER_CONCURRENCY_H

// Number of processors this process may run on (its affinity mask), at
// least 1.
int processor_count();

// Most runs that may go side by side here: memory available / 48 MB, open
// files / 16, the processes this user may still start / 4, held to 1 ..
// 512 and to at least `processor_count()`.
int run_limit();

// Render threads of one run when `running` runs go side by side:
// processors / running, at least 1.
int thread_share(int running);

// Idle time of the processors this process may use, read from
// /proc/stat.
class idle_meter {
public:
  static const int max_cpus = 1024;
  unsigned long long idle = 0;   // idle + iowait ticks of those processors
  unsigned long long total = 0;  // all ticks of those processors
  double last_read = 0;          // monotonic seconds of the last reading
  double idle_share = -1;        // idle share of the last interval; -1 unknown
};

// Reads the counters, and when at least `interval` seconds have passed
// since the last reading sets `idle_share` to the idle part (0 .. 1) of the
// processors' time since then.  Returns 0 done, 1 when /proc/stat cannot
// be read (idle_share stays -1).
int read_idle(idle_meter *m, double interval);

// How many more runs to start now, with `running` going and the machine's
// idle share `idle_share` (-1: not known yet): at first (nothing measured)
// up to twice the processors; then, while the processors are idle for
// more than a tenth of their time, four runs per idle processor (at least
// one); never more than `limit` in all.
int runs_to_start(int running, double idle_share, int limit);

#endif
