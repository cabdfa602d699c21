// Scene template expansion for one frame.
#include "generator/template.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "generator/anim_error.h"
#include "generator/fatal.h"
#include "model/decimal.h"
#include "model/globals.h"
#include "model/lists.h"
#include "model/reader.h"
#include "motion/interpolate.h"
#include "motion/motion_context.h"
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

FILE *pov_file = nullptr;
int pov_line = 0;
static int text_line = 0; // the template's own number of the line in buf, for messages
char buf[LINE_SIZE];
static char buf2[LINE_SIZE]; // the line before its first marker was replaced
static int line_cut = 0;     // buf has been cut since read_pov
int pov_line_open = 0;
static int rest_in_comment = 0; // an earlier piece of the open line holds "//"

int read_pov()
{
    line_cut = 0;
    int continued = pov_line_open;
    pov_line_open = 0;
    if (!pov_file || !std::fgets(buf, POV_READ_CHARS + 1, pov_file)) {
        buf[0] = '\0';
        rest_in_comment = 0;
        return 1;
    }
    pov_line++;
    if (pov_line == 1) text_line = 0;
    if (!continued) text_line++;
    size_t len = std::strlen(buf);
    if (len > 0 && buf[len - 1] == '\n')
        buf[--len] = '\0';
    else
        pov_line_open = 1;
    if (len > 0 && buf[len - 1] == '\r') buf[--len] = '\0';
    if (continued && rest_in_comment)
        buf[0] = '\0';
    else
        rest_in_comment = std::strstr(buf, "//") != nullptr;
    if (!pov_line_open) rest_in_comment = 0;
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

// Reports, once per template line, that the line outgrew its buffer at
// that frame.
static void report_cut(int frame)
{
    if (line_cut) return;
    line_cut = 1;
    char text[MSG_SIZE];
    std::snprintf(text, sizeof text, "Line %d longer than %d characters at frame %d", text_line,
                  LINE_SIZE - 1, frame);
    anim_err_msg(text);
}

// The text of attribute idx (of the given format) of po at mc->frame into
// newstr, as do_object gives it for a known object and attribute.
static char *object_text(motion_context *mc, s_object *po, int idx, int format)
{
    newstr[0] = '\0';
    clear_compute_chain(po);
    vector v;
    if (idx <= KEY_SCALE) {
        object_values(mc, po);
        if (idx == KEY_ROTATE)
            v = po->rot;
        else if (idx == KEY_SCALE)
            v = po->scl;
        else
            v = po->pos;
    } else {
        v = compute_key(mc, po, idx);
    }
    // A path the evaluator cannot take ends the run here, the scene file
    // left unfinished and no batch file written.
    if (mc->bezier_error[0]) fatal(1, "%s", mc->bezier_error);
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

char *do_object(motion_context *mc, const char *name, char *word)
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
    return object_text(mc, po, idx, format);
}

// The object name and attribute word of the marker whose name starts at
// name_start and ends before name_end, cut to their sizes and in lower
// case.
static void marker_words(const char *name_start, const char *name_end, char *name, char *word)
{
    size_t n = (size_t)(name_end - name_start);
    std::snprintf(name, MARKER_NAME_CHARS + 1, "%.*s",
                  (int)(n < MARKER_NAME_CHARS ? n : MARKER_NAME_CHARS), name_start);
    const char *word_start = name_end;
    while (*word_start == ' ') word_start++;
    size_t w = std::strcspn(word_start, " %");
    std::snprintf(word, MARKER_WORD_CHARS + 1, "%.*s",
                  (int)(w < MARKER_WORD_CHARS ? w : MARKER_WORD_CHARS), word_start);
    // Objects and attributes are named in lower case, whatever the line's.
    lower_text(name);
    lower_text(word);
}

int process_input(motion_context *mc)
{
    if (!g_case_keep) lower_text(buf);
    char *comment = std::strstr(buf, "//");
    if (comment) *comment = '\0';
    static number_text frame_text, width_text, height_text;
    int cut = 0;
    cut |= sub_str(buf, LINE_SIZE, "%f%", macro_number(&frame_text, mc->frame));
    cut |= sub_str(buf, LINE_SIZE, "%w%", macro_number(&width_text, iwidth));
    cut |= sub_str(buf, LINE_SIZE, "%h%", macro_number(&height_text, iheight));
    if (cut) report_cut(mc->frame);

    std::strcpy(buf2, buf);
    char *open = std::strchr(buf2, '%');
    if (!open) return 0;
    char *close = std::strchr(open + 1, '%');
    if (!close) return 0;
    char *name_start = open + 1;
    char *name_end = name_start + std::strcspn(name_start, " ");
    if (name_end == name_start) return 0;
    char name[MARKER_NAME_CHARS + 1], word[MARKER_WORD_CHARS + 1];
    marker_words(name_start, name_end, name, word);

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
    do_object(mc, name, word);

    // buf becomes the part before the marker, its text and the part after.
    std::memcpy(buf, buf2, (size_t)(open - buf2));
    buf[open - buf2] = '\0';
    if (append_cut(buf, newstr) | append_cut(buf, close + 1)) report_cut(mc->frame);
    return 1;
}

// A run over a range expands the same template lines at every frame: each
// line is taken apart once into its literal text, macros and markers, the
// markers' objects and attributes looked up, and each frame only evaluates
// and joins the parts.  This is done only for lines where that gives the
// text process_input gives: every percent sign opens or closes a macro or
// a marker of a known object and attribute whose text is a number, each
// macro at most once.  Any other line, and a line that would outgrow buf
// at a frame, goes through process_input as in a single frame.

// One (object, attribute) named by markers of the template, evaluated
// once a frame however many markers name it.
class marker_ref {
public:
    s_object *po;
    int idx;
    int format;
    long frame_serial;   // the frame whose text is in text, 0 for none yet
    extended still_from; // from this frame on the text no longer changes
    int still;           // 1 when text is that of a frame from still_from on
    size_t len;
    char text[sizeof newstr];
    marker_ref *next;
};

const int PIECE_TEXT = 0;
const int PIECE_MACRO = 1;
const int PIECE_MARKER = 2;

// A part of a prepared line: text start .. start + len of the line's
// lowered, comment-free text; for a macro 0, 1, 2 for %f%, %w%, %h%; for
// a marker its reference.
class line_piece {
public:
    int kind;
    int start;
    int len;
    int macro;
    marker_ref *ref;
};

const int MAX_PIECES = POV_READ_CHARS;

class line_plan {
public:
    char raw[LINE_SIZE]; // the line as read
    size_t raw_len;
    char text[LINE_SIZE]; // lowered (unless g_case_keep), without its comment
    size_t text_len;
    int plain;     // 1 when the pieces give the line's expansion
    int macros[3]; // 1 for each of %f%, %w%, %h% the line holds
    int count;
    line_piece *pieces;
    line_plan *next;
};

static marker_ref *refs = nullptr;
static line_plan *plans = nullptr;
static line_plan **next_plan = &plans; // where the plan of the next line is
static long frame_serial = 0;

// The first frame from which on no key of po or of the objects it is
// linked to (as object_ta follows the links) takes part in their values
// any more: every key lies at or before it and every path key's window
// has ended.  From there on their values, and so every marker text of
// po, are those of their last keys whatever the frame.  Infinite for a
// chain longer than clear_compute_chain follows.
static extended still_from(s_object *po)
{
    const int LONGEST = 64;
    s_object *seen[LONGEST];
    int n = 0;
    extended from = 0;
    while (po) {
        for (int i = 0; i < n; i++)
            if (seen[i] == po) return from;
        if (n == LONGEST) return INFINITY;
        seen[n++] = po;
        for (key *pk = po->first_key; pk; pk = pk->nxt_key) {
            if (pk->frame_nbr > from) from = pk->frame_nbr;
            if (pk->key_cd != KEY_PATH) continue;
            extended last = std::trunc((extended)pk->frame_nbr + pk->arg1);
            if (last >= pk->frame_nbr && last + 1 > from) from = last + 1;
        }
        po = po->link_nm[0] ? find_object_by_name(po->link_nm) : nullptr;
    }
    return from;
}

// The reference of po's attribute idx, made on first use.
static marker_ref *find_ref(s_object *po, int idx, int format)
{
    for (marker_ref *r = refs; r; r = r->next)
        if (r->po == po && r->idx == idx) return r;
    marker_ref *r = new marker_ref;
    r->po = po;
    r->idx = idx;
    r->format = format;
    r->frame_serial = 0;
    r->still_from = still_from(po);
    r->still = 0;
    r->len = 0;
    r->text[0] = '\0';
    r->next = refs;
    refs = r;
    return r;
}

// 1 when the three characters at p are "%c%" with c the macro letter in
// either case.
static int macro_at(const char *p, char letter)
{
    return p[0] == '%' && p[1] && lower(p[1]) == letter && p[2] == '%';
}

// Takes plan->raw apart into pieces (plan->count of them, from 0) and
// fills the rest of plan; plain 0 when the line must go through
// process_input.
static void take_pieces(line_plan *plan, line_piece *pieces)
{
    plan->plain = 0;
    plan->raw_len = std::strlen(plan->raw);
    std::strcpy(plan->text, plan->raw);
    char *t = plan->text;
    if (!g_case_keep) lower_text(t);
    char *comment = std::strstr(t, "//");
    if (comment) *comment = '\0';
    plan->text_len = std::strlen(t);
    static const char letters[3] = {'f', 'w', 'h'};
    int macros[3] = {0, 0, 0}; // macro pieces of each letter
    int found[3] = {0, 0, 0};  // places where process_input would find each
    for (char *p = t; *p; p++)
        for (int i = 0; i < 3; i++) found[i] += macro_at(p, letters[i]);
    char *at = t;
    while (*at) {
        char *open = std::strchr(at, '%');
        if (open != at) {
            size_t n = open ? (size_t)(open - at) : std::strlen(at);
            pieces[plan->count++] = {PIECE_TEXT, (int)(at - t), (int)n, 0, nullptr};
            at += n;
            continue;
        }
        char *close = std::strchr(open + 1, '%');
        if (!close) return;
        int len = (int)(close + 1 - open);
        int letter = -1;
        for (int i = 0; i < 3; i++)
            if (len == 3 && lower(open[1]) == letters[i]) letter = i;
        if (letter >= 0) {
            macros[letter]++;
            pieces[plan->count++] = {PIECE_MACRO, (int)(open - t), len, letter, nullptr};
        } else {
            // A marker: its name ends at a space inside it and is not empty.
            char *name_start = open + 1;
            char *name_end = name_start + std::strcspn(name_start, " ");
            if (name_end == name_start || name_end > close) return;
            char name[MARKER_NAME_CHARS + 1], word[MARKER_WORD_CHARS + 1];
            marker_words(name_start, name_end, name, word);
            s_object *po = find_object(name);
            int idx;
            int format = po ? get_attrib_type(word, &idx) : -1;
            if (format != FMT_VECTOR && format != FMT_SCALAR) return;
            pieces[plan->count++] = {PIECE_MARKER, (int)(open - t), len, 0,
                                     find_ref(po, idx, format)};
        }
        at = close + 1;
    }
    for (int i = 0; i < 3; i++) {
        if (macros[i] > 1 || found[i] != macros[i]) return;
        plan->macros[i] = macros[i];
    }
    plan->plain = 1;
}

// Takes plan->raw apart into plan->pieces, an array of their count.
static void prepare_line(line_plan *plan)
{
    // The pieces are gathered here, then kept in an array of their count.
    static line_piece pieces[MAX_PIECES];
    plan->count = 0;
    take_pieces(plan, pieces);
    delete[] plan->pieces;
    plan->pieces = new line_piece[plan->count > 0 ? plan->count : 1];
    std::copy(pieces, pieces + plan->count, plan->pieces);
}

// The plan of the template line in buf, the line number pov_line of the
// frame: the one of the earlier frames when the line is the same.
static line_plan *line_plan_of_buf()
{
    if (pov_line == 1) {
        next_plan = &plans;
        frame_serial++;
    }
    line_plan *plan = *next_plan;
    int fresh = plan == nullptr;
    if (fresh) {
        plan = new line_plan;
        plan->pieces = nullptr;
        plan->next = nullptr;
        *next_plan = plan;
    }
    // Both end within their LINE_SIZE bytes: equal up to and with raw's
    // end is the same text.
    if (fresh || std::memcmp(plan->raw, buf, plan->raw_len + 1) != 0) {
        std::strcpy(plan->raw, buf);
        prepare_line(plan);
    }
    next_plan = &plan->next;
    return plan;
}

// The text of the marker reference r at the frame mc->frame.
static marker_ref *ref_text(motion_context *mc, marker_ref *r)
{
    if (r->frame_serial != frame_serial && !r->still) {
        object_text(mc, r->po, r->idx, r->format);
        r->len = std::strlen(newstr);
        std::memcpy(r->text, newstr, r->len + 1);
        r->frame_serial = frame_serial;
        // The frames of a range only grow.
        r->still = (extended)mc->frame >= r->still_from;
    }
    return r;
}

void expand_range_line(motion_context *mc)
{
    line_plan *plan = line_plan_of_buf();
    if (!plan->plain) {
        while (process_input(mc))
            ;
        return;
    }
    // The line with its macros replaced, as the first process_input gives
    // it, and where its markers now stand.
    static number_text frame_text, width_text, height_text;
    char line[LINE_SIZE];
    int at[MAX_PIECES];
    const char *numbers[3] = {macro_number(&frame_text, mc->frame),
                              macro_number(&width_text, iwidth),
                              macro_number(&height_text, iheight)};
    // The macros are replaced in this order; one that makes the line
    // outgrow buf leaves the line to process_input.
    size_t grown = plan->text_len;
    for (int m = 0; m < 3; m++) {
        if (!plan->macros[m]) continue;
        grown = grown - 3 + std::strlen(numbers[m]);
        if (grown >= (size_t)LINE_SIZE) {
            while (process_input(mc))
                ;
            return;
        }
    }
    size_t len = 0;
    for (int i = 0; i < plan->count; i++) {
        line_piece *p = &plan->pieces[i];
        const char *from = plan->text + p->start;
        size_t n = (size_t)p->len;
        if (p->kind == PIECE_MACRO) {
            from = numbers[p->macro];
            n = std::strlen(from);
        }
        at[i] = (int)len;
        std::memcpy(line + len, from, n);
        len += n;
    }
    line[len] = '\0';
    // Each marker replaced in turn, as the later process_input calls do.
    size_t out = 0;
    for (int i = 0; i < plan->count; i++) {
        line_piece *p = &plan->pieces[i];
        const char *from = line + at[i];
        size_t n = (i + 1 < plan->count ? (size_t)at[i + 1] : len) - (size_t)at[i];
        if (p->kind == PIECE_MARKER) {
            marker_ref *r = ref_text(mc, p->ref);
            const char *rest = from + n;
            if (out + r->len + (len - (size_t)(rest - line)) >= (size_t)LINE_SIZE) {
                // The line outgrows buf here: it is cut as process_input
                // cuts it, which then goes on with the rest.
                buf[out] = '\0';
                if (append_cut(buf, r->text) | append_cut(buf, rest)) report_cut(mc->frame);
                while (process_input(mc))
                    ;
                return;
            }
            from = r->text;
            n = r->len;
        }
        std::memcpy(buf + out, from, n);
        out += n;
    }
    buf[out] = '\0';
}

void free_line_plans()
{
    while (plans) {
        line_plan *next = plans->next;
        delete[] plans->pieces;
        delete plans;
        plans = next;
    }
    next_plan = &plans;
    while (refs) {
        marker_ref *next = refs->next;
        delete refs;
        refs = next;
    }
}
