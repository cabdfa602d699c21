/*
 * Fills a gbl_data with command lines, file patterns and three render presets, picking programs by
 * what dos_find_program finds. The command and pattern texts go through set_field, whose results
 * are ORed together, so one text that does not fit does not stop the rest from being set.
 */
#include "editor/mkvcfg/machine_config.h"

#include <cstdio>
#include <cstring>

#include "platform/dos.h"

static int have_program(const char *name)
{
    char path[512];
    return dos_find_program(name, path, sizeof path) == 0;
}

// Copies a setting into its field; 1 (with *too_long set) when it does
// not fit.
static int set_field(char *field, int size, const char *text, const char **too_long)
{
    // Equality is refused too, since the terminator needs a byte: a field of 8 holds 7 characters.
    // Only the first misfit is kept in too_long.
    if ((int)strlen(text) >= size) {
        if (!*too_long) *too_long = text;
        return 1;
    }
    // Copied through "%s" because the settings contain percent signs, which must not be read as
    // formats.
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

int machine_config(gbl_data *d, const char **too_long)
{
    *too_long = nullptr;
    int bad = 0;
    bad |= set_field(d->raytracer, CFG_CMD_SIZE,
                     "povray +I%N%.pov +Oframe%M%.png +FN +W%W% +H%H% -D %R%", too_long);
    bad |= set_field(d->builder, CFG_CMD_SIZE, "velto-build %T% %A%", too_long);
    // mpv is also the choice when neither player is found; ffplay needs mpv to be absent. The
    // viewer below is picked the same way.
    bad |= set_field(d->player, CFG_CMD_SIZE,
                     have_program("mpv") || !have_program("ffplay") ? "mpv %A%" : "ffplay %A%",
                     too_long);
    bad |= set_field(d->viewer, CFG_CMD_SIZE,
                     have_program("feh") || !have_program("display") ? "feh %I%" : "display %I%",
                     too_long);
    bad |= set_field(d->editor, CFG_CMD_SIZE, "velto-edit", too_long);
    bad |= set_field(d->ifile, CFG_PATTERN_SIZE, "frame%F%.png", too_long);
    bad |= set_field(d->afile, CFG_PATTERN_SIZE, "%P%.mp4", too_long);
    if (have_program("xterm")) {
        bad |= set_field(d->usr1def, CFG_LABEL_SIZE, "Terminal", too_long);
        bad |= set_field(d->usr1cmd, CFG_PATTERN_SIZE, "xterm", too_long);
    }
    preset(&d->prev1, 160, 120, "");
    preset(&d->prev2, 320, 240, "");
    preset(&d->final, 640, 480, "+A0.3");
    d->cmd_verify = 0;
    return bad;
}
