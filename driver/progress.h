// The progress line zefd prints after each rendered frame, and the
// account of a range that it comes from.
#ifndef VELTO_DRIVER_PROGRESS_H
#define VELTO_DRIVER_PROGRESS_H

// Writes into `buf` (capacity `size`) the text of the progress line
//   "frame F done (K of N), elapsed T, about R left\n"
// (zefd_report puts zefd's prefix before it) for frame `frame`, the
// `done`-th of `total` frames, `elapsed` seconds after the range began; the time left is estimated from the mean time per
// frame so far.  Times are "m:ss", or "h:mm:ss" from one hour on.
void format_progress(char *buf, int size, int frame, int done, int total, double elapsed);

// Writes `seconds` (rounded to whole seconds) as "m:ss" or "h:mm:ss".
void format_duration(char *buf, int size, double seconds);

// Seconds of the monotonic clock.
double now_seconds();

// The account of a range rendered side by side: frames done, the earliest
// failure, and whether starting more frames has stopped.
class range_tally {
public:
    int total = 0;
    int done = 0;
    int failed = 0;       // 1: some frame failed
    int failed_frame = 0; // the earliest failed frame (0 is a frame like any other)
    int stopping = 0;
    double began = 0;

    // `frame` failed: the reason reported just before becomes its account
    // (note_failed_frame), and no further frames start.
    void fail(int frame);

    // `frame` is done: counts it and prints its progress line.
    void frame_done(int frame);

    // Ends the range: after a stop signal reports the stop and returns
    // RANGE_STOPPED + its number; after a failure reports what is left and
    // where to resume (stop_range) and returns RANGE_FAILED; otherwise
    // returns RANGE_DONE.
    int finish();
};

#endif
