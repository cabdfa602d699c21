// The chunked render: when every frame's batch file is the same POV-Ray
// command apart from the frame number, the frame generator writes the
// scenes of the whole range ("zef3 --range", several runs side by side in
// the range's job directory) and POV-Ray's own animation loop renders runs
// of consecutive frames ("chunks") over a wrapper scene that includes each
// frame's scene by its number, several chunks side by side, each started
// as soon as the generator has written its frames.  How long the chunks
// are and how many go at once is planned from what the runs cost
// (render_plan.h), or fixed by -j.
// A chunk's images are written into a directory of its own; each one is
// renamed into the project directory, to exactly the name the frame's own
// command gives it, once it is complete: when POV-Ray has begun the next
// frame's image or ended well.  Progress lines, --skip-done, the first-
// failure stop and the stop by SIGTERM or SIGHUP are those of the frame
// by frame render (parallel_render.h).
#ifndef VELTO_DRIVER_CHUNKED_RENDER_H
#define VELTO_DRIVER_CHUNKED_RENDER_H

#include "frame_range.h"

// Result of chunked_render when the range is to be rendered frame by
// frame instead (nothing was rendered; the reason was printed).
const int chunk_not_used = -1;

// Renders the range in chunks with `jobs` POV-Ray runs side by side, each
// an equal share of the frames (0: as planned, render_plan.h; on a disk
// short of room fewer, down to one).  Returns a range_result
// as parallel_render does, or chunk_not_used when the range does
// not qualify: fewer than two frames, a first frame below 1, a render copy
// whose command does not run POV-Ray, a generator that made
// nothing for the first frame, or any frame's command that is not the
// first frame's apart from the frame number (chunk_command.h).
int chunked_render(const frame_range *range, int jobs, int skip_done);

#endif
