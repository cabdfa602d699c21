// The messages of zefd's failure paths, in one place.
#ifndef VELTO_DRIVER_RENDER_REPORT_H
#define VELTO_DRIVER_RENDER_REPORT_H

// Each report of a failure below also notes its reason in a line of its
// own, which becomes the range's account for the editor (range_failure).

// The "execute error" report of a run whose result was `result`: the
// system error text when the program could not be started (result -1,
// errno set), its exit status when it ran and failed.
void execute_error(int result);

// The frame generator exited 0 but wrote no batch file for `frame`.
void no_batch_file(int frame);

// One frame after another in the project directory, the render copy there
// no longer holds what it held when the range began (render_copy.h): the
// range stops at `frame`.
void render_copy_rewritten(int frame);

// A failed system call of zefd's own: `what` ("cannot ...") with the
// system error text of errno, as perror prints it.
void system_error(const char *what);

// Ties the reason reported last to `frame`, a frame that failed; of
// several failed frames the earliest keeps its reason.
void note_failed_frame(int frame);

// The one-line account of a range that stopped early or was refused
// ("Render stopped at frame 5: execute error: exit status 1"), set by
// stop_range, refuse_range and refuse_usage; "" while none is.
const char *range_failure();

// A range argument or option that cannot be used: prints
// "<why> -- nothing rendered" after an empty line, and the key prompt;
// waits for a key.
void refuse_range(const char *why);

// Too few range arguments: the usage line, pointing to --help, with
// " -- nothing rendered", then the key prompt and the wait.
void refuse_usage();

// Starts the account of the frames of `range` that are done; every way of
// rendering notes each frame it finished or skipped as done.
class frame_range;
void begin_range_account(const frame_range *range);

// `frame` of the range is rendered (or was there already, --skip-done).
void note_frame_done(int frame);

// After a failure at `frame` (the earliest failed frame): names the frames
// of the range that were not rendered (as "3, 10-12" where they are not one
// run to the end) and where to resume, prints the key prompt and waits.
void stop_range(int frame);

// A file of the range, `what` (the render copy, "frame 7: " and a scene),
// names a path through "..", which leads elsewhere from a job directory:
// says that the range renders one frame after another instead.
void parent_path_found(const char *what);

// A frame whose image already exists and is therefore not rendered again.
void frame_skipped(int frame, const char *image);

// For --skip-done: returns 1 when `image` (the frame's image in the
// project directory) is complete, reported as skipped; 0 when the frame is
// to be rendered, after naming an incomplete image as such.
int skip_finished_frame(int frame, const char *image);

#endif
