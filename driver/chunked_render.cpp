#include "chunked_render.h"

#include "chunk_command.h"
#include "chunk_run.h"
#include "chunk_scenes.h"
#include "concurrency.h"
#include "image_check.h"
#include "job_dir.h"
#include "output_guard.h"
#include "progress.h"
#include "render_copy.h"
#include "render_plan.h"
#include "render_report.h"
#include "spawn_run.h"
#include "stop_signal.h"
#include "zefd_report.h"

#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "platform/render_files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const int max_chunk = 50;   // frames of one chunk at most with -j
const int least_piece = 64; // frames of one generator piece at least
const int lean_frames = 8;  // frames of one run on a disk short of room

// Reads the value of the line `key` ("command", "input") of the render
// copy into `line`, without the line's end; 0 found, 1 not.
int render_copy_value(const char *key, char *line, int size)
{
    FILE *f = dos_fopen(render_copy_arg(), "r");
    if (!f) return 1;
    char buf[1024];
    int found = 1;
    size_t n = strlen(key);
    while (found && fgets(buf, sizeof buf, f)) {
        char *s = buf;
        while (*s == ' ' || *s == '\t') ++s;
        if (strncasecmp(s, key, n) != 0 || (s[n] != ' ' && s[n] != '\t')) continue;
        s += n;
        while (*s == ' ' || *s == '\t') ++s;
        s[strcspn(s, "\r\n")] = '\0';
        snprintf(line, size, "%s", s);
        found = 0;
    }
    fclose(f);
    return found;
}

// Bytes of disk one frame's scene and batch file take: the template's size
// and a batch file, each in whole blocks of the file system.
double frame_files_bytes()
{
    struct statvfs fs;
    double block = statvfs(".", &fs) == 0 && fs.f_bsize > 0 ? (double)fs.f_bsize : 4096.0;
    char name[1024], path[4096];
    struct stat st;
    double scene = 0;
    if (render_copy_value("input", name, sizeof name) == 0 &&
        dos_resolve(name, path, sizeof path) == 0 && stat(path, &st) == 0)
        scene = (double)st.st_size;
    return (1 + (long long)(scene / block)) * block + block;
}

// The path of the chunk's image directory into `path` (capacity `size`).
void images_path(const chunk_job *c, char *path, int size)
{
    join_path(path, size, c->dir, c->images);
}

// Sends the stop on to every running child of the run.
void forward_stop(chunk_run *run)
{
    for (auto &p : run->pieces)
        if (p.pid > 0) stop_child(p.pid);
    for (auto &c : run->chunks)
        if (c.pid > 0 && !c.stopped) {
            stop_child(c.pid);
            c.stopped = 1;
        }
}

// The names of the images in the chunk's image directory, by index (""
// where none is there yet); POV-Ray's own number in each name is the
// frame number of its loop, index + 1.  Only names with the image's own
// extension count: a run that failed while rendering leaves its render
// state file there too (i07.pov-state), which is no image.  With `weigh`,
// also returns the bytes the directory holds (else 0).
double list_images(const chunk_run *run, const chunk_job *c, std::vector<std::string> *names,
                   int weigh)
{
    names->assign(c->to - c->from + 1, std::string());
    const char *ext = strrchr(run->image[c->from].c_str(), '.');
    char path[320];
    images_path(c, path, sizeof path);
    DIR *d = opendir(path);
    if (!d) return 0;
    double bytes = 0;
    while (struct dirent *e = readdir(d)) {
        if (weigh && e->d_name[0] != '.') {
            struct stat st;
            char file[4096];
            join_path(file, sizeof file, path, e->d_name);
            if (lstat(file, &st) == 0) bytes += st.st_blocks * 512.0;
        }
        if (e->d_name[0] != 'i') continue;
        char *end;
        long n = strtol(e->d_name + 1, &end, 10);
        if (end == e->d_name + 1 || *end != '.' || (ext && strcmp(end, ext) != 0)) continue;
        long index = n - 1;
        if (index >= c->from && index <= c->to) (*names)[index - c->from] = e->d_name;
    }
    closedir(d);
    return bytes;
}

