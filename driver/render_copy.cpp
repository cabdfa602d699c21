/*
 * Freezes the range's settings file by copying it byte for byte into a private file, and later
 * tells whether the project's file still says the same. The name of the private file and the stat
 * data of its source are shared state: keeping sets both, checking and comparing read them,
 * dropping clears the name. Keeping therefore comes first; without a kept file the check reads the
 * project's own file and the comparison reports no change. The command lines for the frame
 * generator are built here too.
 */
#include "render_copy.h"

#include "zefd_report.h"

#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "platform/render_files.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Empty means that nothing is kept, and the functions below branch on that. The name is relative,
// so the current directory must stay the same from keeping to dropping.
char kept[64] = "";
// The render copy in the project as it was when kept, for a quick look.
struct stat kept_from;

// Finds the render copy of the current directory into `path`; 0 found.
int find_render_copy(char *path, int size) { return dos_resolve(render_copy_arg(), path, size); }

// 1 when the two open files hold the same bytes.
int same_content(FILE *a, FILE *b)
{
    char x[8192], y[8192];
    for (;;) {
        size_t n = fread(x, 1, sizeof x, a);
        size_t m = fread(y, 1, sizeof y, b);
        // The lengths are compared first, so memcmp sees only bytes that both reads filled.
        if (n != m || memcmp(x, y, n) != 0) return 0;
        // Both ended together; a read error also gives zero bytes and must not pass for equality.
        if (n == 0) return !ferror(a) && !ferror(b);
    }
}

// The value of a header line "word value" of the animation file, trimmed;
// a comment alone is no value.
void header_value(const char *rest, char *value, int size)
{
    while (*rest == ' ' || *rest == '\t') ++rest;
    copy_cut(value, rest, size);
    int n = (int)strlen(value);
    while (n > 0 && strchr(" \t\r\n", value[n - 1])) value[--n] = '\0';
    if (strncmp(value, "//", 2) == 0) value[0] = '\0';
}

} // namespace

int keep_render_copy(char *why, int size)
{
    char from[4096];
    if (find_render_copy(from, sizeof from) != 0) {
        snprintf(why, size, "no render copy %s here", render_copy_name);
        return 1;
    }
    snprintf(kept, sizeof kept, ".zefd_%ld_zef", (long)getpid());
    // O_EXCL below fails on an existing name, such as one left by an earlier process with the same
    // id.
    unlink(kept);
    FILE *in = fopen(from, "rb");
    int fd = open(kept, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    FILE *out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    // Without a stream nothing else would close the descriptor; otherwise fclose does.
    if (!out && fd >= 0) close(fd);
    // Taken from the open file, so the stat data belong to the bytes read even if the name is
    // replaced meanwhile.
    int failed = !in || !out || fstat(fileno(in), &kept_from) != 0;
    char buf[8192];
    size_t n;
    while (!failed && (n = fread(buf, 1, sizeof buf, in)) > 0) failed = fwrite(buf, 1, n, out) != n;
    if (!failed && ferror(in)) failed = 1;
    // Saved at once, since the closing calls may change errno.
    int e = errno;
    if (in) fclose(in);
    // Buffered bytes are written only here, so a full disk may first show now.
    if (out && fclose(out) != 0 && !failed) {
        failed = 1;
        e = errno;
    }
    if (failed) {
        // A disk too full for the copy: the range goes on without it (its
        // frames then meet the full disk themselves and say so).
        drop_render_copy();
        zefd_report(REPORT_OUT,
                    "no copy of %s can be kept (%s): should it be written anew "
                    "while the range renders, frames would change with it",
                    render_copy_name, strerror(e));
    }
    return 0;
}

const char *kept_render_copy() { return kept; }

int check_render_copy(char *why, int size)
{
    char path[4096];
    if (!kept[0] && find_render_copy(path, sizeof path) != 0) {
        snprintf(why, size, "no render copy %s here", render_copy_name);
        return 1;
    }
    FILE *f = fopen(kept[0] ? kept : path, "r");
    if (!f) {
        snprintf(why, size, "cannot read %s: %s", render_copy_name, strerror(errno));
        return 1;
    }
    char line[1024], input[256] = "", command[256] = "";
    while (fgets(line, sizeof line, f)) {
        char *s = line;
        if (strncmp(s, "\xef\xbb\xbf", 3) == 0) s += 3;
        while (*s == ' ' || *s == '\t') ++s;
        // The character after the word must be a blank or a control character: "input" alone at a
        // line end counts as empty, "inputs" is no match. Of repeated lines the last one counts.
        if (strncasecmp(s, "input", 5) == 0 && (s[5] == ' ' || s[5] == '\t' || s[5] < ' '))
            header_value(s + 5, input, sizeof input);
        else if (strncasecmp(s, "command", 7) == 0 && (s[7] == ' ' || s[7] == '\t' || s[7] < ' '))
            header_value(s + 7, command, sizeof command);
    }
    fclose(f);
    if (!input[0] && !command[0])
        snprintf(why, size,
                 "%s names no scene template and no raytracer command "
                 "(its input and command lines are empty)",
                 render_copy_name);
    else if (!input[0])
        snprintf(why, size, "%s names no scene template (its input line is empty)",
                 render_copy_name);
    else if (!command[0])
        snprintf(why, size, "%s names no raytracer command (its command line is empty)",
                 render_copy_name);
    else
        return 0;
    return 1;
}

int render_copy_changed()
{
    if (!kept[0]) return 0;
    char path[4096];
    struct stat st;
    if (find_render_copy(path, sizeof path) != 0 || stat(path, &st) != 0) return 1;
    // Equal stat data spare reading the files; any difference leads to the comparison of bytes.
    if (st.st_ino == kept_from.st_ino && st.st_dev == kept_from.st_dev &&
        st.st_size == kept_from.st_size && st.st_mtim.tv_sec == kept_from.st_mtim.tv_sec &&
        st.st_mtim.tv_nsec == kept_from.st_mtim.tv_nsec)
        return 0;
    FILE *a = fopen(path, "rb");
    FILE *b = fopen(kept, "rb");
    int changed = !a || !b || !same_content(a, b);
    if (a) fclose(a);
    if (b) fclose(b);
    // The next call then takes the quick way again.
    if (!changed) kept_from = st; // rewritten as it was
    return changed;
}

void drop_render_copy()
{
    if (kept[0]) unlink(kept);
    kept[0] = '\0';
}

const char *render_copy_arg()
{
    static char name[32] = "";
    if (!name[0]) {
        copy_cut(name, render_copy_name, sizeof name);
        // The cast matters because tolower is undefined for negative char values other than EOF.
        for (char *p = name; *p; ++p) *p = (char)tolower((unsigned char)*p);
    }
    return name;
}

void frame_command(char *cmd, int size, int frame)
{
    snprintf(cmd, size, "zef3 %s %d", render_copy_arg(), frame);
}

void range_command(char *cmd, int size, int first, int last, int step)
{
    // For 1, 9 and 2 this asks for frames 1, 3, 5, 7 and 9.
    snprintf(cmd, size, "zef3 --range %s %d %d %d", render_copy_arg(), first, last, step);
}
