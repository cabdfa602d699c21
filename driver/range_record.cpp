#include "range_record.h"

#include "platform/render_files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <climits>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

const char *const range_log_name = "zefd.log";

namespace {

// A record of zefd's own output in the copied streams: record_start, the
// run's magic bytes, the stream ('1' or '2'), the text's length in two
// bytes (low first) and the text.  A program's output never holds the
// magic, so its bytes pass as they are.
const char record_start = '\x1e';
const int magic_size = 8;
const int header_size = 1 + magic_size + 1 + 2;

// What is left unread of one pipe: the start of a record that has not
// come whole yet.
class pipe_tail {
public:
    char buf[16384];
    int kept = 0;
};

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
    int shared = 0;                     // 1: both went to one place
    int from_out = -1, from_err = -1;   // the read ends of the pipes
    int wake[2] = {-1, -1};             // a byte here ends the copy
    int ack[2] = {-1, -1};              // a byte here: a record of zefd's own passed on
    int draining = 0;                   // 1: taking in what waits in the other pipe
    int file = -1;                      // the log being written
    int file_error = 0;                 // errno of the first failed write to it
    char temp[64] = "";
    char magic[magic_size];
    // 1 while the place stands in the middle of a line: standard output
    // (or both, when shared), standard error, the log.
    int mid_line[3] = {0, 0, 0};
    pipe_tail tail_out, tail_err;
    pthread_t thread;
};

output_copy log_copy;

void close_fd(int *fd)
{
    if (*fd >= 0) close(*fd);
    *fd = -1;
}

// Writes buf whole to fd; returns 0, or the errno of the failure.
int write_all(int fd, const char *buf, ssize_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, buf, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return w < 0 ? errno : ENOSPC;
        buf += w;
        n -= w;
    }
    return 0;
}

void to_log(const char *buf, ssize_t n)
{
    if (log_copy.file < 0) return; // the copy without a log
    int e = write_all(log_copy.file, buf, n);
    if (e && !log_copy.file_error) log_copy.file_error = e;
}

// Bytes of a program (or of zefd's stdio) for stream 0 (out) or 1 (err).
void pass_plain(const char *buf, ssize_t n, int stream)
{
    if (n <= 0) return;
    int place = log_copy.shared ? 0 : stream;
    write_all(stream ? log_copy.saved_err : log_copy.saved_out, buf, n);
    log_copy.mid_line[place] = buf[n - 1] != '\n';
    to_log(buf, n);
    log_copy.mid_line[2] = buf[n - 1] != '\n';
}

// A text of zefd's own (ending in a line end) for stream 0 or 1: on a
// line of its own wherever it goes.
void pass_own(const char *text, int n, int stream)
{
    int place = log_copy.shared ? 0 : stream;
    int to = stream ? log_copy.saved_err : log_copy.saved_out;
    if (log_copy.mid_line[place]) write_all(to, "\n", 1);
    write_all(to, text, n);
    log_copy.mid_line[place] = 0;
    if (log_copy.mid_line[2]) to_log("\n", 1);
    to_log(text, n);
    log_copy.mid_line[2] = 0;
    write_all(log_copy.ack[1], "x", 1);
}

int pass_on(int from, int stream, pipe_tail *tail);

// Before a record of zefd's own from the pipe of `stream` is passed on:
// zefd waits for each such record to be passed, and meanwhile the programs
// it ran have ended or write to files of their own, so what waits in the
// other pipe was written before the record.  That goes first, to keep the
// order of the two outputs in the log.
void take_other(int stream)
{
    if (log_copy.draining || log_copy.from_err < 0) return;
    log_copy.draining = 1;
    if (stream == 0)
        while (pass_on(log_copy.from_err, 1, &log_copy.tail_err) == 2) {}
    else
        while (pass_on(log_copy.from_out, 0, &log_copy.tail_out) == 2) {}
    log_copy.draining = 0;
}

// Passes on what buf holds of the pipe of `stream`.  Returns how many
// bytes at its end may begin a record not yet whole (to be read again
// with what follows).
int pass_bytes(const char *buf, int n, int stream)
{
    int i = 0;
    while (i < n) {
        const char *at = (const char *)memchr(buf + i, record_start, (size_t)(n - i));
        int plain = at ? (int)(at - buf) : n;
        pass_plain(buf + i, plain - i, stream);
        if (!at) return 0;
        i = plain;
        int left = n - i;
        int check = left < 1 + magic_size ? left - 1 : magic_size;
        if (memcmp(buf + i + 1, log_copy.magic, (size_t)check) != 0) {
            pass_plain(buf + i, 1, stream);
            ++i;
            continue;
        }
        if (left < header_size) return left;
        const unsigned char *h = (const unsigned char *)buf + i;
        int which = h[1 + magic_size];
        int len = h[header_size - 2] | h[header_size - 1] << 8;
        if ((which != '1' && which != '2') || len > (int)sizeof log_copy.tail_out.buf / 2) {
            pass_plain(buf + i, 1, stream);
            ++i;
            continue;
        }
        if (left < header_size + len) return left;
        take_other(stream);
        pass_own(buf + i + header_size, len, which == '2');
        i += header_size + len;
    }
    return 0;
}

