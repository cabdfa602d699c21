#include "import/run_child.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

volatile sig_atomic_t import_stop_signal = 0;

int run_child(const std::vector<std::string> &argv, const std::string &dir,
              const std::string &err_path)
{
    std::vector<char *> args;
    for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    // A pipe closed on exec tells the parent whether the program started.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) {
        int e = errno;
        close(report[0]);
        close(report[1]);
        errno = e;
        return -1;
    }
    if (pid == 0) {
        close(report[0]);
        int in = open("/dev/null", O_RDONLY);
        int out = open("/dev/null", O_WRONLY);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0 || chdir(dir.c_str()) != 0) {
            int e = errno;
            (void)!write(report[1], &e, sizeof e);
            _exit(127);
        }
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        signal(SIGHUP, SIG_DFL);
        execvp(args[0], args.data());
        int e = errno;
        (void)!write(report[1], &e, sizeof e);
        _exit(127);
    }
    close(report[1]);
    int start_error = 0;
    ssize_t got;
    do got = read(report[0], &start_error, sizeof start_error);
    while (got < 0 && errno == EINTR && !import_stop_signal);
    close(report[0]);
    int stopped = 0;
    int status = 0;
    for (;;) {
        if (import_stop_signal && !stopped) {
            kill(pid, SIGTERM);
            stopped = 1;
        }
        if (waitpid(pid, &status, 0) == pid) break;
        if (errno != EINTR) return -1;
    }
    if (stopped || import_stop_signal) return -2;
    if (got == (ssize_t)sizeof start_error) {
        errno = start_error;
        return -1;
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
