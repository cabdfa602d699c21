/*
 * Keeps the account of a range while its frames end and words the progress line from it. `total`
 * and `began` must be set before the first frame_done, which computes the time left from them.
 * finish comes last and lets a stop signal outrank a failure.
 */
#include "progress.h"

#include "frame_range.h"
#include "render_report.h"
#include "stop_signal.h"
#include "zefd_report.h"

#include <cstdio>
#include <ctime>

void format_duration(char *buf, int size, double seconds)
{
    if (seconds < 0) seconds = 0;
    // Rounding comes before the split, so 59.6 seconds gives "1:00" and not "0:60".
    long s = (long)(seconds + 0.5);
    long h = s / 3600, m = (s / 60) % 60, sec = s % 60;
    if (h > 0)
        snprintf(buf, size, "%ld:%02ld:%02ld", h, m, sec);
    else
        snprintf(buf, size, "%ld:%02ld", m, sec);
}

void format_progress(char *buf, int size, int frame, int done, int total, double elapsed)
{
    char spent[32], left[32];
    format_duration(spent, sizeof spent, elapsed);
    // With 3 of 10 frames done in 60 seconds, 60 / 3 * 7 leaves 140, shown as "2:20".
    double remaining = done > 0 ? elapsed / done * (total - done) : 0.0;
    format_duration(left, sizeof left, remaining);
    snprintf(buf, size, "frame %d done (%d of %d), elapsed %s, about %s left\n", frame, done, total,
             spent, left);
}

double now_seconds()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

void range_tally::fail(int frame)
{
    note_failed_frame(frame);
    // Frames may fail out of order: 7 and then 5 leaves 5.
    if (!failed || frame < failed_frame) failed_frame = frame;
    failed = 1;
    stopping = 1;
}

void range_tally::frame_done(int frame)
{
    ++done;
    note_frame_done(frame);
    char line[160];
    format_progress(line, sizeof line, frame, done, total, now_seconds() - began);
    zefd_report(REPORT_OUT, "%s", line);
}

int range_tally::finish()
{
    if (stop_signal) {
        zefd_report(REPORT_OUT, "\nstopped by signal %d; unfinished frames removed\n",
                    (int)stop_signal);
        return RANGE_STOPPED + stop_signal;
    }
    if (failed) {
        stop_range(failed_frame);
        return RANGE_FAILED;
    }
    return RANGE_DONE;
}