// Notes what the images seen so far tell of the chunk's costs: `names`
// from list_images, `now` the time they were listed.
void note_seen(chunk_run *run, chunk_job *c, const std::vector<std::string> &names, double now)
{
    int seen = c->next - c->from;
    for (int k = (int)names.size() - 1; k >= 0; --k)
        if (!names[k].empty()) {
            if (k + 1 > seen) seen = k + 1;
            break;
        }
    if (seen <= c->seen) return;
    double cpu = process_cpu_seconds(c->pid);
    if (cpu < 0) return;
    if (c->seen == 0)
        note_first_image(&run->tally, now - c->started, cpu);
    else
        note_images(&run->tally, seen - c->seen, now - c->seen_at, cpu - c->cpu_at);
    c->seen = seen;
    c->seen_at = now;
    c->cpu_at = cpu;
    run->replan = 1;
}

// Moves the chunk's complete images into the project directory, in order.
// While POV-Ray runs, an image is taken once the next one has been begun
// and the file holds a whole image (image_check.h); after the run
// (`ended`), every image that holds a whole one, also after a failure.
// `weigh`: also note the disk the chunk holds.  Returns 0, or 1 when a
// rename failed (the frame failed, reported).
int take_images(chunk_run *run, chunk_job *c, int ended, int weigh)
{
    if (c->next > c->to) return 0;
    std::vector<std::string> names;
    double bytes = list_images(run, c, &names, weigh);
    if (bytes > c->disk) c->disk = bytes;
    double now = now_seconds();
    if (!ended) {
        note_seen(run, c, names, now);
        // Its next image is not due before most of a frame's time has
        // passed; one begun but not yet taken is looked at again soon.
        const run_costs &k = run->costs;
        if (c->seen == 0)
            c->due = c->started + 0.8 * (k.start + k.frame_cpu);
        else
            c->due = c->seen_at + 0.7 * (k.frame_wait + k.frame_cpu);
    }
    while (c->next <= c->to) {
        int k = c->next - c->from;
        if (names[k].empty()) break;
        if (!ended && (c->next == c->to || names[k + 1].empty())) break;
        char from[512];
        images_path(c, from, sizeof from);
        join_path(from, sizeof from, from, names[k].c_str());
        if (!image_complete(from)) break;
        int frame = run->frame_of(c->next);
        if (rename(from, run->image[c->next].c_str()) != 0) {
            system_error("cannot move the finished image into the project directory");
            run->fail(frame);
            c->next = c->to + 1;
            return 1;
        }
        zefd_report(REPORT_OUT, "frame %d: moved %s into the project directory\n", frame,
                    run->image[c->next].c_str());
        run->frame_done(frame);
        ++c->next;
    }
    return 0;
}

// Makes the chunk's job directory, with links to the piece's wrapper and
// the scenes of the chunk's frames.  Returns 0, or 1 (errno set).
int make_chunk_dir(const chunk_run *run, chunk_job *c)
{
    // Negative slots: the pieces' job directories are named by frame numbers.
    if (make_job_dir(c->dir, sizeof c->dir, -1 - c->number) != 0) return 1;
    const gen_piece &p = run->pieces[c->piece];
    if (link_job_file(c->dir, p.dir, wrapper_name) != 0) return 1;
    for (int i = c->from; i <= c->to; ++i) {
        char scene[64];
        range_scene_name(scene, sizeof scene, run->frame_of(i), run->ref->scene_ext);
        if (link_job_file(c->dir, p.dir, scene) != 0) return 1;
    }
    return 0;
}

// Names the frames of the indices `from` to `to`, "frame 7" or "frames 7
// to 9", into `what`.
void frames_text(const chunk_run *run, int from, int to, char *what, int size)
{
    if (from == to)
        snprintf(what, size, "frame %d", run->frame_of(from));
    else
        snprintf(what, size, "frames %d to %d", run->frame_of(from), run->frame_of(to));
}

