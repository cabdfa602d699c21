#include "parallel_render.h"

#include "concurrency.h"
#include "job_dir.h"
#include "frame_image.h"
#include "output_guard.h"
#include "progress.h"
#include "render_copy.h"
#include "render_report.h"
#include "stop_signal.h"
#include "zefd_report.h"

#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "platform/render_files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

const char *const out_log = ".zefd_out";
const char *const err_log = ".zefd_err";

// What a slot runs now.
enum job_stage { JOB_FREE, JOB_GENERATOR, JOB_RAYTRACER };

// A running slot: its job directory, made when the slot is first used and
// kept for every frame it runs, and the frame it runs now.
class frame_job {
public:
    int frame = 0;
    int pid = 0;
    job_stage stage = JOB_FREE;
    int stopped = 0; // 1: a stop was passed on to the running program
    int made = 0;    // 1: the job directory is set up
    char dir[128] = "";
    frame_image image;
    output_guard guard;      // an image written through a linked directory
    ignore_list own;         // the files the generator left: not results
    char unlinked[256] = ""; // the link taken away for the image, "" for none
};

void print_logs(const frame_job *job)
{
    fflush(stdout);
    print_job_log(job->dir, out_log, stdout);
    print_job_log(job->dir, err_log, stderr);
}

class range_run : public range_tally {
public:
    const frame_range *range = nullptr;
    int skip_done = 0;
    int serial = 0; // 1: a frame names a path through "..": RANGE_SERIAL
};

// Starts the generator for `frame` in the slot's job directory, setting
// it up on the slot's first frame.
int start_frame(frame_job *job, int slot, int frame, range_run *run)
{
    job->frame = frame;
    job->image = frame_image();
    char cmd[64];
    frame_command(cmd, sizeof cmd, frame);
    if (!job->made) {
        if (make_job_dir(job->dir, sizeof job->dir, slot) != 0) {
            system_error("cannot make a job directory");
            remove_job_dir(job->dir);
            run->fail(frame);
            return 1;
        }
        job->made = 1;
    }
    job->pid = dos_start(cmd, job->dir, out_log, err_log);
    if (job->pid < 0) {
        zefd_report(REPORT_OUT, "\nexecuting \"%s\"\n", cmd);
        execute_error(-1);
        run->fail(frame);
        return 1;
    }
    job->stage = JOB_GENERATOR;
    return 0;
}

// The frame of `job` is over: its directory is cleaned for the slot's
// next frame.
void finish_job(frame_job *job, range_run *run)
{
    if (job->made && clean_job_dir(job->dir, job->unlinked) != 0) {
        system_error("cannot clean a job directory");
        remove_job_dir(job->dir);
        job->made = 0;
        if (!stop_signal) run->fail(job->frame);
    }
    job->unlinked[0] = '\0';
    job->stage = JOB_FREE;
    job->pid = 0;
    job->stopped = 0;
}

// The generator of `job` ended with `result`: report it and start the
// raytracer, skip the frame, or fail.
void generator_done(frame_job *job, int result, range_run *run)
{
    char cmd[64];
    frame_command(cmd, sizeof cmd, job->frame);
    zefd_report(REPORT_OUT, "\nexecuting \"%s\"\n", cmd);
    print_logs(job);
    if (stop_signal) {
        // A stop came after the generator ended: no raytracer is started.
        finish_job(job, run);
        return;
    }
    char batch[256], where[64];
    join_path(batch, sizeof batch, job->dir, batch_name);
    if (result != 0) {
        execute_error(result);
    } else if (dos_access(batch, DOS_F_OK) != 0) {
        no_batch_file(job->frame);
    } else if (job_names_parent(job->dir, where, sizeof where)) {
        char what[128];
        snprintf(what, sizeof what, "frame %d: %s", job->frame, where);
        if (!run->serial) parent_path_found(what);
        run->serial = 1;
        finish_job(job, run);
        return;
    } else {
        find_frame_image(batch, job->dir, job->frame, &job->image);
        if (run->skip_done && skip_finished_frame(job->frame, job->image.kept)) {
            run->frame_done(job->frame);
            finish_job(job, run);
            return;
        }
        if (job->image.written[0] && unlink_job_link(job->dir, job->image.written))
            copy_cut(job->unlinked, job->image.written, sizeof job->unlinked);
        // The guard is for an image written into the project through a linked
        // directory; one in the job directory itself is the job's own.
        char through[4096];
        join_path(through, sizeof through, job->dir, job->image.written);
        guard_file(&job->guard, strchr(job->image.written, '/') ? through : "");
        job->own.count = list_job_files(job->dir, job->own.names, 16);
        job->pid = dos_start(batch_name, job->dir, out_log, err_log);
        if (job->pid > 0) {
            job->stage = JOB_RAYTRACER;
            return;
        }
        execute_error(-1);
    }
    run->fail(job->frame);
    finish_job(job, run);
}

