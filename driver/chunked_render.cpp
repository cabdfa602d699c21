#include "chunked_render.h"

#include "chunk_command.h"
#include "concurrency.h"
#include "image_check.h"
#include "job_dir.h"
#include "output_guard.h"
#include "progress.h"
#include "render_report.h"
#include "stop_signal.h"
#include "zefd_report.h"

#include "platform/bounded_text.h"
#include "platform/dos.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char *const wrapper_name = ".zefd_wrap.pov";
const int max_chunk = 50; // frames of one chunk at most
const int reported = -2;  // a generator piece's result: failed, already reported

// One run of the frame generator over a part of the range, in a job
// directory of its own; its files stay there for the chunks.
class gen_piece {
public:
    int pid = 0;
    int from = 0; // first index of the range (0-based) it writes
    int to = 0;   // last index
    int result = 0;
    char dir[128] = "";
    char cmd[96] = "";
    const char *trouble = nullptr; // how a chunk run in its directory ended badly
};

// One POV-Ray run over the indices `from` to `to` of one piece, in the
// piece's job directory or, when the scenes write files of their own
// (#fopen), in a job directory of its own that also links the piece's
// wrapper and the chunk's scenes: the files its scenes write are then its
// own and reach the project after a good run, as frame by frame.
class chunk_job {
public:
    int pid = 0;
    int piece = 0;
    int from = 0;
    int to = 0;
    int next = 0;         // first index whose image is not yet taken
    int stopped = 0;      // 1: a stop was passed on to it
    int number = 0;       // names its image directory and logs
    char dir[128] = "";   // the job directory it runs in
    int own_dir = 0;      // 1: that directory is its own
    char images[32] = ""; // its image directory, inside its job directory
    char line[2048] = ""; // its command line
};

class chunk_run : public range_tally {
public:
    const frame_range *range = nullptr;
    std::vector<gen_piece> pieces;
    std::vector<std::string> image; // per index: the frame's own image name
    std::vector<int> piece_of;      // per index: the piece holding its scene
    int own_dirs = 0;               // 1: each chunk runs in a job directory of its own

    int frame_of(int index) const { return range->first + index * range->step; }
};

// Reads the raytracer command of the render copy "$RENDER.ZEF" (its
// "command" line) into `line`; 0 found, 1 not.
int render_copy_command(char *line, int size)
{
    FILE *f = dos_fopen("$render.zef", "r");
    if (!f) return 1;
    char buf[1024];
    int found = 1;
    while (found && fgets(buf, sizeof buf, f)) {
        char *s = buf;
        while (*s == ' ' || *s == '\t') ++s;
        if (strncasecmp(s, "command", 7) != 0 || (s[7] != ' ' && s[7] != '\t')) continue;
        s += 7;
        while (*s == ' ' || *s == '\t') ++s;
        snprintf(line, size, "%s", s);
        found = 0;
    }
    fclose(f);
    return found;
}

// 1 when `path` is a regular file (not a link into the project).
int own_file(const char *path)
{
    struct stat st;
    return lstat(path, &st) == 0 && S_ISREG(st.st_mode);
}

void batch_path(const gen_piece *p, int frame, char *path, int size)
{
    snprintf(path, size, "%s/$TMP_BAT%04d.BAT", p->dir, frame);
}

void print_logs(const char *dir, const char *out, const char *err, const char *cmd)
{
    zefd_report(REPORT_OUT, "\nZEFD: executing \"%s\"\n", cmd);
    fflush(stdout);
    print_job_log(dir, out, stdout);
    print_job_log(dir, err, stderr);
}