void log_names(const chunk_job *c, char *out, char *err, int size)
{
    snprintf(out, size, ".zefd_out%d", c->number);
    snprintf(err, size, ".zefd_err%d", c->number);
}

// Starts the chunk's POV-Ray run with `threads` render threads.  Returns
// 0, or 1 when it could not be started (reported, the frame failed).
int start_chunk(chunk_run *run, chunk_job *c, int threads)
{
    gen_piece &p = run->pieces[c->piece];
    if (!run->wrapped) {
        char first[256];
        scene_path(run, 0, first, sizeof first);
        if (write_wrapper(p.dir, run->range, run->ref->scene_ext, first) != 0) {
            system_error("cannot write the wrapper scene");
            run->fail(run->frame_of(c->from));
            return 1;
        }
        run->wrapped = 1;
    }
    c->own_dir = run->own_dirs;
    if (!c->own_dir) {
        snprintf(c->dir, sizeof c->dir, "%s", p.dir);
    } else if (make_chunk_dir(run, c) != 0) {
        system_error("cannot make a job directory");
        remove_job_dir(c->dir);
        run->fail(run->frame_of(c->from));
        return 1;
    }
    snprintf(c->images, sizeof c->images, ".zefd_img%d", c->number);
    char path[320], base[192];
    images_path(c, path, sizeof path);
    const char *dot = strrchr(run->ref->image, '.');
    join_path(base, sizeof base, c->images, "i");
    append_cut(base, dot ? dot : "", sizeof base);
    if (mkdir(path, 0755) != 0) {
        system_error("cannot make a chunk's image directory");
        if (c->own_dir) remove_job_dir(c->dir);
        run->fail(run->frame_of(c->from));
        return 1;
    }
    int failed = chunk_command_line(run->ref, wrapper_name, base, run->total, c->from + 1,
                                    c->to + 1, threads, c->line, sizeof c->line);
    if (failed) errno = E2BIG;
    char out[64], err[64];
    log_names(c, out, err, sizeof out);
    if (!failed) {
        c->pid = spawn_run(run->povray, c->line, c->dir, out, err);
        if (c->pid > 0) {
            c->started = now_seconds();
            if (run->first_start == 0) run->first_start = c->started;
            for (auto &o : run->chunks)
                if (o.pid > 0) o.alone = 0;
            c->alone = run->running == 0;
            ++run->running;
            if (run->running > run->most) run->most = run->running;
            return 0;
        }
    }
    c->pid = 0;
    if (c->own_dir) remove_job_dir(c->dir);
    zefd_report(REPORT_OUT, "\nexecuting \"%s\"\n", c->line);
    execute_error(-1);
    run->fail(run->frame_of(c->from));
    return 1;
}

// Whether the disk was too full for `c` to run: while it ran, or now, it
// had less room than a run holds.
int disk_short(const chunk_run *run, const chunk_job *c)
{
    double now = disk_free(".");
    if (now >= 0 && (c->room < 0 || now < c->room)) return now < run->costs.disk;
    return c->room >= 0 && c->room < run->costs.disk;
}

// Notes the free disk for the running chunks.
// Returns 1 when the disk is tight: its room would not take twice again
// what the running runs hold by the figures, so that what runs really hold
// is worth weighing.
int note_room(chunk_run *run)
{
    double room = disk_free(".");
    if (room < 0) return 0;
    for (auto &c : run->chunks)
        if (c.pid > 0 && (c.room < 0 || room < c.room)) c.room = room;
    return room < 2.0 * (run->running + 1) * run->costs.disk;
}

