// Program lookup, the command interpreter, exec and spawn of the DOS
// library, and the "press any key" wait.
#include "dos.h"

#include "bounded_text.h"
#include "exec_report.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

namespace {

const int work_size = 4096;
const int max_words = 64;

// True when `name` ends with `suffix`, letters compared without case.
int ends_with(const char *name, const char *suffix)
{
    int n = (int)strlen(name), k = (int)strlen(suffix);
    return n >= k && strcasecmp(name + n - k, suffix) == 0;
}

int is_batch(const char *path) { return ends_with(path, ".bat"); }

// Looks for `name` in directory `dir` ("" = as written): the name itself,
// then without ".exe" / ".com".  Returns 0 and the path when a usable file
// was found; sets *denied when a file was there but could not be used.
int try_dir(const char *dir, const char *name, char *path, int size, int *denied)
{
    char variants[2][work_size];
    int count = 0;
    copy_cut(variants[count++], name, work_size);
    if (ends_with(name, ".exe") || ends_with(name, ".com")) {
        copy_cut(variants[count], name, work_size);
        variants[count][strlen(name) - 4] = '\0';
        if (variants[count][0]) ++count;
    }
    for (int i = 0; i < count; ++i) {
        char want[work_size], real[work_size];
        copy_cut(want, dir, sizeof want);
        if (dir[0]) append_cut(want, "/", sizeof want);
        append_cut(want, variants[i], sizeof want);
        if (dos_resolve(want, real, sizeof real) != 0) continue;
        struct stat st;
        if (stat(real, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (access(real, is_batch(real) ? R_OK : X_OK) != 0) {
            *denied = 1;
            continue;
        }
        copy_cut(path, real, size);
        return 0;
    }
    return 1;
}

// Directory of the running program, "" when it cannot be told.
void own_dir(char *dir, int size)
{
    char exe[work_size];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    dir[0] = '\0';
    if (n <= 0) return;
    exe[n] = '\0';
    char *slash = strrchr(exe, '/');
    if (!slash) return;
    *slash = '\0';
    copy_cut(dir, exe[0] ? exe : "/", size);
}

// The argument vector that runs the program at `path` (found already)
// with `argv` into `args` (room for max_words + 3): a batch file as
// "sh FILE arguments...", any other program with `argv` as it is.  Returns
// the file to execute.
const char *program_args(const char *path, char *const argv[], const char **args)
{
    int n = 0;
    if (is_batch(path)) {
        args[n++] = "sh";
        args[n++] = path;
        for (int i = 1; argv[0] && argv[i] && n < max_words + 2; ++i) args[n++] = argv[i];
    } else {
        for (int i = 0; argv[i] && n < max_words + 2; ++i) args[n++] = argv[i];
        if (n == 0) args[n++] = path;
    }
    args[n] = nullptr;
    return is_batch(path) ? "/bin/sh" : path;
}

// Starts the program at `path` (found already) with `argv`; a batch file
// goes to /bin/sh.  In the child, SIGINT and SIGQUIT get back `old_int`
// and `old_quit`.  Returns the child's pid, or -1 with errno when it could
// not be started (the child's exec error comes back through a pipe).
pid_t start_child(const char *path, char *const argv[], const struct sigaction *old_int,
                  const struct sigaction *old_quit)
{
    const char *args[max_words + 3];
    const char *exe = program_args(path, argv, args);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (old_int) sigaction(SIGINT, old_int, nullptr);
        if (old_quit) sigaction(SIGQUIT, old_quit, nullptr);
        execv(exe, const_cast<char *const *>(args));
        exec_report_failure(fds[1]);
    }
    return exec_report_wait(pid, fds);
}

// Exit status of a wait status: the exit code, or 128 + the signal.
int exit_result(int status)
{
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

// Runs `path` with `argv` to its end with SIGINT and SIGQUIT ignored here.
// Returns the exit status (128 + signal), or -1 with errno.
int run_and_wait(const char *path, char *const argv[])
{
    struct sigaction ign, old_int, old_quit;
    memset(&ign, 0, sizeof ign);
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    sigaction(SIGINT, &ign, &old_int);
    sigaction(SIGQUIT, &ign, &old_quit);
    fflush(nullptr);
    int result = -1;
    pid_t pid = start_child(path, argv, &old_int, &old_quit);
    int saved = errno;
    if (pid > 0) {
        int status = 0;
        pid_t w;
        do {
            w = waitpid(pid, &status, 0);
        } while (w < 0 && errno == EINTR);
        saved = errno;
        if (w == pid) result = exit_result(status);
    }
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    errno = saved;
    return result;
}

} // namespace

int split_words(char *line, char *words[], int limit)
{
    int n = 0;
    char *save = nullptr;
    for (char *w = strtok_r(line, " \t\r\n", &save); w && n < limit;
         w = strtok_r(nullptr, " \t\r\n", &save))
        words[n++] = w;
    words[n] = nullptr;
    return n;
}

int dos_find_program(const char *name, char *path, int size)
{
    int denied = 0;
    if (!name || !name[0]) {
        errno = ENOENT;
        return 1;
    }
    if (strchr(name, '/') || strchr(name, '\\')) {
        if (try_dir("", name, path, size, &denied) == 0) return 0;
        errno = denied ? EACCES : ENOENT;
        return 1;
    }
    if (try_dir(".", name, path, size, &denied) == 0) return 0;
    char own[work_size];
    own_dir(own, sizeof own);
    if (own[0] && try_dir(own, name, path, size, &denied) == 0) return 0;

    const char *env = getenv("PATH");
    char list[work_size];
    copy_cut(list, env ? env : "/usr/local/bin:/usr/bin:/bin", sizeof list);
    char *p = list;
    while (p) {
        char *colon = strchr(p, ':');
        if (colon) *colon = '\0';
        if (try_dir(p[0] ? p : ".", name, path, size, &denied) == 0) return 0;
        p = colon ? colon + 1 : nullptr;
    }
    errno = denied ? EACCES : ENOENT;
    return 1;
}

int dos_system(const char *cmd)
{
    char line[work_size];
    char *words[max_words + 1];
    copy_cut(line, cmd ? cmd : "", sizeof line);
    if (split_words(line, words, max_words) == 0) {
        errno = ENOENT;
        return -1;
    }
    char path[work_size];
    if (dos_find_program(words[0], path, sizeof path) != 0) return -1;
    return run_and_wait(path, words);
}

int dos_spawnvp(int mode, const char *prog, char *const argv[])
{
    if (mode != P_WAIT) {
        errno = EINVAL;
        return -1;
    }
    char path[work_size];
    if (dos_find_program(prog, path, sizeof path) != 0) return -1;
    return run_and_wait(path, argv);
}

int dos_execvp(const char *prog, char *const argv[])
{
    char path[work_size];
    if (dos_find_program(prog, path, sizeof path) != 0) return -1;
    fflush(nullptr);
    if (is_batch(path)) {
        const char *args[max_words + 3];
        execv(program_args(path, argv, args), const_cast<char *const *>(args));
        return -1;
    }
    execv(path, argv);
    return -1;
}

int dos_execlp(const char *prog, const char *arg0, ...)
{
    const char *args[max_words + 1];
    int n = 0;
    args[n++] = arg0;
    va_list ap;
    va_start(ap, arg0);
    if (arg0) {
        const char *a;
        while ((a = va_arg(ap, const char *)) != nullptr && n < max_words) args[n++] = a;
    }
    va_end(ap);
    args[n] = nullptr;
    return dos_execvp(prog, const_cast<char *const *>(args));
}

int dos_start(const char *cmd, const char *dir, const char *out_name, const char *err_name)
{
    char line[work_size];
    char *words[max_words + 1];
    copy_cut(line, cmd ? cmd : "", sizeof line);
    if (split_words(line, words, max_words) == 0) {
        errno = ENOENT;
        return -1;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // In the child: everything that can fail reports its errno through
        // the pipe, which the exec closes on success.
        close(fds[0]);
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        char path[work_size];
        int ok = chdir(dir) == 0;
        if (ok) {
            int out = open(out_name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open(err_name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ok = out >= 0 && err >= 0 && dup2(out, 1) >= 0 && dup2(err, 2) >= 0;
            if (out > 2) close(out);
            if (err > 2) close(err);
        }
        if (ok && dos_find_program(words[0], path, sizeof path) == 0) {
            const char *args[max_words + 3];
            execv(program_args(path, words, args), const_cast<char *const *>(args));
        }
        exec_report_failure(fds[1]);
    }
    return (int)exec_report_wait(pid, fds);
}

// 1 when the environment entry `entry` ("NAME=value") is one of `names`.
static int named_in(const char *entry, const char *const *names)
{
    for (; names && *names; ++names) {
        size_t n = strlen(*names);
        if (strncmp(entry, *names, n) == 0 && entry[n] == '=') return 1;
    }
    return 0;
}

int dos_spawn_beside(const char *prog, char *const argv[], const char *out_name, int truncate,
                     const char *const *drop)
{
    char path[work_size];
    if (dos_find_program(prog, path, sizeof path) != 0) return -1;
    const char *args[max_words + 3];
    const char *exe = program_args(path, argv, args);
    // Everything the child needs is made before the fork: after it the
    // child only makes system calls.
    std::vector<char *> env;
    for (char **e = environ; *e; ++e)
        if (!named_in(*e, drop)) env.push_back(*e);
    env.push_back(nullptr);
    int in = -1, out = -1;
    if (out_name) {
        int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (truncate ? O_TRUNC : 0);
        out = open(out_name, flags, 0644);
        if (out < 0) return -2;
        in = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            int e = errno;
            close(out);
            errno = e;
            return -1;
        }
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        int e = errno;
        if (out >= 0) close(out);
        if (in >= 0) close(in);
        errno = e;
        return -1;
    }
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        struct sigaction dfl;
        memset(&dfl, 0, sizeof dfl);
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD})
            sigaction(sig, &dfl, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (out >= 0) {
            // A program of its own: a Ctrl+C in the terminal is not for it,
            // and its output goes to the file.
            setpgid(0, 0);
            if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0)
                exec_report_failure(fds[1]);
        }
        execve(exe, const_cast<char *const *>(args), env.data());
        exec_report_failure(fds[1]);
    }
    if (out >= 0) close(out);
    if (in >= 0) close(in);
    return (int)exec_report_wait(pid, fds);
}

