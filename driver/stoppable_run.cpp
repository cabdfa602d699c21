#include "stoppable_run.h"

#include "stop_signal.h"

#include "platform/dos.h"
#include "platform/exec_report.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int max_words = 16;

// Wakes the wait below when the child ends; does nothing else.
void on_child(int) {}

// Forks and execs `path` with `words`; in the child the signal mask
// `mask` and the default SIGINT, SIGQUIT, SIGTERM and SIGHUP are set.
// Returns the child's pid, or -1 with errno (also the exec's errno, sent
// back through a pipe that the exec closes on success).
int start_child(const char *path, char *words[], const sigset_t *mask)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        signal(SIGHUP, SIG_DFL);
        signal(SIGCHLD, SIG_DFL);
        sigprocmask(SIG_SETMASK, mask, nullptr);
        dos_execvp(path, words);
        exec_report_failure(fds[1]);
    }
    return (int)exec_report_wait(pid, fds);
}

} // namespace

int run_stoppable(const char *cmd, int *stopped)
{
    *stopped = 0;
    char line[512];
    char *words[max_words + 1];
    snprintf(line, sizeof line, "%s", cmd ? cmd : "");
    if (split_words(line, words, max_words) == 0) {
        errno = ENOENT;
        return -1;
    }
    char path[4096];
    if (dos_find_program(words[0], path, sizeof path) != 0) return -1;

    struct sigaction ign, child, old_int, old_quit, old_chld;
    memset(&ign, 0, sizeof ign);
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    memset(&child, 0, sizeof child);
    child.sa_handler = on_child;
    sigemptyset(&child.sa_mask);
    sigaction(SIGINT, &ign, &old_int);
    sigaction(SIGQUIT, &ign, &old_quit);
    sigaction(SIGCHLD, &child, &old_chld);

    // SIGTERM, SIGHUP and SIGCHLD are held back except inside sigsuspend,
    // so none can slip in between the test of stop_signal and the wait.
    sigset_t hold, old_mask;
    sigemptyset(&hold);
    sigaddset(&hold, SIGTERM);
    sigaddset(&hold, SIGHUP);
    sigaddset(&hold, SIGCHLD);
    sigprocmask(SIG_BLOCK, &hold, &old_mask);

    int result = -1;
    int pid = start_child(path, words, &old_mask);
    int saved = errno;
    if (pid > 0) {
        int forwarded = 0;
        for (;;) {
            int status = 0;
            pid_t w = waitpid(pid, &status, WNOHANG);
            if (w == pid) {
                if (WIFEXITED(status))
                    result = WEXITSTATUS(status);
                else if (WIFSIGNALED(status))
                    result = 128 + WTERMSIG(status);
                else
                    result = 1;
                break;
            }
            if (w < 0 && errno != EINTR) {
                saved = errno;
                break;
            }
            if (stop_signal && !forwarded) {
                stop_child(pid);
                forwarded = 1;
                *stopped = 1;
            }
            if (w == 0) sigsuspend(&old_mask);
        }
    }
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    sigaction(SIGCHLD, &old_chld, nullptr);
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    errno = saved;
    return result;
}