// Reads once from the pipe `from` of `stream` (which does not block) and
// passes it on.  Returns 0 at the end of the pipe, 2 when it passed
// something on, 1 otherwise.
int pass_on(int from, int stream, pipe_tail *tail)
{
    ssize_t n = read(from, tail->buf + tail->kept, sizeof tail->buf - tail->kept);
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    if (n == 0) {
        pass_plain(tail->buf, tail->kept, stream);
        tail->kept = 0;
        return 0;
    }
    int total = tail->kept + (int)n;
    int keep = pass_bytes(tail->buf, total, stream);
    memmove(tail->buf, tail->buf + total - keep, (size_t)keep);
    tail->kept = keep;
    return 2;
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
        if (p[0].revents && !pass_on(log_copy.from_out, 0, &log_copy.tail_out)) open_out = 0;
        if (p[1].revents && !pass_on(log_copy.from_err, 1, &log_copy.tail_err)) open_err = 0;
    }
    // What is left is no record: it goes as it came.
    pass_plain(log_copy.tail_out.buf, log_copy.tail_out.kept, 0);
    pass_plain(log_copy.tail_err.buf, log_copy.tail_err.kept, 1);
    log_copy.tail_out.kept = log_copy.tail_err.kept = 0;
    // No record is passed on from here: a report waiting for one goes on.
    close_fd(&log_copy.ack[1]);
    return nullptr;
}

void close_all(int out_pipe[2], int err_pipe[2])
{
    for (int *fd : {&out_pipe[0], &out_pipe[1], &err_pipe[0], &err_pipe[1], &log_copy.wake[0],
                    &log_copy.wake[1], &log_copy.ack[0], &log_copy.ack[1], &log_copy.saved_out,
                    &log_copy.saved_err, &log_copy.file})
        close_fd(fd);
    if (log_copy.temp[0]) unlink(log_copy.temp);
}

} // namespace

int start_range_log(int keep_log)
{
    if (log_copy.running) return 0;
    log_copy.temp[0] = '\0';
    if (keep_log) {
        snprintf(log_copy.temp, sizeof log_copy.temp, ".zefd_%ld_log", (long)getpid());
        unlink(log_copy.temp);
    }
    int out_pipe[2] = {-1, -1}, err_pipe[2] = {-1, -1};
    log_copy.file =
        keep_log ? open(log_copy.temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644) : -1;
    log_copy.saved_out = fcntl(1, F_DUPFD_CLOEXEC, 3);
    log_copy.saved_err = fcntl(2, F_DUPFD_CLOEXEC, 3);
    // Outputs that go to the same place (a terminal, one file) share one
    // pipe, which keeps their lines in the order they were written.
    struct stat st_out, st_err;
    int shared = fstat(1, &st_out) == 0 && fstat(2, &st_err) == 0 &&
                 st_out.st_dev == st_err.st_dev && st_out.st_ino == st_err.st_ino;
    log_copy.shared = shared;
    log_copy.file_error = 0;
    log_copy.mid_line[0] = log_copy.mid_line[1] = log_copy.mid_line[2] = 0;
    // The magic of this run's records: from the process and the clock, in
    // letters.
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long seed = (unsigned long long)now.tv_nsec * 2654435761ULL ^
                              (unsigned long long)getpid() << 20 ^ (unsigned long long)now.tv_sec;
    for (int i = 0; i < magic_size; ++i) {
        log_copy.magic[i] = (char)('a' + seed % 26);
        seed = seed / 26 * 6364136223846793005ULL + 1442695040888963407ULL;
    }
    if ((keep_log && log_copy.file < 0) || log_copy.saved_out < 0 || log_copy.saved_err < 0 ||
        pipe2(out_pipe, O_CLOEXEC) != 0 || (!shared && pipe2(err_pipe, O_CLOEXEC) != 0) ||
        pipe2(log_copy.wake, O_CLOEXEC) != 0 || pipe2(log_copy.ack, O_CLOEXEC) != 0 ||
        fcntl(out_pipe[0], F_SETFL, O_NONBLOCK) != 0 ||
        (!shared && fcntl(err_pipe[0], F_SETFL, O_NONBLOCK) != 0)) {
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

int log_record(int stream, const char *text, int n, char *record, int size)
{
    if (!log_copy.running || n < 0 || header_size + n > size || header_size + n > PIPE_BUF)
        return 0;
    record[0] = record_start;
    memcpy(record + 1, log_copy.magic, magic_size);
    record[1 + magic_size] = stream == 2 ? '2' : '1';
    record[header_size - 2] = (char)(n & 0xff);
    record[header_size - 1] = (char)(n >> 8);
    memcpy(record + header_size, text, (size_t)n);
    return header_size + n;
}

void log_record_wait()
{
    char c;
    while (log_copy.running && read(log_copy.ack[0], &c, 1) < 0 && errno == EINTR) {}
}

int finish_range_log()
{
    if (!log_copy.running) return 0;
    log_copy.running = 0;
    fflush(stdout);
    fflush(stderr);
    dup2(log_copy.saved_out, 1);
    dup2(log_copy.saved_err, 2);
    write_all(log_copy.wake[1], "x", 1);
    pthread_join(log_copy.thread, nullptr);
    // A log that could not be written whole (a full disk) never replaces
    // the one before it.
    int failed = log_copy.file_error;
    if (log_copy.file >= 0) {
        if (!failed && fsync(log_copy.file) != 0) failed = errno;
        if (close(log_copy.file) != 0 && !failed) failed = errno;
        log_copy.file = -1;
        if (!failed && rename(log_copy.temp, range_log_name) != 0) failed = errno;
        if (!failed) log_copy.temp[0] = '\0';
    }
    int out_pipe[2] = {log_copy.from_out, -1}, err_pipe[2] = {log_copy.from_err, -1};
    log_copy.from_out = log_copy.from_err = -1;
    close_all(out_pipe, err_pipe);
    return failed;
}

void clear_handback_message() { unlink(handback_name); }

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
    if (failed || rename(temp, handback_name) != 0) {
        unlink(temp);
        return 1;
    }
    return 0;
}
