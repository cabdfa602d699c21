// The progress line zefd prints after each rendered frame.
#ifndef VELTO_DRIVER_PROGRESS_H
#define VELTO_DRIVER_PROGRESS_H

// Writes into `buf` (capacity `size`) the line
//   "ZEFD: frame F done (K of N), elapsed T, about R left\n"
// for frame `frame`, the `done`-th of `total` frames, `elapsed` seconds
// after the range began; the time left is estimated from the mean time per
// frame so far.  Times are "m:ss", or "h:mm:ss" from one hour on.
void format_progress(char *buf, int size, int frame, int done, int total, double elapsed);

// Writes `seconds` (rounded to whole seconds) as "m:ss" or "h:mm:ss".
void format_duration(char *buf, int size, double seconds);

#endif
