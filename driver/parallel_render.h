// Renders a range with several frames side by side, each in a job
// directory of its own (job_dir.h).  Frames are started in range order;
// the first failure stops the starting of further frames, the running ones
// finish, and the failure is reported with its frame.  Each frame's output
// (the generator's and the raytracer's) is printed whole when its step
// ends, so lines of different frames never mix.
#ifndef VELTO_DRIVER_PARALLEL_RENDER_H
#define VELTO_DRIVER_PARALLEL_RENDER_H

#include "frame_range.h"

// Runs the range with at most `jobs` frames at once; with `jobs` 0, as
// many as the processors bear (concurrency.h: frames keep being started
// while the running ones leave processors idle, each offered its share of
// render threads in $ZEFD_THREADS).  Returns RANGE_DONE when
// every frame was rendered (or skipped, with `skip_done`, because its
// image exists in the project directory), RANGE_FAILED after a failure
// (reported, key waited for), or RANGE_STOPPED + the signal number when
// SIGTERM or SIGHUP stopped it (running frames killed, job directories
// removed).
int parallel_render(const frame_range *range, int jobs, int skip_done);

#endif
