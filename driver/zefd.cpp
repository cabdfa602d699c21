// zefd: the render driver.  Renders the frames first, first + step, ...
// up to last by running the frame generator and then the batch file it
// writes for each frame, and hands control back to the editor ("velto.exe
// /s") at the end or after the first failure.
//
// Command line: zefd [options] project zefd.exe animation first last step
// (the editor's argument vector; only first, last and step are read).
// Options: -j N / --jobs=N frames side by side (1: one after another in the
// current directory), --skip-done to keep frames whose image exists (the
// environment variables ZEFD_JOBS and ZEFD_SKIP_DONE=1 set the same),
// --job-dir to run even one job in a job directory (for a frame farmed out
// by another scheduler), --no-editor to end with an exit status instead of
// starting the editor, --beside-editor the same for an editor that keeps
// running while zefd renders (the reason of an early stop still goes to
// the hand-back message), --help for the usage text.  SIGTERM and SIGHUP stop
// the range cleanly in both ways of rendering.
//
// Every run is judged by its real exit status.  The batch file is removed
// before each generator run, so a frame whose generator wrote none can
// never re-run the previous frame's command.
#include "chunked_render.h"
#include "concurrency.h"
#include "frame_range.h"
#include "job_dir.h"
#include "parallel_render.h"
#include "project_lock.h"
#include "render_copy.h"
#include "range_record.h"
#include "render_report.h"
#include "serial_render.h"
#include "zefd_options.h"
#include "zefd_report.h"

#include "platform/dos.h"
#include "platform/fatal_exit.h"
#include "platform/render_files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

// zefd's fatal-error funnel: "what: " and the text of errno on standard
// error (as perror), then the exit with status.
[[noreturn]] void fatal_errno(int status, const char *what)
{
    const char *text = strerror(errno);
    fatal_exit(stderr, status, "%s: %s\n", what, text);
}

// Runs the range; returns RANGE_DONE when every frame was rendered,
// RANGE_FAILED otherwise, or RANGE_STOPPED + a signal number when a
// signal stopped it.
int render_range(int argc, char *argv[], const zefd_options *opt)
{
    frame_range range;
    char bad[64];
    char why[128];
    if (read_frame_range(argc, argv, &range, bad, sizeof bad) != 0) {
        if (!bad[0]) {
            refuse_usage();
            return RANGE_FAILED;
        }
        snprintf(why, sizeof why, "frame range argument \"%s\" is not a number", bad);
        refuse_range(why);
        return RANGE_FAILED;
    }
    if (check_frame_range(&range, why, sizeof why) != 0) {
        refuse_range(why);
        return RANGE_FAILED;
    }
    begin_range_account(&range);
    int jobs = opt->jobs > 0 ? opt->jobs : default_jobs();
    int frames = (int)frame_count(&range); // at most max_range_frames
    // The range renders the render copy as it is now, and only one that
    // names what a frame needs: refused here, before any frame is made.
    char copy_why[256];
    if (frames > 0 && (keep_render_copy(copy_why, sizeof copy_why) != 0 ||
                       check_render_copy(copy_why, sizeof copy_why) != 0)) {
        refuse_range(copy_why);
        return RANGE_FAILED;
    }
    // Frame by frame, a command asks for its share of render threads
    // through $ZEFD_THREADS; it is never changed.
    export_thread_share(jobs < frames ? jobs : frames);
    if (jobs == 1 && !opt->job_dir) {
        if (frames > 0)
            zefd_report(REPORT_OUT, "rendering frame by frame, one after another (-j 1)\n");
        return serial_render(&range, opt->skip_done);
    }
    if (frames == 0) return RANGE_DONE;
    if (job_dirs_work() != 0) {
        zefd_report(REPORT_OUT,
                    "no job directories can be made here (%s); rendering one frame after another\n",
                    strerror(errno));
        return serial_render(&range, opt->skip_done);
    }
    // The animation names the template, the output and the command: a path
    // through ".." there is seen before any frame is made.
    char zef[4096];
    int result = chunk_not_used;
    if (dos_resolve(render_copy_arg(), zef, sizeof zef) == 0 && file_names_parent(zef)) {
        if (!opt->job_dir) parent_path_found(render_copy_name);
        result = RANGE_SERIAL;
    } else if (!opt->per_frame)
        result = chunked_render(&range, opt->jobs, opt->skip_done);
    else
        zefd_report(REPORT_OUT, "rendering frame by frame (--per-frame)\n");
    // Without -j, as many frames at once as the processors bear.
    if (result == chunk_not_used)
        result = parallel_render(&range, opt->jobs > 0 ? (jobs < frames ? jobs : frames) : 0,
                                 opt->skip_done);
    // A path through ".." leads elsewhere from a job directory (its frames'
    // output above is what it printed before that was seen).
    if (result != RANGE_SERIAL) return result;
    if (!opt->job_dir) return serial_render(&range, opt->skip_done);
    refuse_range("a frame names a path through \"../\", which a job directory cannot render");
    return RANGE_FAILED;
}

