/*
 * Turns the command line's texts into a frame_range and judges its size. The readers check only
 * that each text is a number; order and step are left to frame_count and check_frame_range, which
 * should run before the range is used.
 */
#include "frame_range.h"

#include "platform/bounded_text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

int read_frame_number(const char *text, int *value)
{
    if (!text) return 1;
    const char *p = text;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '\0') return 1;
    char *end = nullptr;
    // strtol sets errno only on failure, so an old ERANGE would otherwise reject a good number.
    errno = 0;
    long v = strtol(p, &end, 10);
    if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX) return 1;
    while (*end == ' ' || *end == '\t') ++end;
    // Refuses trailing text such as "12x"; *value is still untouched.
    if (*end != '\0') return 1;
    *value = (int)v;
    return 0;
}

int read_frame_range(int argc, char *const argv[], frame_range *range, char *bad, int size)
{
    int *fields[3] = {&range->first, &range->last, &range->step};
    if (size > 0) bad[0] = '\0';
    for (int i = 0; i < 3; ++i) {
        int pos = 4 + i;
        if (pos >= argc || !argv[pos]) return 1;
        if (read_frame_number(argv[pos], fields[i]) != 0) {
            copy_cut(bad, argv[pos], size);
            return 1;
        }
    }
    return 0;
}

long long frame_count(const frame_range *range)
{
    if (range->step < 1 || range->first > range->last) return 0;
    // Widened before subtracting, as the span of two ints can overflow an int. Frames 1 to 10 step
    // 4 give 9 / 4 + 1 = 3.
    long long span = (long long)range->last - range->first;
    return span / range->step + 1;
}

int check_frame_range(const frame_range *range, char *why, int size)
{
    if (range->step < 1) {
        snprintf(why, size, "frame step %d is below 1", range->step);
        return 1;
    }
    long long frames = frame_count(range);
    if (frames > max_range_frames) {
        snprintf(why, size, "frames %d to %d step %d are %lld frames, more than %lld in one range",
                 range->first, range->last, range->step, frames, max_range_frames);
        return 1;
    }
    // An empty range, with first above last, passes too: its count is 0.
    return 0;
}
