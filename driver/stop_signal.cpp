/*
 * Records stop signals in a flag and passes a stop on to running programs. The catch functions
 * save the old handlers in the caller's object and the release functions restore them from it, so
 * they are used in pairs. stop_child works separately, from a snapshot of the process table in
 * /proc.
 */
#include "stop_signal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <vector>

volatile sig_atomic_t stop_signal = 0;

namespace {

// Only stores the number, which is safe at whatever point the signal interrupts the program.
void on_stop(int sig) { stop_signal = sig; }

class proc_entry {
public:
    int pid = 0;
    int ppid = 0;
};

// Reads the parent of process `pid` from /proc/PID/stat; 0 when unknown.
int parent_of(int pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE *f = fopen(path, "r");
    if (!f) return 0;
    char buf[512];
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[n] = '\0';
    // "PID (COMMAND) STATE PPID ...": the command may hold blanks and
    // parentheses, so the fields after it start at the last ')'.
    const char *close = strrchr(buf, ')');
    if (!close) return 0;
    char state;
    int ppid = 0;
    if (sscanf(close + 1, " %c %d", &state, &ppid) != 2) return 0;
    return ppid;
}

// Every process of the system with its parent.
std::vector<proc_entry> list_processes()
{
    std::vector<proc_entry> all;
    DIR *d = opendir("/proc");
    if (!d) return all;
    while (struct dirent *e = readdir(d)) {
        char *end;
        long pid = strtol(e->d_name, &end, 10);
        // Skips entries that are not processes, such as "self" or "meminfo".
        if (*end != '\0' || pid <= 0) continue;
        proc_entry p;
        p.pid = (int)pid;
        p.ppid = parent_of(p.pid);
        if (p.ppid > 0) all.push_back(p);
    }
    closedir(d);
    return all;
}

} // namespace

void catch_stop(stop_catch *saved)
{
    struct sigaction stop;
    memset(&stop, 0, sizeof stop);
    stop.sa_handler = on_stop;
    sigemptyset(&stop.sa_mask);
    // Cleared before the handlers go in; clearing afterwards could wipe out a signal that had just
    // arrived.
    stop_signal = 0;
    sigaction(SIGTERM, &stop, &saved->old_term);
    sigaction(SIGHUP, &stop, &saved->old_hup);
}

void release_stop(const stop_catch *saved)
{
    // stop_signal keeps its value here, so a caller can still read it after the release.
    sigaction(SIGTERM, &saved->old_term, nullptr);
    sigaction(SIGHUP, &saved->old_hup, nullptr);
}

void catch_render_stop(render_catch *saved)
{
    struct sigaction ign;
    memset(&ign, 0, sizeof ign);
    ign.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ign, &saved->old_int);
    sigaction(SIGQUIT, &ign, &saved->old_quit);
    catch_stop(&saved->stop);
}

void release_render_stop(const render_catch *saved)
{
    sigaction(SIGINT, &saved->old_int, nullptr);
    sigaction(SIGQUIT, &saved->old_quit, nullptr);
    release_stop(&saved->stop);
}

int stop_child(int pid)
{
    std::vector<proc_entry> all = list_processes();
    std::vector<int> tree;
    tree.push_back(pid);
    // The list grows while it is walked, which reaches every generation: if 10 started 11 and 11
    // started 12, tree becomes 10, 11, 12.
    for (size_t i = 0; i < tree.size(); ++i)
        for (const proc_entry &p : all)
            if (p.ppid == tree[i]) tree.push_back(p.pid);
    int signalled = 0;
    // Starts at 1 to leave out `pid` itself, which is signalled below only if no descendant was.
    for (size_t i = 1; i < tree.size(); ++i)
        if (kill(tree[i], SIGTERM) == 0) ++signalled;
    if (signalled == 0 && kill(pid, SIGTERM) == 0) ++signalled;
    return signalled;
}
