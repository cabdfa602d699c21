#include "editor/shell/render_job.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "editor/views/alerts.h"
#include "editor/command_ids.h"
#include "editor/shell/handback.h"
#include "editor/shell/run_mode.h"
#include "editor/views/status.h"
#include "editor/views/views.h"
#include "platform/dos.h"
#include "platform/render_files.h"
#include "platform/screen.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"

const char *const render_output_file = "$velto.out";

// The one render running beside the editor.
// Real milliseconds the editor waits for a driver it stopped as it ends.
static const int STOP_WAIT_MS = 10000;
// Real milliseconds between two looks at the driver (it runs in real time,
// also beside a replay).
static const unsigned long LOOK_MS = 100;

struct render_job {
    int pid = 0;               // the driver's process, 0 when none runs
    int stop_asked = 0;        // Stop was pressed
    unsigned long started = 0; // real_now_ms at the start
    unsigned long looked = 0;  // real_now_ms of the last look at the driver
    unsigned long shown = 0;   // real_now_ms of the progress drawn last
    int shown_done = -1;       // frames done as drawn last
    FILE *out = nullptr;       // the driver's output, read as it grows
    char partial[512];         // a line not complete yet
    int partial_len = 0;
    int partial_cut = 0; // the line is too long: the rest of it is dropped
    render_progress progress;
};

static render_job job;

void start_progress(render_progress *p, int first, int last, int step)
{
    if (step < 1) step = 1;
    p->first = first;
    p->last = last;
    p->step = step;
    p->total = last >= first ? (int)(((long long)last - first) / step + 1) : 0;
    p->done = 0;
    p->current = first;
    p->done_at.assign(p->total > 0 ? p->total : 0, 0);
}

int take_progress_line(render_progress *p, const char *line)
{
    int frame, done, total;
    size_t prefix = std::strlen(zefd_line_prefix);
    if (std::strncmp(line, zefd_line_prefix, prefix) != 0 ||
        std::sscanf(line + prefix, "frame %d done (%d of %d)", &frame, &done, &total) != 3)
        return 0;
    long long offset = (long long)frame - p->first;
    long long index = offset / p->step;
    if (offset < 0 || index >= p->total || offset % p->step != 0) return 0;
    if (!p->done_at[index]) {
        p->done_at[index] = 1;
        p->done++;
    }
    while (p->current <= p->last && p->done_at[((long long)p->current - p->first) / p->step])
        p->current += p->step;
    return 1;
}

void format_duration(char *out, int size, unsigned long ms)
{
    unsigned long s = (ms + 500) / 1000;
    if (s >= 3600)
        std::snprintf(out, size, "%lu:%02lu:%02lu", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(out, size, "%lu:%02lu", s / 60, s % 60);
}

void compose_progress(char *out, int size, const render_progress *p, unsigned long elapsed_ms)
{
    char spent[24], left[24];
    format_duration(spent, sizeof spent, elapsed_ms);
    int frame = p->current <= p->last ? p->current : p->last;
    if (p->done == 0) {
        std::snprintf(out, size, "Rendering frame %d, 0 of %d done, %s elapsed", frame, p->total,
                      spent);
        return;
    }
    unsigned long long rest = (unsigned long long)elapsed_ms * (p->total - p->done) / p->done;
    format_duration(left, sizeof left, (unsigned long)rest);
    std::snprintf(out, size, "Rendering frame %d, %d of %d done, %s elapsed, %s left", frame,
                  p->done, p->total, spent, left);
}

int render_running() { return job.pid > 0; }

const render_progress &render_job_progress() { return job.progress; }

// The Stop button shows in place of the memory read-out while a render
// runs (show_status draws it), and only then takes presses.
static void show_stop_button(int on)
{
    if (on)
        ctl_msk |= RENDER_GROUP;
    else
        ctl_msk &= ~RENDER_GROUP;
    show_status();
}

int start_render_beside(char *const argv[], int first, int last, int step)
{
    if (render_running()) {
        alert(ALERT_LINE, "A render is running: stop it first");
        return 1;
    }
    // Its output from the start, read as it comes.
    errno = 0;
    int pid = dos_spawn_beside(argv[0], argv, render_output_file, 1, editor_own_environment);
    if (pid < 0) {
        char text[160];
        std::snprintf(text, sizeof text, "Render not started: %s: %s",
                      pid == -2 ? render_output_file : argv[0],
                      std::strerror(errno ? errno : ENOENT));
        alert(ALERT_LINE, text);
        dos_remove(render_output_file);
        return 1;
    }
    job.pid = pid;
    job.stop_asked = 0;
    job.started = real_now_ms();
    job.looked = job.started;
    job.shown = job.started;
    job.shown_done = -1;
    job.partial_len = 0;
    job.partial_cut = 0;
    job.out = dos_fopen(render_output_file, "r");
    start_progress(&job.progress, first, last, step);
    show_stop_button(1);
    show_render_progress();
    return 0;
}

void StopRender()
{
    if (!render_running() || job.stop_asked) return;
    job.stop_asked = 1;
    dos_stop_child(job.pid);
    message("Stopping the render...");
}

void show_render_progress()
{
    if (!render_running()) return;
    char text[160];
    unsigned long now = real_now_ms();
    compose_progress(text, sizeof text, &job.progress, now - job.started);
    const render_progress &p = job.progress;
    show_progress_line(text, p.total > 0 ? (int)((long long)p.done * 1000 / p.total) : 0);
    job.shown = now;
    job.shown_done = p.done;
}

// Takes in the driver's output written since the last time.
static void read_output()
{
    if (!job.out) return;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, job.out)) > 0) {
        for (size_t i = 0; i < n; i++) {
            char c = buf[i];
            if (c == '\n') {
                job.partial[job.partial_len] = '\0';
                if (!job.partial_cut) take_progress_line(&job.progress, job.partial);
                job.partial_len = 0;
                job.partial_cut = 0;
            } else if (job.partial_len < (int)sizeof job.partial - 1) {
                job.partial[job.partial_len++] = c;
            } else {
                job.partial_cut = 1;
            }
        }
    }
    // At the end of what is there so far; the driver writes more later.
    std::clearerr(job.out);
}

