// Scene template expansion for one frame.
#include "generator/template.h"

#include <cstdio>
#include <cstring>

#include "generator/frame.h"
#include "model/globals.h"
#include "model/lists.h"
#include "model/reader.h"
#include "motion/interpolate.h"
#include "motion/transform.h"

// Lower case of an ASCII letter; every other byte is kept (the programs
// run in the "C" locale, where this is what tolower does, only faster).
static inline char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
}

// Lower-cases text in place.
static void lower_text(char *text)
{
    for (; *text; text++)
        *text = lower(*text);
}

char newstr[256];

const int POV_READ_CHARS = 254;
const int MARKER_NAME_CHARS = 20;
const int MARKER_WORD_CHARS = 18;

int pov_line = 0;
static int line_cut = 0;           // buf has been cut since read_pov

int read_pov()
{
    line_cut = 0;
    if (!pov_file || !std::fgets(buf, POV_READ_CHARS + 1, pov_file)) {
        buf[0] = '\0';
        return 1;
    }
    pov_line++;
    size_t len = std::strlen(buf);
    if (len > 0 && buf[len - 1] == '\n')
        buf[--len] = '\0';
    if (len > 0 && buf[len - 1] == '\r')
        buf[--len] = '\0';
    return 0;
}

int sub_str(char *text, int size, const char *pattern, const char *replacement)
{
    char *at = strcasestr(text, pattern);
    if (!at || !*pattern)
        return 0;
    char result[1024];
    int n = std::snprintf(result, sizeof result, "%.*s%s%s", (int)(at - text), text,
                          replacement, at + std::strlen(pattern));
    std::snprintf(text, (size_t)size, "%s", result);
    return n >= size || n >= (int)sizeof result;
}

// Reports, once per template line, that the line outgrew its buffer.
static void report_cut()
{
    if (line_cut)
        return;
    line_cut = 1;
    char text[MSG_SIZE];
    std::snprintf(text, sizeof text, "Line %d longer than %d characters at frame %d",
                  pov_line, LINE_SIZE - 1, g_cur_frame);
    anim_err_msg(text);
}

char *do_object(const char *name, char *word)
{
    newstr[0] = '\0';
    s_object *po = find_object(name);
    char text[MSG_SIZE];
    if (!po) {
        std::snprintf(text, sizeof text, "Object %s not found", name);
        anim_err_msg(text);
        return newstr;
    }
    int idx;
    int format = get_attrib_type(word, &idx);
    if (format < 0) {
        std::snprintf(text, sizeof text, "Attribute %s not found", word);
        anim_err_msg(text);
        return newstr;
    }
    clear_compute();
    vector v;
    if (idx <= KEY_SCALE) {
        object_ta(po, nullptr, "yyyyyyyyyyyy");
        if (idx == KEY_ROTATE)
            v = po->rot;
        else if (idx == KEY_SCALE)
            v = po->scl;
        else
            v = po->pos;
    } else {
        v = compute_key(po, idx);
    }
    if (idx == KEY_ROTATE) {
        float x = v.x;
        v.x = (float)(v.z * RAD_TO_DEG);
        v.y = (float)(v.y * RAD_TO_DEG);
        v.z = (float)(x * RAD_TO_DEG);
    }
    if (format == FMT_VECTOR)
        std::snprintf(newstr, sizeof newstr, g_commas ? "%f, %f, %f" : "%f %f %f", v.x, v.y,
                      v.z);
    else if (format == FMT_SCALAR)
        std::snprintf(newstr, sizeof newstr, "%f", v.x);
    return newstr;
}

int process_input()
{
    if (!g_case_keep)
        lower_text(buf);
    char *comment = std::strstr(buf, "//");
    if (comment)
        *comment = '\0';
    char number[16];
    int cut = 0;
    std::snprintf(number, sizeof number, "%d", g_cur_frame);
    cut |= sub_str(buf, LINE_SIZE, "%f%", number);
    std::snprintf(number, sizeof number, "%d", iwidth);
    cut |= sub_str(buf, LINE_SIZE, "%w%", number);
    std::snprintf(number, sizeof number, "%d", iheight);
    cut |= sub_str(buf, LINE_SIZE, "%h%", number);
    if (cut)
        report_cut();

    std::strcpy(buf2, buf);
    char *open = std::strchr(buf2, '%');
    if (!open)
        return 0;
    char *close = std::strchr(open + 1, '%');
    if (!close)
        return 0;
    char *name_start = open + 1;
    char *name_end = name_start + std::strcspn(name_start, " ");
    if (name_end == name_start)
        return 0;
    char name[MARKER_NAME_CHARS + 1], word[MARKER_WORD_CHARS + 1];
    size_t n = (size_t)(name_end - name_start);
    std::snprintf(name, sizeof name, "%.*s", (int)(n < MARKER_NAME_CHARS ? n : MARKER_NAME_CHARS),
                  name_start);
    char *word_start = name_end;
    while (*word_start == ' ')
        word_start++;
    size_t w = std::strcspn(word_start, " %");
    std::snprintf(word, sizeof word, "%.*s", (int)(w < MARKER_WORD_CHARS ? w : MARKER_WORD_CHARS),
                  word_start);
    // Objects and attributes are named in lower case, whatever the line's.
    lower_text(name);
    lower_text(word);

    // A marker "%name%" runs into its own closing percent sign: it names
    // an object but no attribute, and is reported as an unknown attribute.
    if (name_end > close && !find_object(name)) {
        char lone[MARKER_NAME_CHARS + 1];
        size_t ln = (size_t)(close - name_start);
        std::snprintf(lone, sizeof lone, "%.*s",
                      (int)(ln < MARKER_NAME_CHARS ? ln : MARKER_NAME_CHARS), name_start);
        lower_text(lone);
        if (find_object(lone)) {
            std::strcpy(name, lone);
            word[0] = '\0';
        }
    }
    do_object(name, word);

    int len = std::snprintf(buf, LINE_SIZE, "%.*s%s%s", (int)(open - buf2), buf2, newstr,
                            close + 1);
    if (len >= LINE_SIZE)
        report_cut();
    return 1;
}
