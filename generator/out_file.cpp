// Output files written under a temporary name and renamed into place.
#include "generator/out_file.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "generator/anim_error.h"
#include "model/globals.h"
#include "platform/dos.h"

// The temporary file from its creation to its rename, removed when the
// program ends before: by exit (the path evaluator stops the program on a bad
// path) or by a signal that stops it (a render stopped with Ctrl+C).
static out_file *volatile pending = nullptr;

static void remove_pending()
{
    out_file *of = pending;
    if (of) unlink(of->tmp);
}

static const int STOPS[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

static void stop_signals(sigset_t *set)
{
    sigemptyset(set);
    for (int sig : STOPS) sigaddset(set, sig);
}

static void stop_by_signal(int sig)
{
    remove_pending();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Arranges, once, for remove_pending to run however the program ends; a
// stop signal that is ignored stays ignored.
static void remove_pending_at_end()
{
    static int registered = 0;
    if (registered) return;
    registered = 1;
    std::atexit(remove_pending);
    for (int sig : STOPS) {
        struct sigaction now;
        if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_DFL)
            signal(sig, stop_by_signal);
    }
}

int out_open(out_file *of, const char *name, int exact)
{
    remove_pending_at_end();
    of->fp = nullptr;
    of->name = name;
    of->err = 0;
    if (exact)
        std::snprintf(of->real, sizeof of->real, "%s", name);
    else
        dos_resolve(name, of->real, sizeof of->real);
    struct stat st;
    if (lstat(of->real, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return 1;
    }
    // A name of this process's own beside the final one, created
    // exclusively (never an existing file or link), with the permissions
    // the creation mask gives a new file.
    // The stop signals wait while the file is created and not yet pending.
    static unsigned serial = 0;
    sigset_t stops, saved;
    stop_signals(&stops);
    sigprocmask(SIG_BLOCK, &stops, &saved);
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; tries++) {
        std::snprintf(of->tmp, sizeof of->tmp, "%s.%ld.%u", of->real, (long)getpid(), serial++);
        fd = open(of->tmp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd >= 0) pending = of;
    int e = errno;
    sigprocmask(SIG_SETMASK, &saved, nullptr);
    if (fd < 0) {
        errno = e;
        return 1;
    }
    of->fp = fdopen(fd, "w");
    if (!of->fp) {
        e = errno;
        close(fd);
        unlink(of->tmp);
        pending = nullptr;
        errno = e;
        return 1;
    }
    setvbuf(of->fp, of->buffer, _IOFBF, sizeof of->buffer);
    return 0;
}

void out_line(out_file *of, const char *text)
{
    out_text(of, text);
    if (of->err) return;
    errno = 0;
    if (std::putc('\n', of->fp) == EOF) of->err = errno ? errno : EIO;
}

void out_text(out_file *of, const char *text)
{
    if (of->err) return;
    errno = 0;
    if (std::fputs(text, of->fp) == EOF) of->err = errno ? errno : EIO;
}

int out_commit(out_file *of)
{
    errno = 0;
    if (!of->err && std::fflush(of->fp) != 0) of->err = errno ? errno : EIO;
    errno = 0;
    if (std::fclose(of->fp) != 0 && !of->err) of->err = errno ? errno : EIO;
    of->fp = nullptr;
    if (!of->err && std::rename(of->tmp, of->real) != 0) of->err = errno;
    if (of->err) unlink(of->tmp);
    pending = nullptr;
    if (!of->err) return 0;
    char text[MSG_SIZE + OUT_PATH_SIZE];
    std::snprintf(text, sizeof text, "Failed to write %s: %s", of->name, std::strerror(of->err));
    anim_err_msg(text);
    return 1;
}

void out_discard(out_file *of)
{
    if (of->fp) std::fclose(of->fp);
    of->fp = nullptr;
    unlink(of->tmp);
    pending = nullptr;
}
