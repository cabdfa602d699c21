#include "render_report.h"

#include "image_check.h"
#include "zefd_report.h"

#include "platform/bounded_text.h"
#include "platform/dos.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

const char *const batch_name = "$TMP_BAT.BAT";

namespace {

char last_reason[200] = "";  // the failure reported last
char frame_reason[200] = ""; // the reason of the earliest failed frame
int reason_frame = 0;
int reason_noted = 0;
char failure[256] = "";

} // namespace

void execute_error(int result)
{
    if (result < 0)
        snprintf(last_reason, sizeof last_reason, "execute error: %s", strerror(errno));
    else
        snprintf(last_reason, sizeof last_reason, "execute error: exit status %d", result);
    zefd_report(REPORT_ERR, "%s", last_reason);
}

void no_batch_file(int frame)
{
    copy_cut(last_reason, "the frame generator wrote no batch file", sizeof last_reason);
    zefd_report(
        REPORT_OUT,
        "\nZEFD: frame %d: the frame generator wrote no batch file (see its messages above)\n",
        frame);
}

void system_error(const char *what)
{
    int e = errno;
    const char *prefix = "ZEFD: ";
    if (strncmp(what, prefix, strlen(prefix)) == 0) what += strlen(prefix);
    snprintf(last_reason, sizeof last_reason, "%s: %s", what, strerror(e));
    zefd_report(REPORT_ERR, "ZEFD: %s", last_reason);
}

void note_failed_frame(int frame)
{
    if (reason_noted && frame >= reason_frame) return;
    reason_noted = 1;
    reason_frame = frame;
    copy_cut(frame_reason, last_reason, sizeof frame_reason);
}

const char *range_failure() { return failure; }

void refuse_range(const char *why)
{
    snprintf(failure, sizeof failure, "Render not started: %s", why);
    zefd_report(REPORT_OUT, "\nZEFD: %s -- nothing rendered\n", why);
    zefd_report(REPORT_OUT, "  Press any key to continue.\n");
    dos_wait_key();
}

void refuse_usage()
{
    copy_cut(failure, "Render not started: usage: zefd project zefd.exe animation first last step",
             sizeof failure);
    zefd_report(
        REPORT_OUT,
        "\nZEFD: usage: zefd project zefd.exe animation first last step -- nothing rendered "
        "(zefd --help lists the options)\n");
    zefd_report(REPORT_OUT, "  Press any key to continue.\n");
    dos_wait_key();
}

void stop_range(int frame, int last, int later_done)
{
    const char *reason = reason_noted && reason_frame == frame ? frame_reason : last_reason;
    if (reason[0])
        snprintf(failure, sizeof failure, "Render stopped at frame %d: %s", frame, reason);
    else
        snprintf(failure, sizeof failure, "Render stopped at frame %d", frame);
    if (later_done)
        zefd_report(
            REPORT_OUT,
            "ZEFD: frame %d and some frames up to %d not rendered; start the range again at "
            "frame %d "
            "to resume\n",
            frame, last, frame);
    else
        zefd_report(
            REPORT_OUT,
            "ZEFD: frames %d to %d not rendered; start the range again at frame %d to resume\n",
            frame, last, frame);
    zefd_report(REPORT_OUT, "  Press any key to continue.\n");
    dos_wait_key();
}

void parent_path_found(const char *what)
{
    zefd_report(REPORT_OUT,
                "ZEFD: %s names a path through \"../\", which leads elsewhere from a job "
                "directory; rendering one frame after another\n",
                what);
}

void frame_skipped(int frame, const char *image)
{
    zefd_report(REPORT_OUT, "ZEFD: frame %d: %s exists -- skipped\n", frame, image);
}

int skip_finished_frame(int frame, const char *image)
{
    if (!image[0]) return 0;
    if (image_complete(image)) {
        frame_skipped(frame, image);
        return 1;
    }
    struct stat st;
    if (lstat(image, &st) == 0)
        zefd_report(REPORT_OUT, "ZEFD: frame %d: %s is incomplete -- rendered again\n", frame,
                    image);
    return 0;
}