// Gives the frames of `c` from its first untaken one back to be started
// again, and runs fewer at once from now on: the run failed for want of
// disk space beside others.
void give_back(chunk_run *run, chunk_job *c)
{
    for (int i = c->next; i <= c->to; ++i) {
        run->state[i] = FRAME_WAITING;
        ++run->waiting;
    }
    int fewer = (run->running + 1) / 2;
    if (fewer < 1) fewer = 1;
    if (run->cap == 0 || fewer < run->cap) run->cap = fewer;
    char what[64];
    frames_text(run, c->next, c->to, what, sizeof what);
    zefd_report(REPORT_OUT,
                "\n%s: POV-Ray ran out of disk space beside other runs; rendered again, at most "
                "%d %s at once from now on\n",
                what, run->cap, run->cap == 1 ? "run" : "runs");
    run->replan = 1;
}

// The chunk's POV-Ray run ended with `result`, having used `cpu`
// processor seconds and `memory` bytes of memory at most.
void chunk_ended(chunk_run *run, chunk_job *c, int result, double cpu, double memory)
{
    double now = now_seconds();
    c->pid = 0;
    --run->running;
    run->replan = 1;
    // A run the stop reached counts as unfinished, as frame by frame, even
    // if it went on to write images after the stop.
    if (!c->stopped) take_images(run, c, 1, 0);
    char out[64], err[64];
    log_names(c, out, err, sizeof out);
    print_logs(c->dir, out, err, c->line);
    // Their copy is in zefd's output now; on a small disk their room counts.
    if (!c->own_dir) {
        char path[320];
        join_path(path, sizeof path, c->dir, out);
        unlink(path);
        join_path(path, sizeof path, c->dir, err);
        unlink(path);
    }
    int failed = !c->stopped && c->next <= c->to;
    int again = failed && run->jobs == 0 && !c->alone && !run->stopping && disk_short(run, c);
    if (again) {
        give_back(run, c);
    } else if (failed) {
        int frame = run->frame_of(c->next);
        if (result != 0)
            execute_error(result);
        else
            zefd_report(REPORT_OUT, "\nframe %d: POV-Ray wrote no complete image for it\n", frame);
        run->fail(frame);
    } else if (!c->stopped) {
        int frames = c->to - c->from + 1;
        note_run_end(&run->tally, frames, c->seen == frames ? now - c->seen_at : -1, cpu, memory,
                     c->disk);
    }
    // Frames given back render again: in a shared directory their files
    // then come from that run.
    const char *trouble = failed && (!again || c->own_dir) ? "failed"
                          : c->stopped                     ? "was stopped"
                                                           : nullptr;
    if (run->lean) remove_frames(run, &run->pieces[c->piece], c->from, c->to);
    if (!c->own_dir) {
        // The piece's directory is shared: its files are brought in at the end.
        if (trouble) run->trouble = trouble;
        char path[320];
        images_path(c, path, sizeof path);
        if (again) remove_job_dir(path);
        return;
    }
    char what[64];
    frames_text(run, c->from, c->to, what, sizeof what);
    if (bring_scene_files(c->dir, what, trouble) != 0 && !stop_signal)
        run->fail(run->frame_of(c->to));
    remove_job_dir(c->dir);
}

// Gives out the waiting frames, in range order, to new chunks of the
// frames `sizes` gives (never across pieces), which start as their
// frames are ready.
void make_chunks(chunk_run *run, const std::vector<int> &sizes)
{
    int i = 0;
    for (int size : sizes) {
        while (i < run->total && run->state[i] != FRAME_WAITING) ++i;
        if (i >= run->total) return;
        chunk_job c;
        c.piece = run->piece_of[i];
        c.from = c.next = c.to = i;
        while (c.to + 1 < run->total && run->state[c.to + 1] == FRAME_WAITING &&
               run->piece_of[c.to + 1] == c.piece && c.to - c.from + 1 < size)
            ++c.to;
        for (int k = c.from; k <= c.to; ++k) run->state[k] = FRAME_GIVEN;
        run->waiting -= c.to - c.from + 1;
        c.number = (int)run->chunks.size();
        run->chunks.push_back(c);
        i = c.to + 1;
    }
}

