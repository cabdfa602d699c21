#include "serial_render.h"

#include "frame_image.h"
#include "output_guard.h"
#include "progress.h"
#include "render_copy.h"
#include "render_report.h"
#include "stop_signal.h"
#include "stoppable_run.h"
#include "zefd_report.h"

#include "platform/dos.h"
#include "platform/render_files.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace {

// How the render of one frame ended.
enum frame_result {
    FRAME_DONE,
    FRAME_FAILED,  // reported
    FRAME_SKIPPED, // --skip-done: its image is there
    FRAME_STOPPED, // by a signal: a half image removed, nothing else reported
};

// Renders one frame.
frame_result render_frame(int frame, int skip_done)
{
    char cmd[64];
    // The generator reads the render copy here, in the project directory:
    // one rewritten since the range began (the editor writes it at every
    // hand-over) would give frames of another animation.
    if (render_copy_changed()) {
        render_copy_rewritten(frame);
        return FRAME_FAILED;
    }
    frame_command(cmd, sizeof cmd, frame);
    zefd_report(REPORT_OUT, "\nexecuting \"%s\"\n", cmd);

    if (dos_remove(batch_name) != 0 && errno != ENOENT) {
        char what[64];
        snprintf(what, sizeof what, "cannot remove %s", batch_name);
        system_error(what);
        return FRAME_FAILED;
    }
    int stopped = 0;
    int result = run_stoppable(cmd, &stopped);
    if (stop_signal) return FRAME_STOPPED;
    if (result != 0) {
        execute_error(result);
        return FRAME_FAILED;
    }
    if (dos_access(batch_name, DOS_F_OK) != 0) {
        no_batch_file(frame);
        return FRAME_FAILED;
    }

    frame_image image;
    find_frame_image(batch_name, ".", frame, &image);
    if (skip_done && skip_finished_frame(frame, image.kept)) return FRAME_SKIPPED;
    // The image and POV-Ray's state file beside it are written anew: a
    // link planted under either name is taken away, never written through.
    output_guard guard;
    guard_file(&guard, image.written);
    if (drop_planted_links(&guard)) guard_file(&guard, image.written);
    if (stop_signal) return FRAME_STOPPED;
    result = run_stoppable(batch_name, &stopped);
    if (result != 0 || stopped) {
        // A run the stop reached is dropped as a failed one, whatever its
        // status; one that ended before the stop keeps its image.
        if (drop_partial_output(&guard))
            zefd_report(REPORT_OUT, "removed the incomplete image %s\n", guard.name);
        if (drop_state_file(&guard))
            zefd_report(REPORT_OUT, "removed POV-Ray's render state file %s\n", guard.state);
        if (stopped || stop_signal) return FRAME_STOPPED;
        execute_error(result);
        return FRAME_FAILED;
    }
    // An image named after the scene gets the frame's number, so the next
    // frame does not write over it.
    if (keep_frame_image(".", &image))
        zefd_report(REPORT_OUT, "frame %d: %s kept as %s\n", frame, image.written, image.kept);
    return FRAME_DONE;
}

} // namespace

int serial_render(const frame_range *range, int skip_done)
{
    int total = (int)frame_count(range); // checked: at most max_range_frames
    double began = now_seconds();
    int done = 0;
    int failed = 0;
    int failed_frame = 0;
    stop_catch saved;
    catch_stop(&saved);
    for (long long f = range->first; f <= range->last && !stop_signal; f += range->step) {
        int frame = (int)f;
        frame_result result = render_frame(frame, skip_done);
        if (result == FRAME_STOPPED) break;
        if (result == FRAME_FAILED) {
            failed = 1;
            failed_frame = frame;
            note_failed_frame(frame);
            break;
        }
        ++done;
        note_frame_done(frame);
        char line[160];
        format_progress(line, sizeof line, frame, done, total, now_seconds() - began);
        zefd_report(REPORT_OUT, "%s", line);
    }
    release_stop(&saved);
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
