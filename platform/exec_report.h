// The exec report of a forked child: a close-on-exec pipe that stays
// silent when the exec succeeds and carries the child's errno when it
// fails, so that the parent can tell a program that could not be started.
#pragma once

#include <sys/types.h>

// In the child, after an exec or an earlier step failed: writes errno to
// the pipe's write end `fd` and ends the child with status 127.
[[noreturn]] void exec_report_failure(int fd);

// In the parent, right after fork() returned `pid` for the pipe `fds`:
// closes the pipe and returns `pid` when the child's exec went through.
// Returns -1 with errno set when the fork failed (`pid` < 0) or when the
// child reported an exec error (the child is reaped, errno is its error).
pid_t exec_report_wait(pid_t pid, int fds[2]);
