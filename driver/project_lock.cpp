#include "project_lock.h"

#include "platform/bounded_text.h"
#include "platform/render_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int lock_fd = -1;
int lock_alone = 0;

// Whether the lock file's name still leads to the file open as `fd` (a
// render that ended may have removed it between our open and our lock).
int still_named(int fd)
{
    struct stat held, named;
    return fstat(fd, &held) == 0 && lstat(render_lock_name, &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The description the holder wrote, without its line end.
void read_holder(int fd, char *holder, int size)
{
    if (size <= 0) return;
    char line[512];
    ssize_t n = pread(fd, line, sizeof line - 1, 0);
    line[n > 0 ? n : 0] = '\0';
    line[strcspn(line, "\n")] = '\0';
    copy_cut(holder, line, size);
}

} // namespace

int take_project_lock(int shared, const char *what, char *holder, int size)
{
    if (size > 0) holder[0] = '\0';
    for (int attempt = 0; attempt < 20; ++attempt) {
        int fd = open(render_lock_name, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == ELOOP) {
            // A link planted under the name is no lock: it is replaced.
            unlink(render_lock_name);
            continue;
        }
        if (fd < 0) return -1;
        if (flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
            int e = errno;
            if (e == EWOULDBLOCK) read_holder(fd, holder, size);
            close(fd);
            errno = e;
            return e == EWOULDBLOCK ? 1 : -1;
        }
        if (!still_named(fd)) {
            close(fd);
            continue;
        }
        struct stat st;
        // The renders sharing the lock are tasks of one range: the first
        // one's description stands for all.
        if (!shared || (fstat(fd, &st) == 0 && st.st_size == 0)) {
            char line[512];
            snprintf(line, sizeof line, "%s\n", what);
            if (ftruncate(fd, 0) != 0 || pwrite(fd, line, strlen(line), 0) < 0) {
                // The description is only for the one refused.
            }
        }
        lock_fd = fd;
        lock_alone = !shared;
        return 0;
    }
    errno = EAGAIN;
    return -1;
}

void release_project_lock()
{
    if (lock_fd < 0) return;
    // Whoever holds the lock alone may remove the file; one that waits for
    // it then sees the name gone and takes a new one.
    if ((lock_alone || flock(lock_fd, LOCK_EX | LOCK_NB) == 0) && still_named(lock_fd))
        unlink(render_lock_name);
    close(lock_fd);
    lock_fd = -1;
    lock_alone = 0;
}
