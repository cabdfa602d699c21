/*
 * Passes a failed exec's errno from child to parent: a whole int read means failure, end of file
 * means success.
 */
#include "exec_report.h"

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

void exec_report_failure(int fd)
{
    int e = errno;
    ssize_t w = write(fd, &e, sizeof e);
    (void)w;
    _exit(127);
}

pid_t exec_report_wait(pid_t pid, int fds[2])
{
    if (pid < 0) {
        int e = errno;
        close(fds[0]);
        close(fds[1]);
        errno = e;
        return -1;
    }
    // While this copy of the write end stays open, the read below can never see end of file.
    close(fds[1]);
    int child_errno = 0;
    ssize_t got;
    do {
        got = read(fds[0], &child_errno, sizeof child_errno);
    } while (got < 0 && errno == EINTR);
    close(fds[0]);
    if (got == (ssize_t)sizeof child_errno) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
        errno = child_errno;
        return -1;
    }
    return pid;
}
