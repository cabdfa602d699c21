/*
 * Builds and recognises the file names that the programs of a render share, and reads a batch
 * file's command back. The builders format into the caller's buffer and return 1 for a cut name,
 * which is still terminated. The numbered names take their digits from frame_number, so scene and
 * batch file of a frame carry the same number.
 */
#include "render_files.h"

#include "bounded_text.h"
#include "dos.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

const char *const render_copy_name = "$RENDER.ZEF";
const char *const scene_base = "tmp_rndr";
const char *const batch_name = "$TMP_BAT.BAT";
const char *const batch_base = "$TMP_BAT";
const char *const batch_ext = ".BAT";
const char *const render_lock_name = ".zefd_lock";
const char *const handback_name = "$velto.msg";
const char *const zefd_line_prefix = "ZEFD: ";

int frame_number(char *dst, int size, int frame)
{
    // Must come before the cast below, which would turn a negative size into a huge one; dst stays
    // untouched.
    if (size <= 0) return 1;
    int n = snprintf(dst, (size_t)size, "%0*d", frame_digits, frame);
    // snprintf returns the full length wanted: frame 12345 needs 5 characters, so size 5 counts as
    // cut and size 6 fits.
    return n < 0 || n >= size;
}

// scene_base or batch_base, the frame's number and `ext` into `dst`.
static int numbered_name(char *dst, int size, const char *base, int frame, const char *ext)
{
    char number[16];
    frame_number(number, sizeof number, frame);
    if (size <= 0) return 1;
    int n = snprintf(dst, (size_t)size, "%s%s%s", base, number, ext);
    return n < 0 || n >= size;
}

int scene_name(char *dst, int size, const char *ext)
{
    if (size <= 0) return 1;
    int n = snprintf(dst, (size_t)size, "%s%s", scene_base, ext);
    return n < 0 || n >= size;
}

int range_scene_name(char *dst, int size, int frame, const char *ext)
{
    return numbered_name(dst, size, scene_base, frame, ext);
}

int range_batch_name(char *dst, int size, int frame)
{
    return numbered_name(dst, size, batch_base, frame, batch_ext);
}

int is_scene_file(const char *name)
{
    // Only the prefix is compared, so the number and the extension do not matter.
    return strncasecmp(name, scene_base, strlen(scene_base)) == 0;
}

int is_batch_file(const char *name)
{
    return strncasecmp(name, batch_base, strlen(batch_base)) == 0;
}

int read_batch_line(const char *path, char *line, int size)
{
    FILE *f = dos_fopen(path, "r");
    if (!f) return 1;
    char buf[2048];
    int lines = 0;
    int failed = 0;
    if (size > 0) line[0] = '\0';
    while (fgets(buf, sizeof buf, f)) {
        size_t n = strlen(buf);
        if (n > 0 && buf[n - 1] != '\n' && !feof(f)) failed = 1; // a line too long
        char *s = buf;
        while (*s == ' ' || *s == '\t') ++s;
        n = strlen(s);
        while (n > 0 && strchr(" \t\r\n", s[n - 1])) s[--n] = '\0';
        if (n == 0) continue;
        // A second non-empty line fails the read but leaves the first in `line`, so callers must
        // go by the return value.
        if (++lines > 1 || (int)n >= size)
            failed = 1;
        else
            copy_cut(line, s, size);
    }
    fclose(f);
    return failed || lines != 1;
}