// Says how the range ended: the driver's exit status is `result`.
static void render_ended(int result)
{
    const render_progress &p = job.progress;
    char text[200];
    if (result == 0) {
        char spent[24];
        format_duration(spent, sizeof spent, real_now_ms() - job.started);
        std::snprintf(text, sizeof text, "Render done: %d frame%s (%d to %d) in %s", p.total,
                      p.total == 1 ? "" : "s", p.first, p.last, spent);
        message(text);
    } else if (job.stop_asked && result == 128 + SIGTERM) {
        if (p.done < p.total)
            std::snprintf(text, sizeof text,
                          "Render stopped at frame %d: %d of %d frames done and kept", p.current,
                          p.done, p.total);
        else
            std::snprintf(text, sizeof text, "Render stopped: all %d frames done and kept",
                          p.total);
        message(text);
    } else if (result == 1 && show_handback_message()) {
        // The driver's reason is on the message line.
    } else {
        // A driver ended by a signal wrote no zefd.log: its output so far
        // stays where it went.
        if (result > 128)
            std::snprintf(text, sizeof text, "Render ended by signal %d (%s has its output)",
                          result - 128, render_output_file);
        else
            std::snprintf(text, sizeof text,
                          "Render failed: exit status %d (zefd.log has its output)", result);
        alert(ALERT_LINE, text);
    }
    // Only the editor reads the reason of a stop it asked for.
    if (job.stop_asked) dos_remove(handback_name);
}

// Forgets the render that ended; its output file goes unless keep is 1.
static void close_job(int keep)
{
    if (job.out) std::fclose(job.out);
    job.out = nullptr;
    job.pid = 0;
    if (!keep) dos_remove(render_output_file);
    show_stop_button(0);
}

void render_idle()
{
    if (!render_running() || diag != nullptr) return;
    // Often enough to follow the frames, not on every pass of the input
    // poll.
    unsigned long now = real_now_ms();
    if (now - job.looked < LOOK_MS) return;
    job.looked = now;
    int result = 0;
    int ended = dos_child_ended(job.pid, &result);
    read_output();
    if (ended != 0) {
        read_output();
        if (ended < 0) result = 1;
        close_job(result > 128 && !job.stop_asked);
        render_ended(result);
        return;
    }
    // The elapsed time moves every second; a new frame done shows at once.
    if (views.message_shows_progress &&
        (job.progress.done != job.shown_done || now - job.shown >= 1000))
        show_render_progress();
}

void stop_render_and_wait()
{
    if (!render_running()) return;
    if (!job.stop_asked) {
        job.stop_asked = 1;
        dos_stop_child(job.pid);
    }
    // The driver stops the programs it runs and removes what they left half
    // done; it is given time for that (one that takes longer goes on alone).
    int result = 0;
    dos_wait_child(job.pid, STOP_WAIT_MS, &result);
    close_job(0);
}