// Most runs side by side now: what memory, disk, open files and processes
// allow, and fewer after runs failed for want of disk space.
int runs_allowed(const chunk_run *run)
{
    if (run->jobs > 0) return run->jobs;
    if (run->lean) return 1;
    double memory = memory_available();
    double disk = disk_free(".");
    int most = plan_limit(&run->costs, memory, disk < 0 ? 0 : disk, run->running, process_limit());
    if (run->cap > 0 && run->cap < most) most = run->cap;
    return most;
}

// The state of the range for a plan: the frames waiting and what the
// running chunks still have to do, by the figures now.
plan_state plan_now(const chunk_run *run, double now, int limit)
{
    const run_costs &k = run->costs;
    plan_state s;
    s.frames = run->waiting;
    s.running = run->running;
    s.processors = processor_count();
    s.limit = limit;
    double pace = k.frame_wait + k.frame_cpu;
    for (auto &c : run->chunks) {
        if (c.pid <= 0) continue;
        int frames = c.to - c.from + 1;
        int left = frames - c.seen;
        s.cpu_left += left * k.frame_cpu;
        double end;
        if (c.seen == 0)
            end = c.started + k.start + k.frame_cpu + (frames - 1) * pace + k.end;
        else
            end = c.seen_at + left * pace + k.end;
        if (end - now > s.run_end) s.run_end = end - now;
    }
    return s;
}

// Makes new chunks for the waiting frames when a plan calls for them
// (render_plan.h): at the start, whenever something changed since the last
// plan, and every quarter second.
void plan_more(chunk_run *run, double now)
{
    if (run->waiting == 0 || run->next_start < run->chunks.size()) return;
    if (!run->replan && now - run->planned_at < 0.25) return;
    run->costs = tallied_costs(&run->tally, &run->base);
    if (!run->costs.measured && run->running > 0) {
        // The first plan kept frames back for when the first images show
        // what a frame costs.  Frames far heavier than the defaults show
        // no image for long: then the runs' processor time so far is a
        // first figure.
        if (now - run->first_start < run->opening) return;
        double cpu = 0;
        int runs = 0;
        for (auto &c : run->chunks)
            if (c.pid > 0) {
                double used = process_cpu_seconds(c.pid);
                if (used > 0) cpu += used, ++runs;
            }
        if (runs > 0 && cpu / runs > run->base.frame_cpu) run->base.frame_cpu = cpu / runs;
        run->base.measured = 1;
        run->costs = tallied_costs(&run->tally, &run->base);
    }
    run->planned_at = now;
    run->replan = 0;
    if (run->lean) {
        if (run->running > 0) return;
        if (!run->announced)
            zefd_report(REPORT_OUT,
                        "chunked render: %d frames one run at a time, up to %d frames a run, "
                        "their scenes made just before it: the disk has room for little more\n",
                        run->waiting, lean_frames);
        run->announced = 1;
        make_chunks(run, std::vector<int>(1, lean_frames));
        return;
    }
    int limit = runs_allowed(run);
    plan_state s = plan_now(run, now, limit);
    std::vector<int> sizes;
    double seconds = plan_runs(&run->costs, &s, &sizes);
    if (run->opening == 0) run->opening = seconds;
    if (!run->announced && !sizes.empty()) {
        int longest = 0;
        for (int n : sizes)
            if (n > longest) longest = n;
        zefd_report(REPORT_OUT,
                    "chunked render: %d frames in runs of POV-Ray's animation loop planned from "
                    "what they cost, %d %s of up to %d %s to begin with\n",
                    run->waiting, (int)sizes.size(), sizes.size() == 1 ? "run" : "runs", longest,
                    longest == 1 ? "frame" : "frames");
        fflush(stdout);
        run->announced = 1;
    }
    make_chunks(run, sizes);
}

