// Output files written under a temporary name and renamed into place.
#include "generator/out_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "generator/frame.h"
#include "model/globals.h"
#include "platform/dos.h"

// The temporary file being written, removed when the program ends before
// it is committed (the path evaluator stops the program on a bad path).
static out_file *pending = nullptr;

static void remove_pending()
{
    if (pending && pending->fp)
        unlink(pending->tmp);
}

int out_open(out_file *of, const char *name, int exact)
{
    static int registered = 0;
    if (!registered) {
        std::atexit(remove_pending);
        registered = 1;
    }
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
    static unsigned serial = 0;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; tries++) {
        std::snprintf(of->tmp, sizeof of->tmp, "%s.%ld.%u", of->real, (long)getpid(),
                      serial++);
        fd = open(of->tmp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return 1;
    }
    if (fd < 0)
        return 1;
    of->fp = fdopen(fd, "w");
    if (!of->fp) {
        int e = errno;
        close(fd);
        unlink(of->tmp);
        errno = e;
        return 1;
    }
    pending = of;
    return 0;
}

void out_line(out_file *of, const char *text)
{
    if (of->err)
        return;
    errno = 0;
    if (std::fputs(text, of->fp) == EOF || std::putc('\n', of->fp) == EOF)
        of->err = errno ? errno : EIO;
}

int out_commit(out_file *of)
{
    errno = 0;
    if (!of->err && std::fflush(of->fp) != 0)
        of->err = errno ? errno : EIO;
    errno = 0;
    if (std::fclose(of->fp) != 0 && !of->err)
        of->err = errno ? errno : EIO;
    of->fp = nullptr;
    pending = nullptr;
    if (!of->err && std::rename(of->tmp, of->real) != 0)
        of->err = errno;
    if (!of->err)
        return 0;
    unlink(of->tmp);
    char text[MSG_SIZE + OUT_PATH_SIZE];
    std::snprintf(text, sizeof text, "Failed to write %s: %s", of->name, std::strerror(of->err));
    anim_err_msg(text);
    return 1;
}

void out_discard(out_file *of)
{
    if (of->fp)
        std::fclose(of->fp);
    of->fp = nullptr;
    pending = nullptr;
    unlink(of->tmp);
}
