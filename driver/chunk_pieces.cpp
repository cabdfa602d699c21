/*
 * Runs the frame generator over parts of the range and decides which frames may go on to
 * rendering. start_generators launches the pieces into one shared job directory, frame_ready
 * follows the batch files as they appear, and piece_ended turns a gap left by an ended piece into
 * a cut of the range through generator_failed. check_frame reads the first frame's command into
 * the run's `ref`, so index 0 has to be checked before the others and before scene_path, which
 * takes the scene extension from there. In lean mode make_frames and remove_frames replace the
 * side-by-side pieces.
 */
#include "chunk_run.h"

#include "job_dir.h"
#include "render_copy.h"
#include "render_report.h"
#include "stop_signal.h"
#include "zefd_report.h"

#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "platform/render_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Drops the frames from index `from` on that no chunk has been given: the
// generator made nothing for `from`, and the first failure stops the
// starting of further frames.  Chunks made but not started lose those
// frames too.
void drop_frames_from(chunk_run *run, int from)
{
    for (int i = from; i < run->total; ++i)
        if (run->state[i] == FRAME_WAITING) {
            run->state[i] = FRAME_DROPPED;
            --run->waiting;
        }
    // Given frames are no longer FRAME_WAITING, so they are cut off through their chunk's end.
    // With `from` 12 a chunk of 10 to 19 keeps 10 and 11; with `from` 8 its end becomes 7, below
    // its start, and start_ready passes over it.
    for (size_t n = run->next_start; n < run->chunks.size(); ++n) {
        chunk_job &c = run->chunks[n];
        if (c.to >= from) c.to = from - 1;
    }
}

// The path of frame `frame`'s scene with the extension `ext` in piece
// `p`'s directory into `path` (capacity `size`).
void frame_scene_path(const gen_piece *p, int frame, const char *ext, char *path, int size)
{
    char name[64];
    range_scene_name(name, sizeof name, frame, ext);
    join_path(path, size, p->dir, name);
}

// The first of the indices `from` to `to` whose files are not there, of a
// piece that ended with `result`: one that failed without leaving a frame
// out fails at `to`.  -1 when every one is there.
int first_unmade(chunk_run *run, int from, int to, int result)
{
    for (int i = from; i <= to; ++i)
        if (!frame_ready(run, i)) return i;
    return result != 0 ? to : -1;
}

} // namespace

int own_file(const char *path)
{
    // lstat does not follow a symbolic link, so a link to a regular file gives 0.
    struct stat st;
    return lstat(path, &st) == 0 && S_ISREG(st.st_mode);
}

void batch_path(const gen_piece *p, int frame, char *path, int size)
{
    char name[64];
    range_batch_name(name, sizeof name, frame);
    join_path(path, size, p->dir, name);
}

void scene_path(const chunk_run *run, int index, char *path, int size)
{
    frame_scene_path(&run->pieces[run->piece_of[index]], run->frame_of(index), run->ref->scene_ext,
                     path, size);
}

void print_logs(const char *dir, const char *out, const char *err, const char *cmd)
{
    zefd_report(REPORT_OUT, "\nexecuting \"%s\"\n", cmd);
    fflush(stdout);
    print_job_log(dir, out, stdout);
    print_job_log(dir, err, stderr);
}

