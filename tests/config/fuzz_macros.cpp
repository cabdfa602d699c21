// Fuzz target of the command-line macro expansion.  The input is: one byte
// for the capacity, then lines for the image file name, the animation file
// name, the preset's arguments and the command.  Whatever the input, the
// expansion either fits the capacity or leaves the text as it was, and the
// nesting depth is back to 0.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "editor/shell/macros.h"
#include "editor/shell/shell_state.h"
#include "model/writer.h"

static const char *fake_env(const char *name)
{
    if (strcmp(name, "HOME") == 0) return "/home/user";
    if (strcmp(name, "LONG") == 0)
        return "0123456789012345678901234567890123456789012345678901234567890123456789"
               "0123456789012345678901234567890123456789012345678901234567890123456789";
    return nullptr;
}

// Copies the next line of the input (up to '\n' or the end) into dst of
// size bytes, cut to fit.
static void next_line(const uint8_t **p, const uint8_t *end, char *dst, size_t size)
{
    size_t n = 0;
    while (*p < end && **p != '\n') {
        if (n + 1 < size && **p != 0) dst[n++] = (char)**p;
        (*p)++;
    }
    if (*p < end) (*p)++;
    dst[n] = '\0';
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    shell.macro_env = fake_env;
    int maxlen = 1 + data[0] % MACRO_OUT_SIZE;
    const uint8_t *p = data + 1, *end = data + size;
    gdata = gbl_data();
    shell.current_render = gbl_render();
    shell.current_render.resx = 320;
    shell.current_render.resy = 200;
    g_cur_frame = 7;
    strcpy(file_nm, "C:\\DIR\\DEMO.ZEF");
    next_line(&p, end, gdata.ifile, sizeof gdata.ifile);
    next_line(&p, end, gdata.afile, sizeof gdata.afile);
    next_line(&p, end, shell.current_render.rndargs, sizeof shell.current_render.rndargs);
    char s[MACRO_OUT_SIZE];
    next_line(&p, end, s, (size_t)maxlen);
    char before[MACRO_OUT_SIZE];
    memcpy(before, s, sizeof s);
    int r = expand_macros(s, maxlen);
    if (shell.rdepth != 0) abort();
    if (r == 0 && strlen(s) >= (size_t)maxlen) abort();
    if (r != 0 && strcmp(s, before) != 0) abort();
    return 0;
}