// Starts the chunks made, in order, as far as their frames are ready and
// the runs at once allow.
void start_ready(chunk_run *run)
{
    if (run->next_start >= run->chunks.size()) return;
    int limit = runs_allowed(run);
    size_t last = run->next_start;
    while (last < run->chunks.size() && run->running + (int)(last - run->next_start) < limit)
        ++last;
    int threads = thread_share(run->running + (int)(last - run->next_start));
    while (run->next_start < run->chunks.size() && run->running < limit && !run->stopping) {
        chunk_job &c = run->chunks[run->next_start];
        if (c.to < c.from) { // lost its frames to a generator failure
            ++run->next_start;
            continue;
        }
        if (run->lean && !frame_ready(run, c.to)) {
            int missing = make_frames(run, &run->pieces[c.piece], c.from, c.to);
            if (missing >= 0) generator_failed(run, missing, c.piece);
        }
        if (!frame_settled(run, c.to)) return;
        // Its frames, checked as the first frame's were.
        char why[160] = "";
        int bad = -1;
        for (int i = c.from; i <= c.to && bad < 0; ++i)
            if (!frame_ready(run, i) || check_frame(run, i, why, sizeof why) != 0) bad = i;
        if (bad >= 0 && why[0]) {
            zefd_report(REPORT_OUT, "\nframe %d: %s\n", run->frame_of(bad), why);
            run->fail(run->frame_of(bad));
        }
        if (bad >= 0) {
            // What the generator did not make is its failure, reported at
            // the end; the frames before it still render.
            c.to = bad - 1;
            if (c.to < c.from) {
                ++run->next_start;
                continue;
            }
        }
        ++run->next_start;
        double began = now_seconds();
        if (start_chunk(run, &c, threads) == 0) note_spawns(&run->tally, 1, now_seconds() - began);
    }
}

// Reaps the children that ended: generator pieces and chunk runs.  The
// free disk is noted for the runs first, before any ended run's files are
// cleared away: runs that failed together on a full disk all see it full.
void reap(chunk_run *run)
{
    struct ended_child {
        pid_t pid;
        int result;
        double cpu, memory;
    };
    std::vector<ended_child> ended;
    int status;
    struct rusage ru;
    pid_t pid;
    while ((pid = wait4(-1, &status, WNOHANG, &ru)) > 0) {
        double cpu = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec +
                     ru.ru_stime.tv_usec / 1e6;
        ended.push_back({pid, exit_result(status), cpu, ru.ru_maxrss * 1024.0});
    }
    if (ended.empty()) return;
    note_room(run);
    for (auto &e : ended) {
        int found = 0;
        for (auto &p : run->pieces)
            if (p.pid == e.pid) {
                piece_ended(run, &p, e.result);
                found = 1;
            }
        for (auto &c : run->chunks)
            if (!found && c.pid == e.pid) {
                chunk_ended(run, &c, e.result, e.cpu, e.memory);
                break;
            }
    }
}

void pause_ms(int ms)
{
    struct timespec pause = {0, ms * 1000L * 1000L};
    nanosleep(&pause, nullptr);
}

// Waits for the generator pieces to end.
void wait_pieces(chunk_run *run)
{
    while (pieces_running(run)) {
        reap(run);
        if (pieces_running(run)) pause_ms(1);
    }
}

// Renders the range's chunks to their end: plans them (or, with -j, gives
// each job its share), starts them as their frames are ready, takes their
// images, and ends when every run has ended.
void render_chunks(chunk_run *run)
{
    int forwarded = 0;
    int tick = 0;
    for (;;) {
        reap(run);
        print_pieces(run, 0);
        if (stop_signal && !forwarded) {
            forward_stop(run);
            forwarded = 1;
        }
        if (!run->stopping && !stop_signal) {
            if (run->jobs == 0) plan_more(run, now_seconds());
            start_ready(run);
        }
        int starting = !run->stopping && !stop_signal &&
                       (run->next_start < run->chunks.size() || run->waiting > 0);
        if (run->running == 0 && !starting && !pieces_running(run)) break;
        // Images are looked for when due, at most every 20 ms; on a tight
        // disk what the runs hold is weighed every 200 ms (a run's state
        // file is gone once it ended well); ended runs are reaped every 5 ms.
        if (tick % 4 == 0) {
            int weigh = note_room(run) && tick % 40 == 0;
            double now = now_seconds();
            for (auto &c : run->chunks)
                if (c.pid > 0 && !c.stopped && (now >= c.due || weigh))
                    take_images(run, &c, 0, weigh);
        }
        ++tick;
        pause_ms(5);
    }
}

} // namespace