// The text of --help: the command line, every option and the
// environment settings.
void print_help()
{
    zefd_report_plain(
        REPORT_OUT, "%s",
        "usage: zefd [options] project zefd.exe animation first last step\n"
        "\n"
        "Renders the frames first, first + step, ... up to last: for each frame the\n"
        "frame generator (zef3 $render.zef N), then the batch file it writes\n"
        "($TMP_BAT.BAT). At the end, or after the first failure, it starts the\n"
        "editor again with \"velto.exe /s\". Of the arguments after the options only\n"
        "first, last and step are read.\n"
        "\n"
        "Options (before the project name):\n"
        "  -j N, -jN, --jobs=N  N frames at once, 1 to 256; 1 renders one frame\n"
        "                       after another in the current directory. Default:\n"
        "                       frames keep being started while the running ones\n"
        "                       leave processors idle; chunks are planned from\n"
        "                       what the runs cost (with -j N: N chunks at once)\n"
        "  --skip-done          a frame whose image already exists whole is not\n"
        "                       rendered again\n"
        "  --per-frame          one POV-Ray run per frame: never chunks of frames in\n"
        "                       POV-Ray's own animation loop, which zefd uses when\n"
        "                       every frame's command is the same POV-Ray command\n"
        "                       apart from the frame number\n"
        "  --job-dir            even a single job runs in a job directory\n"
        "  --no-editor          do not start the editor at the end; exit status 0\n"
        "                       when every frame was rendered, 1 otherwise\n"
        "  --beside-editor      as --no-editor, for an editor that started zefd\n"
        "                       beside itself: $velto.msg tells it why a range\n"
        "                       stopped early\n"
        "  -h, --help           print this text and exit\n"
        "  --                   ends the options\n"
        "\n"
        "Environment (an option given as well wins):\n"
        "  ZEFD_JOBS=N          frames at once, as -j N\n"
        "  ZEFD_SKIP_DONE=1     as --skip-done; empty or 0 is off, any other value on\n"
        "  ZEFD_PER_FRAME=1     as --per-frame, read the same way\n"
        "  ZEFD_THREADS         set by zefd: the render threads of one run frame by\n"
        "                       frame (a command may say +WT$ZEFD_THREADS)\n"
        "\n"
        "SIGTERM or SIGHUP stops the running frames, removes what they left half\n"
        "done and ends zefd without starting the editor.\n"
        "\n"
        "The range's whole output is kept in zefd.log; when a range stops early,\n"
        "$velto.msg tells the editor why. One render of a project runs at a time\n"
        "(it holds .zefd_lock): a second one is refused and names the first.\n");
}