int exit_result(int status)
{
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child killed by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

void start_generators(chunk_run *run)
{
    char dir[128];
    int made = make_job_dir(dir, sizeof dir, run->frame_of(0)) == 0;
    if (!made) system_error("cannot make a job directory");
    for (auto &p : run->pieces) {
        int g = (int)(&p - run->pieces.data());
        int a = run->frame_of(p.from), b = run->frame_of(p.to);
        // Indices become frame numbers here: with first frame 10 and step 5, indices 0 to 63 are
        // frames 10 to 325.
        range_command(p.cmd, sizeof p.cmd, a, b, run->range->step);
        snprintf(p.out, sizeof p.out, ".zefd_gen_out%d", g);
        snprintf(p.err, sizeof p.err, ".zefd_gen_err%d", g);
        // Marked as ended, the pieces count as settled, so the callers' wait loops finish;
        // `reported` keeps the failure from being reported again.
        if (!made) {
            p.result = reported;
            p.ended = 1;
            continue;
        }
        copy_cut(p.dir, dir, sizeof p.dir);
        if (run->lean) {
            // Its frames are made a run's worth at a time (make_frames).
            p.ended = p.printed = 1;
            continue;
        }
        p.pid = dos_start(p.cmd, p.dir, p.out, p.err);
        if (p.pid < 0) {
            zefd_report(REPORT_OUT, "\nexecuting \"%s\"\n", p.cmd);
            execute_error(-1);
            p.result = reported;
            p.pid = 0;
            p.ended = 1;
        }
    }
}

int frame_ready(chunk_run *run, int index)
{
    gen_piece &p = run->pieces[run->piece_of[index]];
    char path[256];
    // `ready` moves up only over an unbroken run of batch files, and a later call resumes at the
    // gap. From 4, a call for 7 with 6 absent leaves it at 5. Indices up to `ready` are not looked
    // at again, so whoever removes files has to set it back before they are made anew.
    while (p.ready < index) {
        batch_path(&p, run->frame_of(p.ready + 1), path, sizeof path);
        if (!own_file(path)) return 0;
        ++p.ready;
    }
    return 1;
}

int frame_settled(chunk_run *run, int index)
{
    return frame_ready(run, index) || run->pieces[run->piece_of[index]].ended;
}

int piece_missing(chunk_run *run, gen_piece *p)
{
    return first_unmade(run, p->from, p->to, p->result);
}

int make_frames(chunk_run *run, gen_piece *p, int from, int to)
{
    range_command(p->cmd, sizeof p->cmd, run->frame_of(from), run->frame_of(to), run->range->step);
    int pid = dos_start(p->cmd, p->dir, p->out, p->err);
    int result = reported;
    if (pid < 0) {
        zefd_report(REPORT_OUT, "\nexecuting \"%s\"\n", p->cmd);
        execute_error(-1);
    } else {
        int status;
        // A signal can interrupt the wait; without the retry `status` would be read unset. The pid
        // is not stored in the piece, as the child is reaped here and not by the render loop.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        result = exit_result(status);
        print_logs(p->dir, p->out, p->err, p->cmd);
    }
    p->result = result;
    // Set back before first_unmade, which would otherwise trust an earlier `ready` instead of
    // looking for the new files.
    p->ready = from - 1;
    return first_unmade(run, from, to, result);
}

void remove_frames(chunk_run *run, gen_piece *p, int from, int to)
{
    for (int i = from; i <= to; ++i) {
        char path[256];
        // The batch file goes first because its presence marks a frame as complete.
        batch_path(p, run->frame_of(i), path, sizeof path);
        unlink(path);
        frame_scene_path(p, run->frame_of(i), run->ref->scene_ext, path, sizeof path);
        unlink(path);
    }
}

void generator_failed(chunk_run *run, int index, int piece)
{
    // Pieces end in any order, and the earliest gap counts: after a failure at 130, one at 70
    // moves the cut down, while one at 90 is then ignored.
    if (run->gen_failed >= 0 && index >= run->gen_failed) return;
    run->gen_failed = index;
    run->gen_bad = piece;
    drop_frames_from(run, index);
}

int check_frame(chunk_run *run, int index, char *why, int size)
{
    if (run->checked[index]) return 0;
    const gen_piece &p = run->pieces[run->piece_of[index]];
    int frame = run->frame_of(index);
    char path[256], line[2048];
    batch_path(&p, frame, path, sizeof path);
    povray_command *ref = run->ref;
    povray_command *cmd = index == 0 ? ref : new povray_command;
    int failed = 1;
    // The empty branch keeps the reason read_povray_command has already put in `why`. A failed
    // frame stays unchecked, so a later call reads its files again.
    if (read_batch_line(path, line, sizeof line) != 0)
        snprintf(why, size, "the batch file is not one command line");
    else if (read_povray_command(line, cmd, why, size) != 0) {
    } else if (index > 0 && !same_apart_from_frame(ref, run->frame_of(0), cmd, frame))
        snprintf(why, size, "the command differs from frame %d's in more than the frame number",
                 run->frame_of(0));
    else {
        char scene[64];
        range_scene_name(scene, sizeof scene, frame, cmd->scene_ext);
        join_path(path, sizeof path, p.dir, scene);
        if (!own_file(path)) {
            snprintf(why, size, "the frame generator wrote no scene %s", scene);
        } else {
            run->image[index] = cmd->image;
            run->checked[index] = 1;
            failed = 0;
        }
    }
    // For index 0 `cmd` is the run's `ref`, which must outlive this call because later frames are
    // compared with it.
    if (index > 0) delete cmd;
    return failed;
}

int names_parent(const chunk_run *run)
{
    const gen_piece &p = run->pieces[0];
    int frame = run->frame_of(0);
    char scene[256], batch[256];
    scene_path(run, 0, scene, sizeof scene);
    batch_path(&p, frame, batch, sizeof batch);
    const char *path = file_names_parent(scene) ? scene : file_names_parent(batch) ? batch : "";
    if (!path[0]) return 0;
    char what[128];
    snprintf(what, sizeof what, "frame %d: %s", frame, strrchr(path, '/') + 1);
    parent_path_found(what);
    return 1;
}

void piece_ended(chunk_run *run, gen_piece *p, int result)
{
    p->pid = 0;
    p->ended = 1;
    p->result = result;
    // After a stop, absent files are no generator failure, so no frames are dropped for them.
    if (stop_signal) return;
    int missing = piece_missing(run, p);
    if (missing >= 0) generator_failed(run, missing, (int)(p - run->pieces.data()));
}

void print_pieces(chunk_run *run, int all)
{
    for (auto &p : run->pieces) {
        if (p.printed) continue;
        // Returns rather than skips: while piece 0 still runs, the output of an ended piece 1 is
        // held back.
        if (!all && !p.ended) return;
        print_logs(p.dir, p.out, p.err, p.cmd);
        p.printed = 1;
    }
}

int pieces_running(const chunk_run *run)
{
    for (auto &p : run->pieces)
        if (p.pid > 0) return 1;
    return 0;
}
