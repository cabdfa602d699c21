/*
 * Runs one program and blocks until it ends: a pipe tells the parent whether the start worked,
 * then a waitpid loop passes a stop of the import on as SIGTERM.
 */
#include "import/run_child.h"

#include "platform/exec_report.h"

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
    int report[2];
    // O_CLOEXEC closes the child's write end when execvp succeeds, so the running program does not
    // hold the pipe open.
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        int in = open("/dev/null", O_RDONLY);
        int out = open("/dev/null", O_WRONLY);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0 || chdir(dir.c_str()) != 0)
            exec_report_failure(report[1]);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        signal(SIGHUP, SIG_DFL);
        execvp(args[0], args.data());
        exec_report_failure(report[1]);
    }
    if (exec_report_wait(pid, report) < 0) return -1;
    int stopped = 0;
    int status = 0;
    for (;;) {
        if (import_stop_signal && !stopped) {
            kill(pid, SIGTERM);
            stopped = 1;
        }
        if (waitpid(pid, &status, 0) == pid) break;
        // A caught signal can end waitpid with EINTR; the next round then sees import_stop_signal.
        if (errno != EINTR) return -1;
    }
    if (stopped || import_stop_signal) return -2;
    // A child ended by SIGKILL, signal 9, gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
