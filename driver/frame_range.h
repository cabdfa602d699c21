// The frame range of a render run, as the editor passes it to zefd.
#ifndef VELTO_DRIVER_FRAME_RANGE_H
#define VELTO_DRIVER_FRAME_RANGE_H

class frame_range {
public:
    int first = 1;
    int last = 0;
    int step = 1;
};

// How the render of a range ended, as zefd's exit status: every frame
// rendered, a failure (reported), or a stop by a signal, which gives
// RANGE_STOPPED plus the signal's number.  RANGE_SERIAL is a render side
// by side giving up before any frame failed, because a frame names a path
// through ".." (job_dir.h, reported): the range is to be rendered one frame
// after another; zefd never ends with it.
enum range_result { RANGE_DONE = 0, RANGE_FAILED = 1, RANGE_SERIAL = 2, RANGE_STOPPED = 128 };

// Reads one decimal integer (optional sign, blanks around it allowed) from
// `text` into *value.  Returns 0 done, 1 when the text is not a number or
// does not fit an int.
int read_frame_number(const char *text, int *value);

// Reads first, last and step from arguments 4, 5 and 6 of the driver's
// argument vector.  Returns 0 done; 1 when an argument is missing or not a
// number, with `bad` (capacity `size`) holding the offending text, or ""
// when the argument was missing.
int read_frame_range(int argc, char *const argv[], frame_range *range, char *bad, int size);

// The most frames one range may hold.
const long long max_range_frames = 1000000;

// Number of frames the range renders: first, first + step, ... up to last
// (0 when first > last or the step is below 1), counted in 64 bits so that
// any two int frame numbers give the true count.
long long frame_count(const frame_range *range);

// Tells whether the range can be rendered: 0 yes; 1 when the step is below
// 1 or the range holds more than max_range_frames frames, with the reason
// written to `why` (capacity `size`).
int check_frame_range(const frame_range *range, char *why, int size);

#endif
