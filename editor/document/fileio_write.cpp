// Safe writing of the files the editor produces, and the file names in its
// messages.
#include "editor/document/fileio_write.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/document/document.h"
#include "model/globals.h"
#include "model/open_file.h"
#include "model/report.h"
#include "model/writer.h"
#include "platform/bounded_text.h"
#include "platform/dos.h"

// The end of the name is kept because it tells files apart: "SCENES/TEST.ZEF" in width 10 keeps
// its last 7 characters and becomes "...EST.ZEF". With a width of 3 or less the dots would leave
// no room for the name, so its bare tail is used. width must not be negative.
void fit_file_name(char *dest, int size, const char *name, int width)
{
    static const char dots[] = "...";
    const int ndots = (int)sizeof dots - 1;
    int len = (int)std::strlen(name);
    if (len <= width || width <= ndots) {
        copy_cut(dest, len <= width ? name : name + len - width, size);
        return;
    }
    char cut[FILE_NAME_SIZE + sizeof dots];
    std::snprintf(cut, sizeof cut, "%s%s", dots, name + len - (width - ndots));
    copy_cut(dest, cut, size);
}

void format_with_name(const char *format, const char *name, int cols, const char *reason)
{
    char shown[FILE_NAME_SIZE];
    // Fixed text without "%s" and the "!": "!Failed to write %s" counts 16, and a reason of 9
    // characters with its ": " makes 27, so 80 columns leave 53 for the name.
    int fixed = (int)std::strlen(format) - 2 - (format[0] == '!');
    if (reason) fixed += 2 + (int)std::strlen(reason);
    if (cols > fixed)
        fit_file_name(shown, sizeof shown, name, cols - fixed);
    else
        copy_cut(shown, name, sizeof shown);
    std::snprintf(doc.file_msg, sizeof doc.file_msg, format, shown);
    if (reason) {
        size_t used = std::strlen(doc.file_msg);
        std::snprintf(doc.file_msg + used, sizeof doc.file_msg - used, ": %s", reason);
    }
}

void report_file_failure(const char *format, const char *name, int err)
{
    format_with_name(format, name, doc.message_cols, err ? std::strerror(err) : nullptr);
    // Every format of a failure starts with "!": the model's message hook
    // takes it to the editor's alert route, in red on the message line.
    message_fn(doc.file_msg);
    doc.save_failed = 1;
}

// Permissions of a new file: what the creation mask leaves of rw-rw-rw-.
static mode_t new_file_mode()
{
    // The mask can only be read by setting it, so it is 0 for a moment and put back at once; a
    // mask of 022 gives 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int safe_write(const char *name, const char *mode, file_writer writer, const void *data,
               int follow_link)
{
    char real[REAL_PATH_SIZE];
    if (write_target(name, follow_link, real, sizeof real)) {
        report_file_failure("!Failed to open %s for output", name, errno);
        return 1;
    }
    char tmp[REAL_PATH_SIZE + 16];
    // slash points into real and is used again for the directory sync, so real must stay unchanged
    // until then.
    const char *slash = std::strrchr(real, '/');
    if (slash)
        std::snprintf(tmp, sizeof tmp, "%.*s/$vtXXXXXX", (int)(slash - real), real);
    else
        std::snprintf(tmp, sizeof tmp, "$vtXXXXXX");

    int fd = mkstemp(tmp);
    if (fd < 0) {
        report_file_failure("!Failed to open %s for output", name, errno);
        return 1;
    }
    struct stat st;
    mode_t perms = new_file_mode();
    // mkstemp creates the file private to its owner; without this, replacing a file would change
    // its permissions.
    if (stat(real, &st) == 0 && S_ISREG(st.st_mode)) perms = st.st_mode & 07777;
    fchmod(fd, perms);

    FILE *fp = fdopen(fd, mode);
    if (!fp) {
        // close and unlink may overwrite errno, so the reason is saved first.
        int err = errno;
        close(fd);
        unlink(tmp);
        report_file_failure("!Failed to write %s", name, err);
        return 1;
    }
    // The reason shown is that of the first step that failed (0: none
    // known, as when the writer itself refused).
    errno = 0;
    int bad = writer(fp, data);
    int err = bad ? errno : 0;
    // Buffered output may fail only here, and ferror also catches an earlier stream error that the
    // writer did not return.
    if (std::fflush(fp) != 0 || std::ferror(fp)) {
        if (!bad) err = errno;
        bad = 1;
    }
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (!bad && fsync(fileno(fp)) != 0) {
        err = errno;
        bad = 1;
    }
    // Closed even after a failure, to release the descriptor.
    if (std::fclose(fp) != 0) {
        if (!bad) err = errno;
        bad = 1;
    }
    if (!bad && std::rename(tmp, real) != 0) {
        err = errno;
        bad = 1;
    }
    if (bad) {
        unlink(tmp);
        report_file_failure("!Failed to write %s", name, err);
        return 1;
    }
    // Make the new directory entry itself durable.
    char dir[REAL_PATH_SIZE];
    // For a file in the root, such as "/A.ZEF", the length would be 0; 1 keeps the "/".
    if (slash)
        std::snprintf(dir, sizeof dir, "%.*s", slash == real ? 1 : (int)(slash - real), real);
    else
        copy_cut(dir, ".", sizeof dir);
    int dfd = open(dir, O_RDONLY | O_DIRECTORY);
    // A failure here is not reported, since the complete file already stands under its name.
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    doc.save_failed = 0;
    return 0;
}

int write_animation(FILE *fp, const void *) { return print_objfile(fp); }

int write_objfile(const char *name) { return safe_write(name, "w", write_animation, nullptr, 1); }
