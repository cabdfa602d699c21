/*
 * Expands %name% macros in command lines. expand_macros counts the nesting in shell.rdepth and
 * hands the text to expand_level, which copies plain characters and replaces each macro by the
 * answer of builtin_value or, when that is empty, by what shell.macro_env finds. For the two
 * configured file names builtin_value calls expand_macros again, so these routines are mutually
 * recursive. expand_command takes the same path with ms.names_whole set, which marks the blanks in
 * file names; name_blanks undoes the marking.
 */
#include "editor/shell/macros.h"
#include "editor/shell/shell_state.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/report.h"
#include "model/writer.h"
#include "platform/dos.h"
#include "platform/render_files.h"

void tool_message(const char *text)
{
    // With no hook set the text is dropped.
    if (message_fn) message_fn(text);
}

static struct macro_state {
    char file[9];        // result of strip_file_nm
    int names_whole = 0; // 1 while expand_command runs
} ms;
static const char *const fli = "FLI";
static const char *const flc = "FLC";

const char *system_env(const char *name) { return getenv(name); }

char *strip_file_nm(const char *name)
{
    char base[MAXFILE];
    fnsplit(name, nullptr, nullptr, base, nullptr);
    int i = 0;
    for (; base[i] && i < (int)sizeof ms.file - 1; i++)
        ms.file[i] = (char)toupper((unsigned char)base[i]);
    ms.file[i] = '\0';
    return ms.file;
}

// Modification time of the file as one number ordered by date, then time
// of day; -1 when the file does not exist.
static long file_stamp(const char *name)
{
    FILE *fp = dos_fopen(name, "rb");
    if (!fp) return -1;
    struct ftime ft;
    // Stays 0 when the time cannot be read: the file still counts as existing, unlike -1.
    long stamp = 0;
    if (getftime(fileno(fp), &ft) == 0) {
        // Day takes the low 5 bits and month the next 4, so a later date is a larger number: year
        // field 44, month 3, day 5 give 22528 + 96 + 5 = 22629.
        long date = ((long)ft.ft_year << 9) | ((long)ft.ft_month << 5) | ft.ft_day;
        long time = ((long)ft.ft_hour << 11) | ((long)ft.ft_min << 5) | ft.ft_tsec;
        stamp = (date << 16) | time;
    }
    fclose(fp);
    return stamp;
}

const char *flx_detect(const char *s)
{
    char base[sizeof ms.file];
    snprintf(base, sizeof base, "%s", strip_file_nm(s));
    char name[sizeof base + 4];
    snprintf(name, sizeof name, "%s.%s", base, fli);
    long t_fli = file_stamp(name);
    snprintf(name, sizeof name, "%s.%s", base, flc);
    long t_flc = file_stamp(name);
    if (t_fli < 0 && t_flc < 0) return fli;
    // A missing file has -1 and loses to an existing one, so a lone FLI or FLC needs no test of
    // its own.
    return t_fli > t_flc ? fli : flc;
}

static void report_unknown(const char *name)
{
    char text[64];
    snprintf(text, sizeof text, "!Unknown variable: %s", name);
    tool_message(text);
}

// A file name field expanded one level further (capacity 26); a failed
// expansion (already reported) leaves the name as configured.
static void expand_name(char *value, const char *field)
{
    snprintf(value, CFG_PATTERN_SIZE, "%s", field);
    expand_macros(value, CFG_PATTERN_SIZE);
}

