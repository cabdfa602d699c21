// The frame run: template to scene file, command to batch file.
#include "generator/frame.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "generator/anim_error.h"
#include "generator/out_file.h"
#include "generator/template.h"
#include "model/globals.h"
#include "model/open_file.h"
#include "motion/motion_context.h"
#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "platform/render_files.h"

int g_write_err = 0;

static char tmp_nm[TMP_NAME_SIZE]; // the scene's name, with the template's extension
static char bat_nm[TMP_NAME_SIZE]; // the batch file's name

// 1 when tmp_nm and bat_nm are the numbered names of a range, which are
// used as written (no lookup of another case of the same name).
static int exact_names = 0;

// The extension of the template name pov_in, with its dot ("" for none),
// in lower case: the scene file's name is the system's own, lower case
// even when the template name keeps its case, so that a command's
// "%n%.pov" finds it.
static void template_ext(char *ext)
{
    ext[0] = '\0';
    fnsplit(pov_in, nullptr, nullptr, nullptr, ext);
    for (char *p = ext; *p; p++) *p = (char)std::tolower((unsigned char)*p);
}

void make_tmp_name()
{
    char ext[MAXEXT];
    template_ext(ext);
    scene_name(tmp_nm, sizeof tmp_nm, ext);
    copy_cut(bat_nm, batch_name, sizeof bat_nm);
    exact_names = 0;
}

void make_frame_names(int frame)
{
    char ext[MAXEXT];
    template_ext(ext);
    range_scene_name(tmp_nm, sizeof tmp_nm, frame, ext);
    range_batch_name(bat_nm, sizeof bat_nm, frame);
    exact_names = 1;
}

// Removes an output file of the current names, if there is one.
static void remove_output(const char *name)
{
    if (exact_names)
        unlink(name);
    else
        dos_remove(name);
}

int build_command(char *cmd, int frame_nbr)
{
    char text[MSG_SIZE];
    if (pov_cmd[std::strspn(pov_cmd, " \t")] == '\0') {
        std::snprintf(text, sizeof text, "No raytracer command at frame %d", frame_nbr);
        anim_err_msg(text);
        return 1;
    }
    std::snprintf(cmd, CMD_SIZE, "%s", pov_cmd);
    char frame[16];
    frame_number(frame, sizeof frame, frame_nbr);
    int cut = sub_str(cmd, CMD_SIZE, "%f%", frame);
    cut |= sub_str(cmd, CMD_SIZE, "%n%", src_out);
    if (cut) {
        std::snprintf(text, sizeof text, "Command longer than %d characters at frame %d",
                      CMD_SIZE - 1, frame_nbr);
        anim_err_msg(text);
        return 1;
    }
    return 0;
}

// After an output file failed: no batch file may stay to be taken for
// this frame's, whatever an earlier run left.
static void remove_batch() { remove_output(bat_nm); }

// An output file of the frame could not be created or written: the run
// fails with g_write_err, and no batch file stays.  Returns 1.
static int write_failed()
{
    g_write_err = 1;
    remove_batch();
    return 1;
}

// Writes the frame of the motion context mc from the template open in
// pov_file (read from its start) as do_frame does, its lines expanded by
// expand_range_line when in_range is 1; pov_file stays open.
static int write_frame(motion_context *mc, int in_range)
{
    char text[MSG_SIZE + TMP_NAME_SIZE];
    out_file scene;
    // A file that cannot even be created (a read-only directory) fails the
    // run as one that cannot be written whole does.
    if (out_open(&scene, tmp_nm, exact_names)) {
        std::snprintf(text, sizeof text, "Unable to open temp file %s", tmp_nm);
        anim_err_msg(text);
        return write_failed();
    }
    pov_line = 0;
    while (read_pov() == 0) {
        if (in_range)
            expand_range_line(mc);
        else
            while (process_input(mc))
                ;
        if (pov_line_open)
            out_text(&scene, buf);
        else
            out_line(&scene, buf);
    }
    if (std::ferror(pov_file)) {
        // A template that could not be read to its end gives no scene.
        out_discard(&scene);
        std::snprintf(text, sizeof text, "Unable to read source file %s", pov_in);
        anim_err_msg(text);
        remove_batch();
        return 1;
    }
    if (out_commit(&scene)) return write_failed();
    if (g_err_flg) return 1;

    char cmd[CMD_SIZE];
    if (build_command(cmd, mc->frame)) return 1;
    std::printf("frame %d\n", mc->frame);
    std::printf("%s\n", cmd);
    out_file bat;
    if (out_open(&bat, bat_nm, exact_names)) {
        std::snprintf(text, sizeof text, "Unable to open temp batch file %s", bat_nm);
        anim_err_msg(text);
        return write_failed();
    }
    out_line(&bat, cmd);
    if (out_commit(&bat)) return write_failed();
    return 0;
}

// Opens the template pov_in as pov_file; 0, or 1 when it cannot be
// opened (reported; no batch file stays, as after any failed frame).  Only
// a plain file opens: a directory or a named pipe is refused.
static int open_template()
{
    // Read in large pieces: a range reads the template once a frame.
    static char buffer[65536];
    pov_file = open_file_to_read(pov_in);
    if (pov_file) {
        setvbuf(pov_file, buffer, _IOFBF, sizeof buffer);
        return 0;
    }
    char text[MSG_SIZE + POV_NAME_SIZE];
    std::snprintf(text, sizeof text, "Unable to open source file %s", pov_in);
    anim_err_msg(text);
    remove_batch();
    return 1;
}

static void close_template()
{
    std::fclose(pov_file);
    pov_file = nullptr;
}

int do_frame(int frame)
{
    if (open_template()) return 1;
    motion_context mc(frame);
    int result = write_frame(&mc, 0);
    close_template();
    return result;
}

// 1 while a frame of a range is being written: a program that stops then
// (the path evaluator stops it on a path it cannot compute) leaves none of
// that frame's files, neither new ones nor those of an earlier run.
static int range_frame_open = 0;

static void remove_open_frame()
{
    if (range_frame_open) {
        unlink(tmp_nm);
        unlink(bat_nm);
    }
}

int do_range(long long first, long long last, long long step)
{
    if (open_template()) return 1;
    std::atexit(remove_open_frame);
    int result = 0;
    for (long long f = first; f <= last && !result; f += step) {
        motion_context mc((int)f);
        make_frame_names(mc.frame);
        std::rewind(pov_file);
        range_frame_open = 1;
        result = write_frame(&mc, 1);
        range_frame_open = 0;
        if (result) {
            remove_output(tmp_nm);
            remove_output(bat_nm);
        }
    }
    close_template();
    free_line_plans();
    return result;
}
