#include "zefd_options.h"

#include "concurrency.h"
#include "frame_range.h"

#include "platform/bounded_text.h"

#include <cstdlib>
#include <cstring>

namespace {

// Reads a job count of 1 to 256; 0 done, 1 not such a number.
int read_jobs(const char *text, int *jobs)
{
    int n;
    if (read_frame_number(text, &n) != 0 || n < 1 || n > 256) return 1;
    *jobs = n;
    return 0;
}

} // namespace

int default_jobs()
{
    int jobs = 8 * processor_count();
    if (jobs < 4) jobs = 4;
    if (jobs > 32) jobs = 32;
    return jobs;
}

namespace {

// Notes the first malformed option in `bad`; later ones are left unnamed.
void note_bad(const char *name, int *failed, char *bad, int size)
{
    if (!*failed) copy_cut(bad, name, size);
    *failed = 1;
}

// 1 when `a` is one of the options (so it is not taken as the value of a
// "-j" that lacks one).
int is_option(const char *a)
{
    return strcmp(a, "--") == 0 || strcmp(a, "--skip-done") == 0 || strcmp(a, "--job-dir") == 0 ||
           strcmp(a, "--per-frame") == 0 || strcmp(a, "--no-editor") == 0 ||
           strcmp(a, "--beside-editor") == 0 || strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0 ||
           strncmp(a, "--jobs=", 7) == 0 || strncmp(a, "-j", 2) == 0;
}

} // namespace

int read_zefd_options(int argc, char *const argv[], zefd_options *opt, char *bad, int size)
{
    if (size > 0) bad[0] = '\0';
    // Every option is read, also after a malformed one, so that --no-editor
    // and --help hold whatever else is wrong.
    int failed = 0;
    int jobs_given = 0;
    int skip_given = 0;
    int per_frame_given = 0;
    int i = 1;
    while (i < argc && argv[i]) {
        const char *a = argv[i];
        if (strcmp(a, "--") == 0) {
            ++i;
            break;
        }
        if (strcmp(a, "--skip-done") == 0) {
            opt->skip_done = 1;
            skip_given = 1;
        } else if (strcmp(a, "--per-frame") == 0) {
            opt->per_frame = 1;
            per_frame_given = 1;
        } else if (strcmp(a, "--job-dir") == 0) {
            opt->job_dir = 1;
        } else if (strcmp(a, "--no-editor") == 0) {
            opt->no_editor = 1;
        } else if (strcmp(a, "--beside-editor") == 0) {
            opt->no_editor = 1;
            opt->beside = 1;
        } else if (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0) {
            opt->help = 1;
        } else if (strncmp(a, "--jobs=", 7) == 0) {
            jobs_given = 1;
            if (read_jobs(a + 7, &opt->jobs) != 0) note_bad(a, &failed, bad, size);
        } else if (strcmp(a, "-j") == 0) {
            jobs_given = 1;
            if (i + 1 >= argc || !argv[i + 1] || is_option(argv[i + 1])) {
                note_bad(a, &failed, bad, size);
            } else {
                if (read_jobs(argv[i + 1], &opt->jobs) != 0) note_bad(a, &failed, bad, size);
                ++i;
            }
        } else if (strncmp(a, "-j", 2) == 0) {
            jobs_given = 1;
            if (read_jobs(a + 2, &opt->jobs) != 0) note_bad(a, &failed, bad, size);
        } else {
            break;
        }
        ++i;
    }

    // The environment only where no option set the same.
    const char *env = getenv("ZEFD_JOBS");
    if (!jobs_given && env && env[0] && read_jobs(env, &opt->jobs) != 0)
        note_bad("ZEFD_JOBS", &failed, bad, size);
    env = getenv("ZEFD_SKIP_DONE");
    if (!skip_given && env && env[0]) opt->skip_done = strcmp(env, "0") != 0;
    env = getenv("ZEFD_PER_FRAME");
    if (!per_frame_given && env && env[0]) opt->per_frame = strcmp(env, "0") != 0;
    return failed ? -1 : i;
}