// The value of the built-in macro name into value (MACRO_OUT_SIZE bytes);
// empty for names that are not built in.
static void builtin_value(const char *name, char *value)
{
    value[0] = '\0';
    if (name[0] == '\0' || name[1] != '\0') return;
    switch (name[0]) {
    case 'F':
        frame_number(value, MACRO_OUT_SIZE, g_cur_frame);
        break;
    case 'I':
        expand_name(value, gdata.ifile);
        break;
    case 'T':
        snprintf(value, MACRO_OUT_SIZE, "%s", gdata.ifile);
        break;
    case 'N':
        snprintf(value, MACRO_OUT_SIZE, "%%N%%");
        break;
    case 'M':
        // An inserted value is not scanned again, so %F% survives this pass; expanding the result
        // a second time would turn it into the frame number.
        snprintf(value, MACRO_OUT_SIZE, "%%F%%");
        break;
    case 'A':
        expand_name(value, gdata.afile);
        break;
    case 'P':
        snprintf(value, MACRO_OUT_SIZE, "%s", strip_file_nm(file_nm));
        break;
    case 'D':
        snprintf(value, MACRO_OUT_SIZE, "%s", flx_detect(file_nm));
        break;
    case 'W':
        snprintf(value, MACRO_OUT_SIZE, "%d", shell.current_render.resx);
        break;
    case 'H':
        snprintf(value, MACRO_OUT_SIZE, "%d", shell.current_render.resy);
        break;
    case 'R':
        snprintf(value, MACRO_OUT_SIZE, "%s", shell.current_render.rndargs);
        break;
    default:
        break;
    }
}

// The expansion proper, one level deeper than the caller.
static int expand_level(char *s, int maxlen)
{
    // Built apart from s and copied back only at the end, which keeps s intact on each failure
    // return.
    char out[MACRO_OUT_SIZE];
    int n = 0;
    const char *p = s;
    while (*p) {
        if (*p != '%') {
            if (n >= MACRO_OUT_SIZE - 1) {
                tool_message("!Expanded macro string too long");
                return 1;
            }
            out[n++] = *p++;
            continue;
        }
        const char *end = strchr(p + 1, '%');
        int len = end ? (int)(end - p - 1) : (int)strlen(p + 1);
        char name[MACRO_NAME_MAX + 1];
        int keep = len < MACRO_NAME_MAX ? len : MACRO_NAME_MAX;
        for (int i = 0; i < keep; i++) name[i] = (char)toupper((unsigned char)p[1 + i]);
        name[keep] = '\0';
        if (!end || len > MACRO_NAME_MAX) {
            report_unknown(name);
            return 1;
        }
        p = end + 1;

        char value[MACRO_OUT_SIZE];
        builtin_value(name, value);
        // Applied to the value alone, before it joins the command: blanks typed in the command
        // line itself still separate words.
        if (ms.names_whole && strchr("ITAP", name[0]) && name[1] == '\0') keep_name_whole(value);
        const char *v = value;
        // R is exempt because a preset may have no arguments. Longer names arrive here empty and
        // in upper case, so %Home% looks up HOME.
        if (value[0] == '\0' && strcmp(name, "R") != 0) {
            v = shell.macro_env(name);
            if (!v) {
                report_unknown(name);
                return 1;
            }
        }
        int vlen = (int)strlen(v);
        // Leaves a byte for the NUL: with n at 200 a value of 55 characters fits and one of 56
        // fails.
        if (n + vlen > MACRO_OUT_SIZE - 1) {
            tool_message("!Expanded macro string too long");
            return 1;
        }
        memcpy(out + n, v, (size_t)vlen);
        n += vlen;
    }
    out[n] = '\0';
    if (n >= maxlen) {
        tool_message("!Expanded macro string too long");
        return 1;
    }
    memcpy(s, out, (size_t)n + 1);
    return 0;
}

int expand_command(char *s, int maxlen)
{
    // The earlier setting is put back instead of 0, on failure as well.
    int outer = ms.names_whole;
    ms.names_whole = 1;
    int result = expand_macros(s, maxlen);
    ms.names_whole = outer;
    return result;
}

void keep_name_whole(char *s)
{
    for (; *s; s++)
        if (*s == ' ') *s = NAME_BLANK;
}

void name_blanks(char *s)
{
    for (; *s; s++)
        if (*s == NAME_BLANK) *s = ' ';
}

int expand_macros(char *s, int maxlen)
{
    shell.rdepth++;
    // Depth 1 is the command and depth 2 a file name field in it. A field that names itself, such
    // as "%I%" in gdata.ifile, stops here at depth 3 and goes in as it stands, which ends the
    // recursion.
    if (shell.rdepth > 2) {
        shell.rdepth--;
        return 0;
    }
    int result = expand_level(s, maxlen);
    shell.rdepth--;
    return result;
}
