// A render beside the editor: the render driver zefd runs as a child of
// the editor (with --beside-editor) while the window stays and takes
// input.  The driver's output goes to the file render_output_file in the
// project directory, which the editor reads for its progress lines; the
// message line shows the progress over a bar (frames done of all, the
// frame being rendered, the time spent and the time left), and the Stop
// button in place of the memory read-out (or Esc) ends the range as a
// SIGTERM does: the frames done are kept and said.  The render works on
// its own copy of the animation (the render copy, platform/render_files.h),
// so the project can be edited meanwhile.  At the end the message line says
// it is done, or the failure in red (the driver's reason from the hand-back
// message), and zefd.log holds the whole output as after any range.
#ifndef EDITOR_RENDER_JOB_H
#define EDITOR_RENDER_JOB_H

#include <vector>

extern const char *const render_output_file; // "$velto.out"

// The progress of a range as the driver's lines tell it.
struct render_progress {
    int first = 0, last = 0, step = 1; // the range
    int total = 0;                     // frames in it
    int done = 0;                      // frames rendered (or skipped as done) so far
    int current = 0;                   // the range's first frame not done yet
    std::vector<char> done_at;         // 1 for each frame of the range that is done
};

// Sets p up for the range first, first + step, ... up to last (step at
// least 1), nothing done.
void start_progress(render_progress *p, int first, int last, int step);
// Takes in one line of the driver's output: a progress line of a frame of
// the range (zefd_line_prefix, then "frame N done (K of M), ...") marks it
// done.  1 when it was such a line.
int take_progress_line(render_progress *p, const char *line);
// The progress as the message line shows it, e.g. "Rendering frame 13, 12
// of 30 done, 0:05 elapsed, 0:08 left" (no time left before the first
// frame is done), elapsed_ms after the start; into out (size bytes).
void compose_progress(char *out, int size, const render_progress *p, unsigned long elapsed_ms);
// A duration as "m:ss", from an hour on "h:mm:ss".
void format_duration(char *out, int size, unsigned long ms);

// Starts the render driver beside the editor for the range with the
// argument vector argv (null-terminated; argv[0] the driver's name, the
// options and the editor's vector after it).  0 started (the Stop button
// shows); 1 not started, the reason shown in red.
int start_render_beside(char *const argv[], int first, int last, int step);
// 1 while a render started by start_render_beside runs.
int render_running();
// Stop button and Esc during a render: asks the driver to stop as SIGTERM
// does; the end is seen and said by render_idle.
void StopRender();
// Run between inputs (the input poll's idle hook, outside dialogs): takes
// in the driver's new output, redraws the progress when the message line
// shows it and, once the driver has ended, says how the range ended.
void render_idle();
// The message line shows the progress (as clr_message does while a render
// runs).
void show_render_progress();
// At the end of the editor: stops a running render and waits for the
// driver to end, so that it cleans up after itself.
void stop_render_and_wait();
// The progress of the render running or last run (for tests).
const render_progress &render_job_progress();

#endif
