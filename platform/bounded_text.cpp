/*
 * Cuts text to fit fixed arrays: append_cut and join_path both write through copy_cut, which
 * places the terminator.
 */
#include "bounded_text.h"

#include <cstring>

void copy_cut(char *dst, const char *src, int size)
{
    if (size <= 0) return;
    int n = (int)strnlen(src, (size_t)size - 1);
    memcpy(dst, src, n);
    dst[n] = '\0';
}

void append_cut(char *dst, const char *part, int size)
{
    int have = (int)strlen(dst);
    if (have >= size - 1) return;
    copy_cut(dst + have, part, size - have);
}

int join_path(char *dst, int size, const char *dir, const char *name)
{
    if (size <= 0) return 1;
    size_t have = dst == dir ? strlen(dst) : strnlen(dir, (size_t)size);
    if (dst != dir) copy_cut(dst, dir, size);
    if (have > 0 && dir[have - 1] != '/') {
        append_cut(dst, "/", size);
        ++have;
    }
    append_cut(dst, name, size);
    // Counts uncut lengths: "abc" and "defg" make 8 characters, so size 8 gives 1 for want of a
    // terminator.
    return have + strlen(name) >= (size_t)size;
}