int chunked_render(const frame_range *range, int jobs, int skip_done)
{
    int total = (int)frame_count(range); // at most max_range_frames
    char line[1024];
    if (total < 2 || range->first < 1) return chunk_not_used;
    if (render_copy_value("command", line, sizeof line) != 0 || !runs_povray(line)) {
        zefd_report(REPORT_OUT,
                    "rendering frame by frame: the raytracer command of %s does not run POV-Ray\n",
                    render_copy_name);
        return chunk_not_used;
    }
    // A chunk runs POV-Ray itself: where it cannot be found, the batch
    // files report that frame by frame.
    char program[256], where[4096];
    snprintf(program, sizeof program, "%.*s", (int)strcspn(line, " \t\r\n"), line);
    if (dos_find_program(program, where, sizeof where) != 0) {
        zefd_report(REPORT_OUT, "rendering frame by frame: %s is not found\n", program);
        return chunk_not_used;
    }

    chunk_run run;
    copy_cut(run.povray, where, sizeof run.povray);
    run.range = range;
    run.total = total;
    run.jobs = jobs;
    run.began = now_seconds();
    run.image.assign(total, std::string());
    run.piece_of.assign(total, 0);
    run.state.assign(total, FRAME_WAITING);
    run.checked.assign(total, 0);
    run.waiting = total;

    render_catch saved;
    catch_render_stop(&saved);

    // A disk that cannot hold every frame's scene and batch file beside two
    // runs (their render state files) renders one run at a time, each
    // run's frames made just before it (not with -j, which fixes the runs).
    run.base = pixel_costs(command_pixels(line));
    double room = disk_free(".");
    run.lean = jobs == 0 && room >= 0 && room < total * frame_files_bytes() + 2 * run.base.disk;

    // The generator side by side over contiguous parts of the range.
    int cpus = processor_count();
    int count = (total + least_piece - 1) / least_piece;
    if (count > cpus) count = cpus;
    if (run.lean) count = 1;
    for (int g = 0; g < count; ++g) {
        gen_piece p;
        p.from = (int)((long long)total * g / count);
        p.to = (int)((long long)total * (g + 1) / count) - 1;
        p.ready = p.from - 1;
        for (int i = p.from; i <= p.to; ++i) run.piece_of[i] = g;
        run.pieces.push_back(p);
    }
    start_generators(&run);

    // The first two frames decide whether the range renders in chunks:
    // every frame's command is the same template, so they show whether
    // the frames' commands differ in more than the frame number.  With
    // --skip-done every frame's image name is needed first, so the
    // generator ends before anything starts.
    int result = chunk_not_used;
    int decided = 0;
    povray_command *ref = new povray_command;
    run.ref = ref;
    char why[160];
    if (run.lean && run.pieces[0].dir[0]) {
        int missing = make_frames(&run, &run.pieces[0], 0, skip_done ? total - 1 : 1);
        if (missing >= 0) generator_failed(&run, missing, 0);
    }
    while (!stop_signal) {
        reap(&run);
        int settled = frame_settled(&run, 0) && frame_settled(&run, 1);
        if (settled && (!skip_done || !pieces_running(&run))) break;
        pause_ms(1);
    }
    int made = frame_ready(&run, 0) + frame_ready(&run, 1);
    int checks = skip_done ? total : made;
    if (stop_signal) {
        result = RANGE_STOPPED + stop_signal;
    } else if (made == 0) {
        zefd_report(REPORT_OUT,
                    "rendering frame by frame: the frame generator made no range of scenes\n");
    } else {
        decided = 1;
        for (int i = 0; i < checks && decided && frame_ready(&run, i); ++i)
            if (check_frame(&run, i, why, sizeof why) != 0) {
                zefd_report(REPORT_OUT, "rendering frame by frame: frame %d: %s\n", run.frame_of(i),
                            why);
                decided = 0;
            }
        if (decided && names_parent(&run)) {
            result = RANGE_SERIAL;
            decided = 0;
        }
    }
    if (!decided) {
        // Nothing renders here: the generator's work is undone.
        if (result != chunk_not_used || stop_signal) forward_stop(&run);
        wait_pieces(&run);
    } else {
        if (skip_done)
            for (int i = 0; i < total; ++i)
                if (run.state[i] == FRAME_WAITING && frame_ready(&run, i) &&
                    skip_finished_frame(run.frame_of(i), run.image[i].c_str())) {
                    run.frame_done(run.frame_of(i));
                    run.state[i] = FRAME_SKIPPED;
                    --run.waiting;
                }
        if (run.lean) {
            // The scenes were made for their image names; the runs make them
            // again, each just before it.
            int made_all = run.pieces[0].ready;
            remove_frames(&run, &run.pieces[0], 0, made_all);
            run.pieces[0].ready = -1;
        }
        if (jobs > 0) {
            // Chunks short enough that POV-Ray's waits of many runs
            // overlap: one per job asked for.
            int size = (run.waiting + jobs - 1) / jobs;
            if (size < 1) size = 1;
            if (size > max_chunk) size = max_chunk;
            // As many as it takes: frames skipped (--skip-done) and the
            // generator's pieces break the range into stretches.
            std::vector<int> sizes(run.waiting, size);
            int left = run.waiting;
            make_chunks(&run, sizes);
            zefd_report(REPORT_OUT,
                        "chunked render: %d frames in %d runs of POV-Ray's animation loop, up to "
                        "%d %s each\n",
                        left, (int)run.chunks.size(), size, size == 1 ? "frame" : "frames");
            fflush(stdout);
        }
        // Such scenes run each chunk in a directory of its own, so that
        // no two chunks write one file side by side.
        char first[256];
        scene_path(&run, 0, first, sizeof first);
        run.own_dirs = scenes_write_files(first);
        if (run.own_dirs)
            zefd_report(
                REPORT_OUT,
                "the scenes write files (#fopen): each run in a job directory of its own\n");
        run.costs = run.base;
        render_chunks(&run);
        print_pieces(&run, 1);
        if (run.gen_failed >= 0 && !stop_signal) {
            // The generator stopped at this frame: its report, after the
            // frames before it.
            const gen_piece &p = run.pieces[run.gen_bad];
            if (p.result == 0)
                no_batch_file(run.frame_of(run.gen_failed));
            else if (p.result != reported)
                execute_error(p.result);
            run.fail(run.frame_of(run.gen_failed));
        }
        if (run.jobs == 0 && run.announced)
            zefd_report(REPORT_OUT,
                        "chunked render: %d runs of POV-Ray's animation loop, at most %d side by "
                        "side\n",
                        (int)run.chunks.size(), run.most);
        result = RANGE_DONE;
    }
    delete ref;
    // Files scenes wrote in the shared job directory, seen by no "#fopen"
    // above, come in once every chunk run there has ended.
    const char *dir = run.pieces[0].dir;
    if (decided && dir[0]) {
        char what[64];
        frames_text(&run, 0, total - 1, what, sizeof what);
        if (bring_scene_files(dir, what, run.trouble) != 0 && !stop_signal)
            run.fail(run.frame_of(total - 1));
    }
    if (dir[0]) remove_job_dir(dir);

    release_render_stop(&saved);
    if (result == chunk_not_used || result == RANGE_SERIAL) return result;
    return run.finish();
}
