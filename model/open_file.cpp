// File opening for the model and the generator: names are found whatever
// the case of their letters, as on DOS.
#include "model/open_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/bounded_text.h"
#include "platform/dos.h"

FILE *open_file(const char *name, const char *mode) { return dos_fopen(name, mode); }

FILE *open_file_to_read(const char *name)
{
    char real[PATH_MAX];
    dos_resolve(name, real, sizeof real);
    // Opened without waiting (a pipe would wait for its writer), then
    // looked at; a plain file is read as usual from there.
    int fd = open(real, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE *f = fdopen(fd, "r");
    if (!f) close(fd);
    return f;
}

int write_target(const char *name, int follow_link, char *real, int size)
{
    dos_resolve(name, real, size);
    struct stat st;
    char linked[PATH_MAX];
    if (follow_link && lstat(real, &st) == 0 && S_ISLNK(st.st_mode) && realpath(real, linked)) {
        // A target cut short would be another file.
        if ((int)std::strlen(linked) >= size) {
            errno = ENAMETOOLONG;
            return 1;
        }
        copy_cut(real, linked, size);
    }
    // A file that may not be written is not replaced either (a rename
    // would pass over its permissions).
    if (lstat(real, &st) == 0 && !S_ISLNK(st.st_mode) && access(real, W_OK) != 0) return 1;
    return 0;
}
