/*
 * Cuts text to fit fixed-size arrays; appending finds the end of dst, then copies into the room
 * left.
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
