#include "range_record.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

const char *const range_log_name = "zefd.log";
const char *const handback_message_name = "$velto.msg";

namespace {

// The copy of zefd's outputs: standard output and standard error are the
// write ends of a pipe each (of one pipe when both went to the same
// place); a thread of its own passes what comes out of them on to the
// outputs zefd was started with and to the log file.  The
// thread makes only system calls (no allocation, no stdio), so the
// children zefd forks never inherit a lock it holds.
class output_copy {
public:
    int running = 0;
    int saved_out = -1, saved_err = -1; // the outputs zefd was started with
    int from_out = -1, from_err = -1;   // the read ends of the pipes
    int wake[2] = {-1, -1};             // a byte here ends the copy
    int file = -1;                      // the log being written
    char temp[64] = "";
    pthread_t thread;
};

output_copy log_copy;

void write_all(int fd, const char *buf, ssize_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, buf, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        buf += w;
        n -= w;
    }
}

// Passes one read's worth from `from` on to `to` and the log.  Returns 0
// at the end of the pipe, 1 otherwise.
int pass_on(int from, int to)
{
    char buf[8192];
    ssize_t n = read(from, buf, sizeof buf);
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    if (n == 0) return 0;
    write_all(to, buf, n);
    write_all(log_copy.file, buf, n);
    return 1;
}

// The thread: copies until both pipes end or, once woken, until nothing
// more is waiting in them (a program that zefd started may have left a
// child of its own holding them open).
void *copy_outputs(void *)
{
    int open_out = 1, open_err = log_copy.from_err >= 0, ending = 0;
    while (open_out || open_err) {
        struct pollfd p[3] = {{open_out ? log_copy.from_out : -1, POLLIN, 0},
                              {open_err ? log_copy.from_err : -1, POLLIN, 0},
                              {ending ? -1 : log_copy.wake[0], POLLIN, 0}};
        int r = poll(p, 3, ending ? 0 : -1);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        if (p[2].revents) ending = 1;
        if (p[0].revents && !pass_on(log_copy.from_out, log_copy.saved_out)) open_out = 0;
        if (p[1].revents && !pass_on(log_copy.from_err, log_copy.saved_err)) open_err = 0;
    }
    return nullptr;
}

void close_fd(int *fd)
{
    if (*fd >= 0) close(*fd);
    *fd = -1;
}

void close_all(int out_pipe[2], int err_pipe[2])
{
    for (int *fd : {&out_pipe[0], &out_pipe[1], &err_pipe[0], &err_pipe[1], &log_copy.wake[0],
                    &log_copy.wake[1], &log_copy.saved_out, &log_copy.saved_err, &log_copy.file})
        close_fd(fd);
    unlink(log_copy.temp);
}

} // namespace

int start_range_log()
{
    if (log_copy.running) return 0;
    snprintf(log_copy.temp, sizeof log_copy.temp, ".zefd_%ld_log", (long)getpid());
    unlink(log_copy.temp);
    int out_pipe[2] = {-1, -1}, err_pipe[2] = {-1, -1};
    log_copy.file = open(log_copy.temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    log_copy.saved_out = fcntl(1, F_DUPFD_CLOEXEC, 3);
    log_copy.saved_err = fcntl(2, F_DUPFD_CLOEXEC, 3);
    // Outputs that go to the same place (a terminal, one file) share one
    // pipe, which keeps their lines in the order they were written.
    struct stat st_out, st_err;
    int shared = fstat(1, &st_out) == 0 && fstat(2, &st_err) == 0 &&
                 st_out.st_dev == st_err.st_dev && st_out.st_ino == st_err.st_ino;
    if (log_copy.file < 0 || log_copy.saved_out < 0 || log_copy.saved_err < 0 ||
        pipe2(out_pipe, O_CLOEXEC) != 0 || (!shared && pipe2(err_pipe, O_CLOEXEC) != 0) ||
        pipe2(log_copy.wake, O_CLOEXEC) != 0) {
        close_all(out_pipe, err_pipe);
        return 1;
    }
    int terminal = isatty(1);
    fflush(stdout);
    fflush(stderr);
    // The thread takes no signals: they are zefd's, and a write to a closed
    // output must fail there rather than end zefd.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    log_copy.from_out = out_pipe[0];
    log_copy.from_err = err_pipe[0];
    int started = pthread_create(&log_copy.thread, nullptr, copy_outputs, nullptr) == 0;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (!started) {
        close_all(out_pipe, err_pipe);
        return 1;
    }
    dup2(out_pipe[1], 1);
    dup2(shared ? out_pipe[1] : err_pipe[1], 2);
    close_fd(&out_pipe[1]);
    close_fd(&err_pipe[1]);
    // A pipe would make standard output fully buffered: keep it by lines
    // where it went to a terminal.
    if (terminal) setvbuf(stdout, nullptr, _IOLBF, 0);
    log_copy.running = 1;
    return 0;
}

void finish_range_log()
{
    if (!log_copy.running) return;
    log_copy.running = 0;
    fflush(stdout);
    fflush(stderr);
    dup2(log_copy.saved_out, 1);
    dup2(log_copy.saved_err, 2);
    write_all(log_copy.wake[1], "x", 1);
    pthread_join(log_copy.thread, nullptr);
    int failed = fsync(log_copy.file) != 0;
    failed |= close(log_copy.file) != 0;
    log_copy.file = -1;
    if (!failed && rename(log_copy.temp, range_log_name) == 0) log_copy.temp[0] = '\0';
    int out_pipe[2] = {log_copy.from_out, -1}, err_pipe[2] = {log_copy.from_err, -1};
    log_copy.from_out = log_copy.from_err = -1;
    close_all(out_pipe, err_pipe);
}

void clear_handback_message() { unlink(handback_message_name); }

int write_handback_message(const char *text)
{
    char temp[64];
    snprintf(temp, sizeof temp, ".zefd_%ld_msg", (long)getpid());
    unlink(temp);
    int fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return 1;
    char line[300];
    int n = snprintf(line, sizeof line, "%s\n", text);
    if (n >= (int)sizeof line) {
        n = (int)sizeof line - 1;
        line[n - 1] = '\n';
    }
    int failed = write(fd, line, n) != n;
    failed |= fsync(fd) != 0;
    failed |= close(fd) != 0;
    if (failed || rename(temp, handback_message_name) != 0) {
        unlink(temp);
        return 1;
    }
    return 0;
}
