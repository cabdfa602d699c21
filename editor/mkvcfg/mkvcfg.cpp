// mkvcfg: writes a velto.cfg configured for this machine with the editor's
// own configuration writer.  POV-Ray renders the frames (frameNNNN.png);
// the wrapper velto-build joins those of the last render with ffmpeg into
// PROJECT.mp4; the player is mpv or ffplay, the image viewer feh or
// ImageMagick's display; the text editor is the one the user chose, run by
// the wrapper velto-edit (in a terminal window of its own where the
// editor's window has no terminal); three render presets of growing size.
//
// Usage: mkvcfg OUTPUT-FILE.  Exit status 0 when the file was written.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "editor/document/config.h"
#include "model/report.h"
#include "platform/dos.h"
#include "platform/fatal_exit.h"

// mkvcfg's one error route: "mkvcfg: ", the printf-style message and a
// line end on standard error.
static void mkvcfg_error(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    fputs("mkvcfg: ", stderr);
    vfprintf(stderr, fmt, args);
    fputc('\n', stderr);
    va_end(args);
}

// The configuration writer's messages (an alert's leading '!' dropped).
static void print_message(const char *text)
{
    mkvcfg_error("%s", text[0] == '!' ? text + 1 : text);
}

static int have_program(const char *name)
{
    char path[512];
    return dos_find_program(name, path, sizeof path) == 0;
}

// Copies a command into its field; 1 when it does not fit.
static int set_field(char *field, int size, const char *text)
{
    if ((int)strlen(text) >= size) {
        mkvcfg_error("\"%s\" is longer than %d characters", text, size - 1);
        return 1;
    }
    snprintf(field, (size_t)size, "%s", text);
    return 0;
}

static void preset(gbl_render *r, int w, int h, const char *args)
{
    r->resx = w;
    r->resy = h;
    snprintf(r->rndargs, sizeof r->rndargs, "%s", args);
    r->start_frm = 1;
    r->stop_frm = 1;
    r->step_frm = 1;
}

int main(int argc, char **argv)
{
    if (argc != 2) fatal_exit(stderr, 2, "usage: mkvcfg OUTPUT-FILE\n");
    message_fn = print_message;
    gbl_data d;
    int bad = 0;
    bad |= set_field(d.raytracer, CFG_CMD_SIZE,
                     "povray +I%N%.pov +Oframe%M%.png +FN +W%W% +H%H% -D %R%");
    bad |= set_field(d.builder, CFG_CMD_SIZE, "velto-build %T% %A%");
    bad |= set_field(d.player, CFG_CMD_SIZE,
                     have_program("mpv") || !have_program("ffplay") ? "mpv %A%" : "ffplay %A%");
    bad |= set_field(d.viewer, CFG_CMD_SIZE,
                     have_program("feh") || !have_program("display") ? "feh %I%" : "display %I%");
    bad |= set_field(d.editor, CFG_CMD_SIZE, "velto-edit");
    bad |= set_field(d.ifile, CFG_PATTERN_SIZE, "frame%F%.png");
    bad |= set_field(d.afile, CFG_PATTERN_SIZE, "%P%.mp4");
    if (have_program("xterm")) {
        bad |= set_field(d.usr1def, CFG_LABEL_SIZE, "Terminal");
        bad |= set_field(d.usr1cmd, CFG_PATTERN_SIZE, "xterm");
    }
    preset(&d.prev1, 160, 120, "");
    preset(&d.prev2, 320, 240, "");
    preset(&d.final, 640, 480, "+A0.3");
    d.cmd_verify = 0;
    if (bad) return 1;
    int result = cfg_save(argv[1], &d);
    if (result != 0) {
        int err = errno;
        const char *what = result == 1 ? "Failed to open %s for output" : "Failed to write %s";
        char text[600];
        snprintf(text, sizeof text, what, argv[1]);
        if (err)
            mkvcfg_error("%s: %s", text, strerror(err));
        else
            mkvcfg_error("%s", text);
        return 1;
    }
    return 0;
}
