// Scene template expansion for one frame.
#include "generator/template.h"

#include <cstdio>
#include <cstring>

#include "generator/fatal.h"
#include "generator/frame.h"
#include "model/decimal.h"
#include "model/globals.h"
#include "model/lists.h"
#include "model/reader.h"
#include "motion/bezier2.h"
#include "motion/interpolate.h"
#include "motion/transform.h"

// Lower case of an ASCII letter; every other byte is kept (the programs
// run in the "C" locale, where this is what tolower does, only faster).
static inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

// Lower-cases text in place.
static void lower_text(char *text)
{
    for (; *text; text++) *text = lower(*text);
}

static char newstr[256]; // the text of the last marker

const int POV_READ_CHARS = 254;
// Room for one number written by float_to_fixed: the largest float (39
// digits), its sign, point and decimals; three of them and their gaps
// fit in newstr.
const int FIXED_SIZE = 64;
const int MARKER_NAME_CHARS = 20;
const int MARKER_WORD_CHARS = 18;

int pov_line = 0;
char buf[LINE_SIZE];
static char buf2[LINE_SIZE]; // the line before its first marker was replaced
static int line_cut = 0;     // buf has been cut since read_pov

int read_pov()
{
    line_cut = 0;
    if (!pov_file || !std::fgets(buf, POV_READ_CHARS + 1, pov_file)) {
        buf[0] = '\0';
        return 1;
    }
    pov_line++;
    size_t len = std::strlen(buf);
    if (len > 0 && buf[len - 1] == '\n') buf[--len] = '\0';
    if (len > 0 && buf[len - 1] == '\r') buf[--len] = '\0';
    return 0;
}

// The first place in text where pattern stands with its ASCII letters in
// either case (what strcasestr finds in the "C" locale), or null.
static char *find_nocase(char *text, const char *pattern)
{
    if (!*pattern) return text;
    char first = lower(*pattern);
    size_t rest = std::strlen(pattern + 1);
    for (char *at = text; *at; at++) {
        if (lower(*at) != first) continue;
        size_t i = 0;
        while (i < rest && at[1 + i] && lower(at[1 + i]) == lower(pattern[1 + i])) i++;
        if (i == rest) return at;
    }
    return nullptr;
}

int sub_str(char *text, int size, const char *pattern, const char *replacement)
{
    char *at = find_nocase(text, pattern);
    if (!at || !*pattern) return 0;
    // The part after the pattern moves behind the replacement first, then
    // the replacement takes its place; what passes the buffer's end is cut.
    size_t before = (size_t)(at - text), keep = (size_t)size - 1;
    const char *tail = at + std::strlen(pattern);
    size_t rlen = std::strlen(replacement), after = std::strlen(tail);
    size_t rkeep = rlen < keep - before ? rlen : keep - before;
    size_t room = keep - before - rkeep;
    size_t tkeep = after < room ? after : room;
    std::memmove(text + before + rkeep, tail, tkeep);
    std::memcpy(text + before, replacement, rkeep);
    text[before + rkeep + tkeep] = '\0';
    return before + rlen + after >= (size_t)size;
}

// The decimal text of v for the macros of a line, formatted again only
// when v is not the value of the last call with the same cache.
class number_text {
public:
    int value = 0;
    int valid = 0;
    char text[16];
};

static const char *macro_number(number_text *n, int v)
{
    if (!n->valid || n->value != v) {
        std::snprintf(n->text, sizeof n->text, "%d", v);
        n->value = v;
        n->valid = 1;
    }
    return n->text;
}

// Appends more to text, a line of LINE_SIZE bytes, cutting what does not
// fit.  1 when something was cut (or the line was full already), else 0.
static int append_cut(char *text, const char *more)
{
    size_t len = std::strlen(text), add = std::strlen(more);
    size_t n = add < (size_t)LINE_SIZE - 1 - len ? add : (size_t)LINE_SIZE - 1 - len;
    std::memcpy(text + len, more, n);
    text[len + n] = '\0';
    return len + add >= (size_t)LINE_SIZE;
}

// Reports, once per template line, that the line outgrew its buffer.
static void report_cut()
{
    if (line_cut) return;
    line_cut = 1;
    char text[MSG_SIZE];
    std::snprintf(text, sizeof text, "Line %d longer than %d characters at frame %d", pov_line,
                  LINE_SIZE - 1, g_cur_frame);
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
    clear_compute_chain(po);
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
    // A path the evaluator cannot take ends the run here, the scene file
    // left unfinished and no batch file written.
    if (bezier_error[0]) fatal(1, "%s", bezier_error);
    if (idx == KEY_ROTATE) {
        float x = v.x;
        v.x = (float)(v.z * RAD_TO_DEG);
        v.y = (float)(v.y * RAD_TO_DEG);
        v.z = (float)(x * RAD_TO_DEG);
    }
    // As "%f, %f, %f" ("%f %f %f" without commas), or "%f".
    if (format == FMT_VECTOR) {
        const char *gap = g_commas ? ", " : " ";
        size_t gap_len = g_commas ? 2 : 1;
        char *out = newstr;
        out += float_to_fixed(v.x, out, FIXED_SIZE);
        std::memcpy(out, gap, gap_len);
        out += gap_len;
        out += float_to_fixed(v.y, out, FIXED_SIZE);
        std::memcpy(out, gap, gap_len);
        out += gap_len;
        float_to_fixed(v.z, out, FIXED_SIZE);
    } else if (format == FMT_SCALAR) {
        float_to_fixed(v.x, newstr, FIXED_SIZE);
    }
    return newstr;
}

int process_input()
{
    if (!g_case_keep) lower_text(buf);
    char *comment = std::strstr(buf, "//");
    if (comment) *comment = '\0';
    static number_text frame_text, width_text, height_text;
    int cut = 0;
    cut |= sub_str(buf, LINE_SIZE, "%f%", macro_number(&frame_text, g_cur_frame));
    cut |= sub_str(buf, LINE_SIZE, "%w%", macro_number(&width_text, iwidth));
    cut |= sub_str(buf, LINE_SIZE, "%h%", macro_number(&height_text, iheight));
    if (cut) report_cut();

    std::strcpy(buf2, buf);
    char *open = std::strchr(buf2, '%');
    if (!open) return 0;
    char *close = std::strchr(open + 1, '%');
    if (!close) return 0;
    char *name_start = open + 1;
    char *name_end = name_start + std::strcspn(name_start, " ");
    if (name_end == name_start) return 0;
    char name[MARKER_NAME_CHARS + 1], word[MARKER_WORD_CHARS + 1];
    size_t n = (size_t)(name_end - name_start);
    std::snprintf(name, sizeof name, "%.*s", (int)(n < MARKER_NAME_CHARS ? n : MARKER_NAME_CHARS),
                  name_start);
    char *word_start = name_end;
    while (*word_start == ' ') word_start++;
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

    // buf becomes the part before the marker, its text and the part after.
    std::memcpy(buf, buf2, (size_t)(open - buf2));
    buf[open - buf2] = '\0';
    if (append_cut(buf, newstr) | append_cut(buf, close + 1)) report_cut();
    return 1;
}