int dos_child_ended(int pid, int *result)
{
    int status = 0;
    pid_t w;
    do {
        w = waitpid(pid, &status, WNOHANG);
    } while (w < 0 && errno == EINTR);
    if (w < 0) return -1;
    if (w == 0) return 0;
    *result = exit_result(status);
    return 1;
}

int dos_stop_child(int pid) { return pid > 0 ? kill(pid, SIGTERM) : -1; }

int dos_wait_child(int pid, int timeout_ms, int *result)
{
    for (int waited = 0;; waited += 10) {
        int ended = dos_child_ended(pid, result);
        if (ended != 0 || waited >= timeout_ms) return ended;
        usleep(10000);
    }
}

int dos_wait_any(int *result)
{
    int status = 0;
    pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) return -1;
    *result = exit_result(status);
    return (int)pid;
}

void dos_wait_key(void)
{
    fflush(stdout);
    if (!isatty(STDIN_FILENO)) return;
    struct termios old_t, raw;
    if (tcgetattr(STDIN_FILENO, &old_t) != 0) return;
    raw = old_t;
    raw.c_lflag &= ~(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    char c;
    ssize_t r;
    do {
        r = read(STDIN_FILENO, &c, 1);
    } while (r < 0 && errno == EINTR);
    tcsetattr(STDIN_FILENO, TCSANOW, &old_t);
}
