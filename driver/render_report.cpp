/*
 * Turns the outcome of a range into messages, a one-line account for the editor and a frame to
 * resume at. Several of the reporting functions leave their text in last_reason as they print;
 * note_failed_frame copies it for the earliest failed frame, and stop_range builds from it the
 * account that range_failure hands out. Beside this, begin_range_account lays out one mark per
 * frame, note_frame_done sets the marks and stop_range reads them to tell what is missing. This
 * state is file-wide, so the account has to begin before a frame is noted or the range is stopped.
 */
#include "render_report.h"

#include "frame_range.h"
#include "image_check.h"
#include "zefd_report.h"

#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "platform/render_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

char last_reason[200] = "";  // the failure reported last
char frame_reason[200] = ""; // the reason of the earliest failed frame
int reason_frame = 0;
int reason_noted = 0;
char failure[256] = "";

// The frames done, by their place in the range.
frame_range account_range;
std::vector<unsigned char> account_done;

// The frames not done, as "3, 10-12, 20" (frame numbers of the range; a
// run of consecutive frames of the range as its first and last), at most
// about `most` characters, with how many were left out of the text.
std::string frames_not_done(size_t most, long long *missing)
{
    std::string text;
    *missing = 0;
    long long n = (long long)account_done.size();
    for (long long i = 0; i < n; ++i) {
        if (account_done[i]) continue;
        long long j = i;
        while (j + 1 < n && !account_done[j + 1]) ++j;
        *missing += j - i + 1;
        // The limit is tested before a run is added, so the text can pass it by one run. After
        // that a single ", ..." goes in; its last dot keeps later runs from adding another, while
        // *missing goes on counting.
        if (text.size() < most) {
            // Places become frame numbers again: with first 1 and step 2, places 2 to 4 give
            // "5-9", which stands for 5, 7 and 9.
            long long a = account_range.first + i * (long long)account_range.step;
            long long b = account_range.first + j * (long long)account_range.step;
            if (!text.empty()) text += ", ";
            text += std::to_string(a);
            if (j > i) text += "-" + std::to_string(b);
        } else if (text.back() != '.') {
            text += ", ...";
        }
        i = j;
    }
    return text;
}

// The key prompt, and the wait for a key that the editor's hand-over
// expects of a range that did not render whole.
void wait_for_key()
{
    zefd_report_plain(REPORT_OUT, "  Press any key to continue.\n");
    dos_wait_key();
}

} // namespace

void begin_range_account(const frame_range *range)
{
    account_range = *range;
    account_done.assign((size_t)frame_count(range), 0);
}

void note_frame_done(int frame)
{
    // The place counts steps from the first frame: with first 10 and step 5, frame 20 has place 2.
    long long i = ((long long)frame - account_range.first) / account_range.step;
    if (account_range.step >= 1 && i >= 0 && i < (long long)account_done.size())
        account_done[(size_t)i] = 1;
}

void execute_error(int result)
{
    // Only a negative result reads errno, so nothing may change it between the failed start and
    // this call. A run ended by a signal comes from run_stoppable as 128 plus its number: SIGTERM
    // shows as exit status 143.
    if (result < 0)
        snprintf(last_reason, sizeof last_reason, "execute error: %s", strerror(errno));
    else
        snprintf(last_reason, sizeof last_reason, "execute error: exit status %d", result);
    zefd_report_plain(REPORT_ERR, "%s", last_reason);
}

void no_batch_file(int frame)
{
    copy_cut(last_reason, "the frame generator wrote no batch file", sizeof last_reason);
    zefd_report(REPORT_OUT,
                "\nframe %d: the frame generator wrote no batch file (see its messages above)\n",
                frame);
}

void render_copy_rewritten(int frame)
{
    snprintf(last_reason, sizeof last_reason, "%s was written anew while the range rendered",
             render_copy_name);
    zefd_report(REPORT_OUT,
                "\nframe %d: %s was written anew while the range rendered (by the "
                "editor or another program), so the frames from here on would be another "
                "animation's",
                frame, render_copy_name);
}

void system_error(const char *what)
{
    int e = errno;
    snprintf(last_reason, sizeof last_reason, "%s: %s", what, strerror(e));
    zefd_report(REPORT_ERR, "%s", last_reason);
}

void note_failed_frame(int frame)
{
    // Call this after the failure's own report, since it copies what last_reason holds then.
    // Failures at 7, 5 and 9, in that order, leave the reason of 5.
    if (reason_noted && frame >= reason_frame) return;
    reason_noted = 1;
    reason_frame = frame;
    copy_cut(frame_reason, last_reason, sizeof frame_reason);
}

const char *range_failure() { return failure; }

void refuse_range(const char *why)
{
    snprintf(failure, sizeof failure, "Render not started: %s", why);
    zefd_report(REPORT_OUT, "\n%s -- nothing rendered\n", why);
    wait_for_key();
}

void refuse_usage()
{
    copy_cut(failure, "Render not started: usage: zefd project zefd.exe animation first last step",
             sizeof failure);
    zefd_report(REPORT_OUT,
                "\nusage: zefd project zefd.exe animation first last step -- nothing rendered "
                "(zefd --help lists the options)\n");
    wait_for_key();
}

void stop_range(int frame)
{
    // last_reason may belong to another frame that failed later, so the reason tied to this frame
    // goes first.
    const char *reason = reason_noted && reason_frame == frame ? frame_reason : last_reason;
    if (reason[0])
        snprintf(failure, sizeof failure, "Render stopped at frame %d: %s", frame, reason);
    else
        snprintf(failure, sizeof failure, "Render stopped at frame %d", frame);
    // One run from the failed frame to the end: starting there resumes.
    long long at = ((long long)frame - account_range.first) / account_range.step;
    // tail stays 1 only while every place before the failed one is done and none from it on. For
    // frames 1 to 10 failing at 5, marks on 1 to 4 keep it; one on 7 as well clears it, and the
    // message lists "5-6, 8-10" with 5 of 10 done.
    long long n = (long long)account_done.size(), done = 0, tail = 1;
    for (long long i = 0; i < n; ++i) {
        done += account_done[i];
        if (i >= at && account_done[i]) tail = 0;
        if (i < at && !account_done[i]) tail = 0;
    }
    if (at < 0 || at >= n || tail) {
        zefd_report(REPORT_OUT,
                    "frames %d to %d not rendered; start the range again at frame %d to "
                    "resume",
                    frame, account_range.last, frame);
    } else {
        long long missing;
        std::string list = frames_not_done(160, &missing);
        zefd_report(REPORT_OUT,
                    "%s %s not rendered (%lld of %lld done, which --skip-done keeps); "
                    "start the range again at frame %d to resume",
                    missing == 1 ? "frame" : "frames", list.c_str(), done, n, frame);
    }
    wait_for_key();
}

void parent_path_found(const char *what)
{
    zefd_report(REPORT_OUT,
                "%s names a path through \"../\", which leads elsewhere from a job "
                "directory; rendering one frame after another\n",
                what);
}

void frame_skipped(int frame, const char *image)
{
    zefd_report(REPORT_OUT, "frame %d: %s exists -- skipped\n", frame, image);
}

int skip_finished_frame(int frame, const char *image)
{
    if (!image[0]) return 0;
    if (image_complete(image)) {
        frame_skipped(frame, image);
        return 1;
    }
    struct stat st;
    // lstat does not follow a link, so a link that leads nowhere is named as incomplete too; a
    // missing image gets no message.
    if (lstat(image, &st) == 0)
        zefd_report(REPORT_OUT, "frame %d: %s is incomplete -- rendered again\n", frame, image);
    return 0;
}
