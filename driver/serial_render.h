// Renders a range one frame after another in the current directory: the
// frame generator, then its batch file, for each frame.
#ifndef VELTO_DRIVER_SERIAL_RENDER_H
#define VELTO_DRIVER_SERIAL_RENDER_H

#include "frame_range.h"

// Returns RANGE_DONE when every frame was rendered (or skipped, with
// `skip_done`, because its image exists), RANGE_FAILED when the range
// stopped at a failure (all reported, key waited for), or RANGE_STOPPED +
// the signal number when SIGTERM or SIGHUP stopped it (the running program
// stopped, an image it left half written removed).
int serial_render(const frame_range *range, int skip_done);

#endif
