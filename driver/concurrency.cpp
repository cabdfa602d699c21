/*
 * Sizes a set of side-by-side child processes from what the machine offers and from the processor
 * time they really use. The limits come from /proc, the affinity mask and the resource limits, and
 * each falls back to a usable value when a source can't be read. While children run, read_load
 * turns their accumulated CPU time into processors kept busy, the figure runs_to_start takes to
 * decide how many more to launch. wait_child_for reaps them, which moves their time into the
 * RUSAGE_CHILDREN total.
 */
#include "concurrency.h"

#include "progress.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sched.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

double memory_available()
{
    FILE *f = fopen("/proc/meminfo", "r");
    if (!f) return 0;
    char line[256];
    long long kb = 0;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "MemAvailable: %lld kB", &kb) == 1) break;
    fclose(f);
    return kb * 1024.0;
}

double disk_free(const char *path)
{
    struct statvfs fs;
    if (statvfs(path, &fs) != 0) return -1;
    return (double)fs.f_bavail * fs.f_frsize;
}

int processor_count()
{
    // The affinity mask comes first because a process may be confined to fewer processors than are
    // online.
    cpu_set_t set;
    int cpus = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = CPU_COUNT(&set);
    if (cpus < 1) cpus = (int)sysconf(_SC_NPROCESSORS_ONLN);
    return cpus < 1 ? 1 : cpus;
}

int run_limit()
{
    long long limit = process_limit();
    long long mem = (long long)memory_available();
    // Allows one run per 48 MiB: 2 GiB available gives 42. A reading of 0 means unknown and leaves
    // the process limit alone.
    if (mem > 0 && mem / (48LL << 20) < limit) limit = mem / (48LL << 20);
    return limit < 1 ? 1 : (int)limit;
}

int process_limit()
{
    long long limit = 512;
    struct rlimit r;
    // Budgets 16 descriptors per run, so a soft limit of 1024 allows 64 runs.
    if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur != RLIM_INFINITY &&
        (long long)r.rlim_cur / 16 < limit)
        limit = (long long)r.rlim_cur / 16;
    if (getrlimit(RLIMIT_NPROC, &r) == 0 && r.rlim_cur != RLIM_INFINITY &&
        (long long)r.rlim_cur / 4 < limit)
        limit = (long long)r.rlim_cur / 4;
    return limit < 1 ? 1 : (int)limit;
}

int thread_share(int running)
{
    int share = processor_count() / (running < 1 ? 1 : running);
    return share < 1 ? 1 : share;
}

// Returns the pid of whichever child ended, 0 when the time is up, or -1 when there is no child or
// a signal cut the sleep short. *result is set only with a pid; a child killed by SIGTERM gives
// 143.
int wait_child_for(int *result, double seconds)
{
    double until = now_seconds() + seconds;
    for (;;) {
        int status;
        pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid > 0) {
            if (WIFEXITED(status))
                *result = WEXITSTATUS(status);
            else if (WIFSIGNALED(status))
                *result = 128 + WTERMSIG(status);
            else
                *result = 1;
            return (int)pid;
        }
        if (pid < 0) return -1;
        double left = until - now_seconds();
        if (left <= 0) return 0;
        // Polls at least every 10 ms; the cap also keeps tv_nsec below one second.
        if (left > 0.01) left = 0.01;
        struct timespec pause = {0, (long)(left * 1e9)};
        if (nanosleep(&pause, nullptr) != 0 && errno == EINTR) return -1;
    }
}

const char *const thread_variable = "ZEFD_THREADS";

void export_thread_share(int runs)
{
    char value[16];
    snprintf(value, sizeof value, "%d", thread_share(runs));
    setenv(thread_variable, value, 1);
    setenv("zefd_threads", value, 1);
}

// RUSAGE_CHILDREN covers only children already waited for, so the running ones in pids are added
// from /proc.
double children_cpu_seconds(const int *pids, int count)
{
    struct rusage ru;
    double cpu = 0;
    if (getrusage(RUSAGE_CHILDREN, &ru) == 0)
        cpu = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec +
              ru.ru_stime.tv_usec / 1e6;
    for (int i = 0; i < count; ++i) {
        double used = pids[i] > 0 ? process_cpu_seconds(pids[i]) : -1;
        if (used > 0) cpu += used;
    }
    return cpu;
}

double process_cpu_seconds(int pid)
{
    static long ticks = sysconf(_SC_CLK_TCK);
    char path[64], line[1024];
    snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE *f = fopen(path, "r");
    if (!f) return -1;
    size_t n = fread(line, 1, sizeof line - 1, f);
    fclose(f);
    line[n] = '\0';
    // The fields after the command name, which is in parentheses and may
    // hold blanks: utime and stime are the 12th and 13th of them.
    const char *p = strrchr(line, ')');
    unsigned long long utime = 0, stime = 0;
    if (!p || sscanf(p + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime,
                     &stime) != 2)
        return -1;
    return (double)(utime + stime) / (ticks > 0 ? ticks : 100);
}

int read_load(load_meter *m, const int *pids, int count, double interval)
{
    double now = now_seconds();
    if (m->last_read > 0 && now - m->last_read < interval) return 0;
    double cpu = children_cpu_seconds(pids, count);
    // The first reading only sets the baseline and leaves busy untouched, as a rate needs two.
    if (m->last_read > 0 && now > m->last_read) {
        m->busy = (cpu - m->last_cpu) / (now - m->last_read);
        if (m->busy < 0) m->busy = 0;
    }
    m->last_cpu = cpu;
    m->last_read = now;
    return 1;
}

int runs_to_start(int running, double busy, int limit)
{
    int cpus = processor_count();
    int want = 0;
    if (busy < 0) {
        want = 2 * cpus - running;
    } else if (busy < 0.9 * cpus) {
        // With 8 processors, 8 runs and busy 4, a run uses 0.5, and the missing 3.2 up to 7.2 asks
        // for 7 more.
        double share = running > 0 ? busy / running : 0.25;
        if (share < 0.05) share = 0.05;
        want = (int)((0.9 * cpus - busy) / share + 0.999);
    }
    if (running + want < cpus) want = cpus - running;
    if (running + want > limit) want = limit - running;
    return want < 0 ? 0 : want;
}