// The raytracer of `job` ended with `result`: on success every file it
// made is moved into the project, on failure none is.
void raytracer_done(frame_job *job, int result, range_run *run)
{
    print_logs(job);
    if (job->stopped || result != 0) {
        // The job's own files go with the cleaning of its directory; an image
        // written into the project through a linked directory is removed here
        // if the run created or changed it, and POV-Ray's render state file
        // beside it if the run created that.  A stopped run is unfinished
        // whatever the status its shell ended with.
        if (drop_partial_output(&job->guard))
            zefd_report(REPORT_OUT, "removed the incomplete image %s\n", job->image.written);
        if (drop_state_file(&job->guard))
            zefd_report(REPORT_OUT, "removed POV-Ray's render state file %s\n",
                        job->guard.state + strlen(job->dir) + 1);
        if (!job->stopped) {
            execute_error(result);
            run->fail(job->frame);
        }
        finish_job(job, run);
        return;
    }
    char moved[512];
    if (move_new_files(job->dir, &job->own, job->image.written, job->image.kept, moved,
                       sizeof moved) != 0) {
        system_error("cannot move the frame's files into the project directory");
        run->fail(job->frame);
    } else {
        // An image named after the scene written through a linked directory.
        if (keep_frame_image(job->dir, &job->image)) {
            if (moved[0]) append_cut(moved, ", ", sizeof moved);
            append_cut(moved, job->image.kept, sizeof moved);
        }
        if (moved[0])
            zefd_report(REPORT_OUT, "frame %d: moved %s into the project directory\n", job->frame,
                        moved);
        run->frame_done(job->frame);
    }
    finish_job(job, run);
}

} // namespace

int parallel_render(const frame_range *range, int jobs, int skip_done)
{
    range_run run;
    run.range = range;
    run.skip_done = skip_done;
    run.total = (int)frame_count(range); // checked: at most max_range_frames
    run.began = now_seconds();
    // Without a job count, slots up to the limit, of which as many are used
    // as the processors bear.
    int dynamic = jobs == 0;
    if (dynamic) jobs = run_limit() < run.total ? run_limit() : run.total;
    int allowed = dynamic ? runs_to_start(0, -1, jobs) : jobs;
    load_meter meter;
    std::vector<int> pids;
    std::vector<frame_job> slots(jobs);

    render_catch saved;
    catch_render_stop(&saved); // no SA_RESTART: the wait returns with EINTR

    long long next = range->first;
    int running = 0;
    int forwarded = 0;
    for (;;) {
        while (!run.stopping && !run.serial && !stop_signal && running < allowed &&
               next <= range->last) {
            for (int i = 0; i < jobs; ++i) {
                if (slots[i].stage != JOB_FREE) continue;
                if (dynamic) export_thread_share(allowed);
                if (start_frame(&slots[i], i, (int)next, &run) == 0) ++running;
                next += range->step;
                break;
            }
        }
        if (running == 0) break;
        if (stop_signal && !forwarded) {
            for (auto &job : slots)
                if (job.stage != JOB_FREE) {
                    stop_child(job.pid);
                    job.stopped = 1;
                }
            forwarded = 1;
        }
        int result = 0;
        int pid = dynamic ? wait_child_for(&result, 0.1) : dos_wait_any(&result);
        if (dynamic) {
            pids.clear();
            for (auto &job : slots)
                if (job.stage != JOB_FREE) pids.push_back(job.pid);
            if (read_load(&meter, pids.data(), (int)pids.size(), 0.1))
                allowed = running + runs_to_start(running, meter.busy, jobs);
        }
        if (pid == 0) continue;
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (auto &job : slots) {
            if (job.stage == JOB_FREE || job.pid != pid) continue;
            if (job.stage == JOB_GENERATOR)
                generator_done(&job, result, &run);
            else
                raytracer_done(&job, result, &run);
            if (job.stage == JOB_FREE) --running;
            break;
        }
    }
    for (auto &job : slots)
        if (job.made) remove_job_dir(job.dir);

    release_render_stop(&saved);
    if (run.serial && !run.stopping && !stop_signal) return RANGE_SERIAL;
    return run.finish();
}
