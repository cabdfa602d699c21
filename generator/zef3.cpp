// zef3: evaluates one frame of an animation file into the frame's scene
// file and the batch file that renders it (their names are those of
// platform/render_files.h).  With --range it reads the animation once and
// writes the files of every frame of a range, each under the frame's own
// names.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "generator/fatal.h"
#include "generator/frame.h"
#include "model/globals.h"
#include "model/lists.h"
#include "model/reader.h"

// A frame argument as a decimal integer; anything below 1 is frame 1.
static int frame_argument(const char *text)
{
    errno = 0;
    long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) v = INT_MAX;
    return v < 1 ? 1 : (int)v;
}

int main(int argc, char **argv)
{
    pov_cmd[0] = '\0';
    pov_in[0] = '\0';
    strt_frm = 1;
    stop_frm = 30;
    step_frm = 1;
    g_err_flg = 0;
    g_line_nbr = 0;
    start_object = nullptr;

    if (load_syntax()) fatal(1, "");
    int range = argc >= 2 && std::strcmp(argv[1], "--range") == 0;
    if (range && argc < 6) {
        fatal(1, "Usage: zef3 --range tickfile first last step\n");
    }
    if (argc < 3) {
        fatal(1, "Usage: zef3 tickfile frame\n");
    }
    int failed = load_file(argv[1 + range]);
    if (failed == LOAD_NO_SYNTAX) fatal(1, "");
    if (range) {
        // Frames as for one frame each (below 1 is 1); a step below 1 is 1.
        if (!failed)
            do_range(frame_argument(argv[3]), frame_argument(argv[4]), frame_argument(argv[5]));
    } else {
        if (!failed) {
            make_tmp_name();
            do_frame(frame_argument(argv[2]));
        }
    }
    free_objects();
    return g_write_err ? 1 : 0;
}