// Turns a wait status into a result as dos_system gives it.
int exit_result(int status)
{
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

// Sends the stop on to every running child of the run.
void forward_stop(std::vector<gen_piece> &pieces, std::vector<chunk_job> &chunks)
{
    for (auto &p : pieces)
        if (p.pid > 0) stop_child(p.pid);
    for (auto &c : chunks)
        if (c.pid > 0 && !c.stopped) {
            stop_child(c.pid);
            c.stopped = 1;
        }
}

// Runs the generator pieces side by side to their end.  Returns 0, or 1
// when a stop signal came (the pieces were stopped).
int run_generators(chunk_run *run)
{
    int running = 0;
    for (auto &p : run->pieces) {
        int a = run->frame_of(p.from), b = run->frame_of(p.to);
        snprintf(p.cmd, sizeof p.cmd, "zef3 --range $render.zef %d %d %d", a, b, run->range->step);
        if (make_job_dir(p.dir, sizeof p.dir, a) != 0) {
            system_error("ZEFD: cannot make a job directory");
            p.result = reported;
            continue;
        }
        p.pid = dos_start(p.cmd, p.dir, ".zefd_out", ".zefd_err");
        if (p.pid < 0) {
            zefd_report(REPORT_OUT, "\nZEFD: executing \"%s\"\n", p.cmd);
            execute_error(-1);
            p.result = reported;
            p.pid = 0;
            continue;
        }
        ++running;
    }
    int forwarded = 0;
    std::vector<chunk_job> none;
    while (running > 0) {
        if (stop_signal && !forwarded) {
            forward_stop(run->pieces, none);
            forwarded = 1;
        }
        int result = 0;
        int pid = dos_wait_any(&result);
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (auto &p : run->pieces)
            if (p.pid == pid) {
                p.pid = 0;
                p.result = result;
                --running;
            }
    }
    return stop_signal ? 1 : 0;
}

// Index of the first frame the pieces made no files for (the range's
// frame count when they made all), and in `bad` the piece it belongs to.
int first_missing(const chunk_run *run, int *bad)
{
    *bad = -1;
    for (int g = 0; g < (int)run->pieces.size(); ++g) {
        const gen_piece &p = run->pieces[g];
        char path[256];
        for (int i = p.from; i <= p.to; ++i) {
            batch_path(&p, run->frame_of(i), path, sizeof path);
            // A piece that failed without naming a frame fails at its last one.
            if (!own_file(path) || (p.result != 0 && i == p.to)) {
                *bad = g;
                return i;
            }
        }
    }
    return run->total;
}

// Checks that the frames 0 .. `count` - 1 share one POV-Ray command;
// fills `ref` with the first frame's and each frame's image name.
// Returns 0, or 1 with the reason printed.
int check_commands(chunk_run *run, int count, povray_command *ref)
{
    povray_command *cmd = new povray_command;
    char path[256], line[2048], why[160];
    int failed = 0;
    for (int i = 0; i < count && !failed; ++i) {
        const gen_piece &p = run->pieces[run->piece_of[i]];
        int frame = run->frame_of(i);
        batch_path(&p, frame, path, sizeof path);
        povray_command *c = i == 0 ? ref : cmd;
        if (read_batch_line(path, line, sizeof line) != 0) {
            snprintf(why, sizeof why, "the batch file is not one command line");
            failed = 1;
        } else if (read_povray_command(line, c, why, sizeof why) != 0) {
            failed = 1;
        } else if (i > 0 && !same_apart_from_frame(ref, run->frame_of(0), c, frame)) {
            snprintf(why, sizeof why,
                     "the command differs from frame %d's in more than the frame number",
                     run->frame_of(0));
            failed = 1;
        } else {
            snprintf(path, sizeof path, "%s/tmp_rndr%04d%s", p.dir, frame, c->scene_ext);
            if (!own_file(path)) {
                snprintf(why, sizeof why, "the frame generator wrote no scene tmp_rndr%04d%s",
                         frame, c->scene_ext);
                failed = 1;
            } else {
                run->image[i] = c->image;
            }
        }
        if (failed)
            zefd_report(REPORT_OUT, "ZEFD: rendering frame by frame: frame %d: %s\n", frame, why);
    }
    delete cmd;
    return failed;
}

// Whether the first frame's scene or batch file names a path through
// ".." (job_dir.h); prints why the range then renders one frame after
// another.
int names_parent(const chunk_run *run, const povray_command *ref)
{
    const gen_piece &p = run->pieces[0];
    int frame = run->frame_of(0);
    char scene[256], batch[256];
    snprintf(scene, sizeof scene, "%s/tmp_rndr%04d%s", p.dir, frame, ref->scene_ext);
    batch_path(&p, frame, batch, sizeof batch);
    const char *path = file_names_parent(scene) ? scene : file_names_parent(batch) ? batch : "";
    if (!path[0]) return 0;
    char what[128];
    snprintf(what, sizeof what, "frame %d: %s", frame, strrchr(path, '/') + 1);
    parent_path_found(what);
    return 1;
}

// The scene's leading "#version ...;" directive into line (at most size - 1
// characters), or "" when the first thing after blanks and comments of the
// scene file at path is something else.  POV-Ray takes the language version
// from the first declaration of the scene it is given; the wrapper repeats
// the frame's own so that the included scene parses as it does alone.
static void leading_version(const char *path, char *line, int size)
{
    line[0] = '\0';
    FILE *f = fopen(path, "r");
    if (!f) return;
    int c = getc(f);
    for (;;) {
        while (c != EOF && isspace(c)) c = getc(f);
        if (c != '/') break;
        int d = getc(f);
        if (d == '/') {
            while (c != EOF && c != '\n') c = getc(f);
        } else if (d == '*') {
            int prev = 0;
            c = getc(f);
            while (c != EOF && !(prev == '*' && c == '/')) {
                prev = c;
                c = getc(f);
            }
            if (c != EOF) c = getc(f);
        } else {
            c = EOF; // a lone '/': no directive first
        }
    }
    static const char directive[] = "#version";
    int n = 0;
    while (c != EOF && c != ';' && c != '\n' && n < size - 2) {
        line[n++] = (char)c;
        c = getc(f);
    }
    fclose(f);
    line[n] = '\0';
    if (c != ';' || strncmp(line, directive, sizeof directive - 1) != 0 ||
        !isspace((unsigned char)line[sizeof directive - 1])) {
        line[0] = '\0';
        return;
    }
    line[n++] = ';';
    line[n] = '\0';
}

// Writes the wrapper scene into the job directory `dir`: it includes the
// scene of the range's frame number `frame_number` of POV-Ray's loop, after
// the leading #version directive of the scene `first_scene` when it has one.
int write_wrapper(const char *dir, const frame_range *range, const char *ext,
                  const char *first_scene)
{
    char path[256];
    snprintf(path, sizeof path, "%s/%s", dir, wrapper_name);
    char version[128];
    leading_version(first_scene, version, sizeof version);
    FILE *f = fopen(path, "w");
    if (!f) return 1;
    if (version[0]) fprintf(f, "%s\n", version);
    fprintf(f, "// One frame of the range per frame of the animation loop.\n");
    fprintf(f, "#include concat(\"tmp_rndr\", str(%d + (frame_number - 1) * %d, -4, 0), \"%s\")\n",
            range->first, range->step, ext);
    return fclose(f) != 0;
}

// The names of the images in the chunk's image directory, by index (""
// where none is there yet); POV-Ray's own number in each name is the
// frame number of its loop, index + 1.  Only names with the image's own
// extension count: a run that failed while rendering leaves its render
// state file there too (i07.pov-state), which is no image.
void list_images(const chunk_run *run, const chunk_job *c, std::vector<std::string> *names)
{
    names->assign(c->to - c->from + 1, std::string());
    const char *ext = strrchr(run->image[c->from].c_str(), '.');
    char path[320];
    snprintf(path, sizeof path, "%s/%s", c->dir, c->images);
    DIR *d = opendir(path);
    if (!d) return;
    while (struct dirent *e = readdir(d)) {
        if (e->d_name[0] != 'i') continue;
        char *end;
        long n = strtol(e->d_name + 1, &end, 10);
        if (end == e->d_name + 1 || *end != '.' || (ext && strcmp(end, ext) != 0)) continue;
        long index = n - 1;
        if (index >= c->from && index <= c->to) (*names)[index - c->from] = e->d_name;
    }
    closedir(d);
}

// Moves the chunk's complete images into the project directory, in order.
// While POV-Ray runs, an image is taken once the next one has been begun
// and the file holds a whole image (image_check.h); after the run
// (`ended`), every image that holds a whole one, also after a failure.  Returns 0, or 1 when a rename failed (the frame failed, reported).
int take_images(chunk_run *run, chunk_job *c, int ended)
{
    if (c->next > c->to) return 0;
    std::vector<std::string> names;
    list_images(run, c, &names);
    while (c->next <= c->to) {
        int k = c->next - c->from;
        if (names[k].empty()) break;
        if (!ended && (c->next == c->to || names[k + 1].empty())) break;
        char from[512];
        snprintf(from, sizeof from, "%s/%s/%s", c->dir, c->images, names[k].c_str());
        if (!image_complete(from)) break;
        int frame = run->frame_of(c->next);
        if (rename(from, run->image[c->next].c_str()) != 0) {
            system_error("ZEFD: cannot move the finished image into the project directory");
            run->fail(frame);
            c->next = c->to + 1;
            return 1;
        }
        zefd_report(REPORT_OUT, "ZEFD: frame %d: moved %s into the project directory\n", frame,
                    run->image[c->next].c_str());
        run->frame_done(frame);
        ++c->next;
    }
    return 0;
}

// Makes the chunk's job directory, with links to the piece's wrapper and
// the scenes of the chunk's frames.  Returns 0, or 1 (errno set).
int make_chunk_dir(const chunk_run *run, chunk_job *c, const povray_command *ref)
{
    // Negative slots: the pieces' job directories are named by frame numbers.
    if (make_job_dir(c->dir, sizeof c->dir, -1 - c->number) != 0) return 1;
    const gen_piece &p = run->pieces[c->piece];
    if (link_job_file(c->dir, p.dir, wrapper_name) != 0) return 1;
    for (int i = c->from; i <= c->to; ++i) {
        char scene[64];
        snprintf(scene, sizeof scene, "tmp_rndr%04d%s", run->frame_of(i), ref->scene_ext);
        if (link_job_file(c->dir, p.dir, scene) != 0) return 1;
    }
    return 0;
}

// The files the scenes wrote in the job directory `dir`: its regular
// files that are none of the generator's ("tmp_rndr*", "$TMP_BAT*") or
// zefd's own (".zefd_*": logs, wrapper).
void scene_files(const char *dir, std::vector<std::string> *names)
{
    names->clear();
    DIR *d = opendir(dir);
    if (!d) return;
    while (struct dirent *e = readdir(d)) {
        const char *n = e->d_name;
        if (strncmp(n, ".zefd_", 6) == 0 || strncasecmp(n, "tmp_rndr", 8) == 0 ||
            strncasecmp(n, "$tmp_bat", 8) == 0)
            continue;
        std::string path = std::string(dir) + "/" + n;
        if (own_file(path.c_str())) names->push_back(n);
    }
    closedir(d);
    std::sort(names->begin(), names->end());
}

// Brings the files the scenes of `what` ("frames 7 to 9") wrote in job
// directory `dir` into the project directory by a rename, under their own
// names.  After a run that ended badly (`trouble`, "failed" or "was
// stopped"; null for none) they come too, as the frames before it were
// done and their files would otherwise be lost, and the report says they
// may be incomplete.  Returns 0, or 1 when a rename failed (reported).
int bring_scene_files(const char *dir, const char *what, const char *trouble)
{
    std::vector<std::string> names;
    scene_files(dir, &names);
    std::string list;
    int failed = 0;
    for (auto &n : names) {
        std::string from = std::string(dir) + "/" + n;
        if (rename(from.c_str(), n.c_str()) != 0) {
            system_error("ZEFD: cannot move the files the scenes wrote into the project directory");
            failed = 1;
            break;
        }
        list += (list.empty() ? "" : ", ") + n;
    }
    if (list.empty()) return failed;
    std::string note =
        trouble ? std::string(" (a run of these frames ") + trouble + ": they may be incomplete)"
                : "";
    zefd_report(REPORT_OUT, "ZEFD: %s: moved %s into the project directory%s", what, list.c_str(),
                note.c_str());
    return failed;
}

// Whether the scenes write files of their own: the first frame's scene or
// a scene or include file of the project (".pov", ".inc", ".mcr", ".mac")
// holds "#fopen".  1 or 0.
int scenes_write_files(const chunk_run *run, const povray_command *ref)
{
    char scene[256];
    snprintf(scene, sizeof scene, "%s/tmp_rndr%04d%s", run->pieces[0].dir, run->frame_of(0),
             ref->scene_ext);
    if (file_holds(scene, "#fopen")) return 1;
    DIR *d = opendir(".");
    if (!d) return 0;
    int found = 0;
    struct dirent *e;
    while (!found && (e = readdir(d))) {
        const char *dot = strrchr(e->d_name, '.');
        if (!dot || strncasecmp(e->d_name, "tmp_rndr", 8) == 0) continue;
        if (strcasecmp(dot, ".pov") == 0 || strcasecmp(dot, ".inc") == 0 ||
            strcasecmp(dot, ".mcr") == 0 || strcasecmp(dot, ".mac") == 0)
            found = file_holds(e->d_name, "#fopen");
    }
    closedir(d);
    return found;
}

// Names the chunk's frames, "frame 7" or "frames 7 to 9", into `what`.
void chunk_frames(const chunk_run *run, const chunk_job *c, char *what, int size)
{
    if (c->from == c->to)
        snprintf(what, size, "frame %d", run->frame_of(c->from));
    else
        snprintf(what, size, "frames %d to %d", run->frame_of(c->from), run->frame_of(c->to));
}

// Starts the chunk's POV-Ray run with `threads` render threads.  Returns
// 0, or 1 when it could not be started (reported, the frame failed).
int start_chunk(chunk_run *run, chunk_job *c, const povray_command *ref, int threads)
{
    c->own_dir = run->own_dirs;
    if (!c->own_dir) {
        snprintf(c->dir, sizeof c->dir, "%s", run->pieces[c->piece].dir);
    } else if (make_chunk_dir(run, c, ref) != 0) {
        system_error("ZEFD: cannot make a job directory");
        remove_job_dir(c->dir);
        run->fail(run->frame_of(c->from));
        return 1;
    }
    snprintf(c->images, sizeof c->images, ".zefd_img%d", c->number);
    char path[320], base[192];
    snprintf(path, sizeof path, "%s/%s", c->dir, c->images);
    const char *dot = strrchr(ref->image, '.');
    snprintf(base, sizeof base, "%s/i%s", c->images, dot ? dot : "");
    if (mkdir(path, 0755) != 0) {
        system_error("ZEFD: cannot make a chunk's image directory");
        if (c->own_dir) remove_job_dir(c->dir);
        run->fail(run->frame_of(c->from));
        return 1;
    }
    int failed = chunk_command_line(ref, wrapper_name, base, run->total, c->from + 1, c->to + 1,
                                    threads, c->line, sizeof c->line);
    if (failed) errno = E2BIG;
    char out[64], err[64];
    snprintf(out, sizeof out, ".zefd_out%d", c->number);
    snprintf(err, sizeof err, ".zefd_err%d", c->number);
    if (!failed) {
        c->pid = dos_start(c->line, c->dir, out, err);
        if (c->pid > 0) return 0;
    }
    c->pid = 0;
    if (c->own_dir) remove_job_dir(c->dir);
    zefd_report(REPORT_OUT, "\nZEFD: executing \"%s\"\n", c->line);
    execute_error(-1);
    run->fail(run->frame_of(c->from));
    return 1;
}

// The chunk's POV-Ray run ended with `result`.
void chunk_ended(chunk_run *run, chunk_job *c, int result)
{
    c->pid = 0;
    // A run the stop reached counts as unfinished, as frame by frame, even
    // if it went on to write images after the stop.
    if (!c->stopped) take_images(run, c, 1);
    char out[64], err[64];
    snprintf(out, sizeof out, ".zefd_out%d", c->number);
    snprintf(err, sizeof err, ".zefd_err%d", c->number);
    print_logs(c->dir, out, err, c->line);
    int failed = !c->stopped && c->next <= c->to;
    if (failed) {
        int frame = run->frame_of(c->next);
        if (result != 0)
            execute_error(result);
        else
            zefd_report(REPORT_OUT, "\nZEFD: frame %d: POV-Ray wrote no complete image for it\n",
                        frame);
        run->fail(frame);
    }
    if (!c->own_dir) {
        // The piece's directory is shared: its files are brought in at the end.
        if (failed || c->stopped) run->pieces[c->piece].trouble = failed ? "failed" : "was stopped";
        return;
    }
    char what[64];
    chunk_frames(run, c, what, sizeof what);
    const char *trouble = failed ? "failed" : c->stopped ? "was stopped" : nullptr;
    if (bring_scene_files(c->dir, what, trouble) != 0 && !stop_signal)
        run->fail(run->frame_of(c->to));
    remove_job_dir(c->dir);
}

// Splits the indices 0 .. `count` - 1 that are to be rendered into chunks
// of at most `size` consecutive frames, never across pieces.
void make_chunks(const chunk_run *run, const std::vector<int> &todo, int count, int size,
                 std::vector<chunk_job> *chunks)
{
    int i = 0;
    while (i < count) {
        if (!todo[i]) {
            ++i;
            continue;
        }
        chunk_job c;
        c.piece = run->piece_of[i];
        c.from = c.next = i;
        c.to = i;
        while (c.to + 1 < count && todo[c.to + 1] && run->piece_of[c.to + 1] == c.piece &&
               c.to - c.from + 1 < size)
            ++c.to;
        c.number = (int)chunks->size();
        chunks->push_back(c);
        i = c.to + 1;
    }
}

// Renders the chunks, `jobs` side by side (0: as the processors bear).
void render_chunks(chunk_run *run, std::vector<chunk_job> &chunks, const povray_command *ref,
                   int jobs)
{
    int limit = jobs > 0 ? jobs : run_limit();
    load_meter meter;
    std::vector<int> pids;
    size_t next = 0;
    int running = 0;
    int forwarded = 0;
    for (;;) {
        if (!run->stopping && !stop_signal && next < chunks.size()) {
            int want;
            if (jobs > 0) {
                want = jobs - running;
            } else {
                pids.clear();
                for (auto &c : chunks)
                    if (c.pid > 0) pids.push_back(c.pid);
                want = 0;
                if (read_load(&meter, pids.data(), (int)pids.size(), 0.1))
                    want = runs_to_start(running, meter.busy, limit);
            }
            int left = (int)(chunks.size() - next);
            if (want > left) want = left;
            int threads = thread_share(running + want);
            for (int k = 0; k < want && !run->stopping; ++k)
                if (start_chunk(run, &chunks[next++], ref, threads) == 0) ++running;
        }
        if (running == 0 && (run->stopping || stop_signal || next >= chunks.size())) break;
        if (stop_signal && !forwarded) {
            std::vector<gen_piece> none;
            forward_stop(none, chunks);
            forwarded = 1;
        }
        int status;
        pid_t pid;
        while ((pid = waitpid(-1, &status, WNOHANG)) > 0)
            for (auto &c : chunks)
                if (c.pid == pid) {
                    chunk_ended(run, &c, exit_result(status));
                    --running;
                    break;
                }
        for (auto &c : chunks)
            if (c.pid > 0 && !c.stopped) take_images(run, &c, 0);
        struct timespec pause = {0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

} // namespace

int chunked_render(const frame_range *range, int jobs, int skip_done)
{
    int total = (int)frame_count(range); // at most max_range_frames
    char line[1024];
    if (total < 2 || range->first < 1) return chunk_not_used;
    if (render_copy_command(line, sizeof line) != 0 || !runs_povray(line)) {
        zefd_report(
            REPORT_OUT,
            "ZEFD: rendering frame by frame: the raytracer command of $RENDER.ZEF does not run "
            "POV-Ray\n");
        return chunk_not_used;
    }
    // A chunk runs POV-Ray itself: where it cannot be found, the batch
    // files report that frame by frame.
    char program[256], where[4096];
    snprintf(program, sizeof program, "%.*s", (int)strcspn(line, " \t\r\n"), line);
    if (dos_find_program(program, where, sizeof where) != 0) {
        zefd_report(REPORT_OUT, "ZEFD: rendering frame by frame: %s is not found\n", program);
        return chunk_not_used;
    }

    chunk_run run;
    run.range = range;
    run.total = total;
    run.began = now_seconds();
    run.image.assign(total, std::string());
    run.piece_of.assign(total, 0);

    render_catch saved;
    catch_render_stop(&saved);

    // The generator side by side over contiguous parts of the range, at
    // least 16 frames each.
    int cpus = processor_count();
    int count = (total + 15) / 16;
    if (count > cpus) count = cpus;
    for (int g = 0; g < count; ++g) {
        gen_piece p;
        p.from = (int)((long long)total * g / count);
        p.to = (int)((long long)total * (g + 1) / count) - 1;
        for (int i = p.from; i <= p.to; ++i) run.piece_of[i] = g;
        run.pieces.push_back(p);
    }
    int stopped = run_generators(&run);
    int bad = -1;
    int made = stopped ? 0 : first_missing(&run, &bad);
    int result = chunk_not_used;
    povray_command *ref = new povray_command;
    if (stopped) {
        result = RANGE_STOPPED + stop_signal;
    } else if (made == 0) {
        zefd_report(
            REPORT_OUT,
            "ZEFD: rendering frame by frame: the frame generator made no range of scenes\n");
    } else if (check_commands(&run, made, ref) != 0) {
    } else if (names_parent(&run, ref)) {
        result = RANGE_SERIAL;
    } else {
        for (auto &p : run.pieces) print_logs(p.dir, ".zefd_out", ".zefd_err", p.cmd);
        std::vector<int> todo(made, 1);
        int left = made;
        for (int i = 0; i < made; ++i)
            if (skip_done && skip_finished_frame(run.frame_of(i), run.image[i].c_str())) {
                run.frame_done(run.frame_of(i));
                todo[i] = 0;
                --left;
            }
        // Chunks short enough that POV-Ray's waits of many runs overlap:
        // twelve per processor (or one per job asked for).
        int side = jobs > 0 ? jobs : 12 * cpus;
        int size = (left + side - 1) / side;
        if (size < 1) size = 1;
        if (size > max_chunk) size = max_chunk;
        std::vector<chunk_job> chunks;
        make_chunks(&run, todo, made, size, &chunks);
        zefd_report(
            REPORT_OUT,
            "ZEFD: chunked render: %d frames in %d runs of POV-Ray's animation loop, up to %d "
            "%s each\n",
            left, (int)chunks.size(), size, size == 1 ? "frame" : "frames");
        fflush(stdout);
        // Such scenes run each chunk in a directory of its own, so that
        // no two chunks write one file side by side.
        run.own_dirs = scenes_write_files(&run, ref);
        if (run.own_dirs)
            zefd_report(
                REPORT_OUT,
                "ZEFD: the scenes write files (#fopen): each run in a job directory of its own\n");
        int wrapped = 0;
        for (auto &p : run.pieces) {
            char first[256];
            snprintf(first, sizeof first, "%s/tmp_rndr%04d%s", p.dir, run.frame_of(p.from),
                     ref->scene_ext);
            if (write_wrapper(p.dir, range, ref->scene_ext, first) != 0) wrapped = 1;
        }
        if (wrapped) {
            system_error("ZEFD: cannot write the wrapper scene");
            run.fail(range->first);
        } else {
            render_chunks(&run, chunks, ref, jobs);
        }
        if (made < total && !stop_signal) {
            // The generator stopped at this frame: its report, after the frames
            // before it.
            const gen_piece &p = run.pieces[bad];
            if (p.result == 0)
                no_batch_file(run.frame_of(made));
            else if (p.result != reported)
                execute_error(p.result);
            run.fail(run.frame_of(made));
        }
        result = RANGE_DONE;
    }
    delete ref;
    // Files scenes wrote in a piece's directory, seen by no "#fopen" above,
    // come in once every chunk run there has ended, piece by piece in range
    // order.
    for (auto &p : run.pieces) {
        char what[64];
        snprintf(what, sizeof what, "frames %d to %d", run.frame_of(p.from), run.frame_of(p.to));
        if (bring_scene_files(p.dir, what, p.trouble) != 0 && !stop_signal)
            run.fail(run.frame_of(p.to));
        remove_job_dir(p.dir);
    }

    release_render_stop(&saved);
    if (result == chunk_not_used || result == RANGE_SERIAL) return result;
    return run.finish(range->last);
}