// Takes the project's lock for this render (shared by the tasks of one
// farmed-out range, --job-dir), described by its range arguments.
// Returns 0 taken (or when locks do not work here, said so); 1 when
// another render holds it, described in `holder`.
int lock_project(const zefd_options *opt, int argc, char *argv[], char *holder, int size)
{
    char what[256], since[32] = "";
    time_t now = time(nullptr);
    struct tm local;
    if (localtime_r(&now, &local)) strftime(since, sizeof since, "%Y-%m-%d %H:%M:%S", &local);
    const char *range[3];
    for (int i = 0; i < 3; ++i) range[i] = 4 + i < argc ? argv[4 + i] : "?";
    snprintf(what, sizeof what, "zefd%s, process %ld, frames %.20s to %.20s step %.20s, since %s",
             opt->job_dir ? " --job-dir" : "", (long)getpid(), range[0], range[1], range[2], since);
    int taken = take_project_lock(opt->job_dir, what, holder, size);
    if (taken < 0)
        zefd_report(REPORT_OUT,
                    "the project cannot be locked here (%s): another render of it at the "
                    "same time would mix its frames with this one's",
                    strerror(errno));
    return taken == 1;
}

// Starts the editor again ("velto.exe /s"); comes back only when it cannot
// be started, to end zefd with status `failed`.
int hand_back(int failed)
{
    fflush(stdout);
    dos_execlp("velto.exe", "velto.exe", "/s", (char *)nullptr);
    fatal_errno(failed, "swap failed");
}

} // namespace

int main(int argc, char *argv[])
{
    zefd_options opt;
    char bad[64];
    int failed;
    // Every option is read before anything can hand back, so --no-editor
    // and --help hold even when another option is malformed.
    int first = read_zefd_options(argc, argv, &opt, bad, sizeof bad);
    if (opt.help) {
        print_help();
        return 0;
    }
    // The editor reads the message file after a hand-back, and after a
    // render that ran beside it.
    int tell_editor = !opt.no_editor || opt.beside;
    // The editor's vector with the options taken out.
    std::vector<char *> args;
    args.push_back(argv[0]);
    for (int i = first < 0 ? argc : first; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    // A render of the project that is running keeps it, its log and its
    // message file: this one is refused.
    char holder[256];
    if (lock_project(&opt, (int)args.size() - 1, args.data(), holder, sizeof holder) != 0) {
        char why[400];
        snprintf(why, sizeof why, "another render of this project is running (%s)",
                 holder[0] ? holder : "zefd");
        refuse_range(why);
        if (tell_editor) write_handback_message(range_failure());
        return opt.no_editor ? RANGE_FAILED : hand_back(RANGE_FAILED);
    }
    // Left by a zefd that was killed: taken away by a render that has the
    // project alone (or cannot lock it, as before there were locks), never
    // by a task of a farmed range, whose fellows may run on other machines.
    if (!opt.job_dir) remove_stale_job_dirs();
    // A task of a farmed-out range leaves zefd.log to the project's own
    // renders: its output goes where its scheduler puts it.
    start_range_log(!opt.job_dir);
    if (tell_editor) clear_handback_message();
    if (first < 0) {
        char why[128];
        snprintf(why, sizeof why, "option \"%s\" needs a job count of 1 to 256", bad);
        refuse_range(why);
        failed = RANGE_FAILED;
    } else {
        failed = render_range((int)args.size() - 1, args.data(), &opt);
    }
    drop_render_copy();
    if (failed == RANGE_FAILED && tell_editor) {
        const char *why = range_failure();
        write_handback_message(why[0] ? why : "Render stopped early");
    }
    int log_error = finish_range_log();
    if (log_error)
        zefd_report(REPORT_ERR,
                    "zefd.log could not be written whole (%s); the log of the range "
                    "before is kept",
                    strerror(log_error));
    release_project_lock();
    if (failed >= RANGE_STOPPED) {
        signal(failed - RANGE_STOPPED, SIG_DFL);
        raise(failed - RANGE_STOPPED);
        return failed;
    }
    if (opt.no_editor) return failed;
    return hand_back(failed);
}
