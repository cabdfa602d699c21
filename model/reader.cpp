// The line reader and the two file languages: the syntax file that fills
// the attribute table, and the animation file that fills the lists.
#include "model/reader.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "model/decimal.h"
#include "model/held.h"
#include "model/lists.h"
#include "model/open_file.h"
#include "model/report.h"
#include "platform/bounded_text.h"

// Lower case of an ASCII letter; every other byte is kept (the programs
// run in the "C" locale, where this is what tolower does, only faster).
static inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

// Characters read per physical line: the longest line the writer writes,
// "command " and a command of POV_CMD_SIZE - 1 characters, so that the
// command reads back whole (a longer line is read in pieces, each taken
// as a line of its own).
const int READ_CHARS = 8 + POV_CMD_SIZE - 1;
const int READ_LINE_SIZE = READ_CHARS + 2; // with the appended blank and NUL

static FILE *in_file = nullptr;      // the file read_line reads
static int at_file_start = 0;        // 1 until read_line has read in_file's first piece
static int context = 1;              // 1 outside, 2 inside an object block
static char buf[READ_LINE_SIZE];     // the logical line read_line read last
static vector vtmp[PATH_CAPACITY];   // points of the path being read
static char in_name[FILE_NAME_SIZE]; // the animation file load_file reads
static char g_string[MSG_SIZE];      // an error text being made

// The size to give copy_cut so that it copies at most the first len
// characters of a text into a field of size bytes.
static int part_size(size_t len, int size) { return len < (size_t)size ? (int)len + 1 : size; }

// Takes the next blank-delimited word at *p into out (cut to size) and
// moves *p past it and the blank after it.  Returns 0, or 1 when the line
// holds no further word (out is then empty).
static int next_word(char **p, char *out, int size)
{
    char *s = *p;
    while (*s == ' ') s++;
    char *e = s;
    while (*e && *e != ' ') e++;
    copy_cut(out, s, part_size((size_t)(e - s), size));
    if (*e == ' ') e++;
    *p = e;
    return s == e;
}

// The rest of a logical line without its trailing delimiter blank.
static void copy_rest(char *dst, int size, const char *rest)
{
    size_t len = std::strlen(rest);
    if (len > 0 && rest[len - 1] == ' ') len--;
    copy_cut(dst, rest, part_size(len, size));
}

// The standard string-to-integer conversion, held inside the range of int.
static int to_int(const char *text)
{
    return held_int((double)std::strtol(text, nullptr, 10), INT_MIN, INT_MAX);
}

// A frame number: the standard string-to-integer conversion, held to
// lowest..FRAME_LIMIT.
static int to_frame(const char *text, int lowest)
{
    return held_int((double)std::strtol(text, nullptr, 10), lowest, FRAME_LIMIT);
}

// The standard floating-point conversion of text (which ends at the first
// character that cannot continue a number), held to -VALUE_LIMIT..VALUE_LIMIT.
static float to_float(const char *text, char **end)
{
    return held_float(decimal_to_double(text, end), -VALUE_LIMIT, VALUE_LIMIT);
}

// A float truncated toward zero, held inside the range of int.
static int trunc_int(float f) { return held_int(f, INT_MIN, INT_MAX); }

// What the line reader keeps of each character: a blank for a blank or
// a tab, NUL for '/' (a comment, or with slash keep perhaps not), the
// lower case of everything else (only a NUL byte itself, which ends the
// line first, also maps to NUL).
static const char *line_chars()
{
    static char table[256];
    static int ready = 0;
    if (!ready) {
        for (int c = 0; c < 256; c++) table[c] = lower((char)c);
        table[(unsigned char)'\t'] = ' ';
        table[(unsigned char)'/'] = '\0';
        ready = 1;
    }
    return table;
}

// The logical line of buf with its letters as read, kept beside buf while
// g_case_keep is set; the two differ only in the case of letters, so a
// place in one is the same offset in the other.
static char line_as_read[READ_LINE_SIZE];

// The text at p, a place in buf, as read when case is kept, else p itself.
static char *as_read(char *p) { return g_case_keep ? line_as_read + (p - buf) : p; }

// Reads the next non-empty logical line of in_file into buf (blanks
// collapsed, comment cut, lower-cased, one blank appended); 0, or -1 at
// end of file.  With g_slash_keep only "//" starts the comment; with
// g_case_keep the same line is also kept with its letters as read.
static int read_line()
{
    for (;;) {
        g_line_nbr++;
        if (!in_file || !std::fgets(buf, READ_CHARS + 1, in_file)) {
            std::strcpy(buf, " ");
            return -1;
        }
        // A text editor may begin the file with the UTF-8 byte order mark;
        // it is no part of the first line.
        if (at_file_start && std::strncmp(buf, "\xEF\xBB\xBF", 3) == 0)
            std::memmove(buf, buf + 3, std::strlen(buf + 3) + 1);
        at_file_start = 0;
        // fgets stops at a NUL byte only by chance; the line ends at the first one.
        size_t len = std::strlen(buf);
        if (len > 0 && buf[len - 1] == '\n') buf[--len] = '\0';
        if (len > 0 && buf[len - 1] == '\r') buf[--len] = '\0';
        // Tabs to blanks, runs of blanks to one, no leading blank, comment
        // cut: at any '/', or with slash keep only at "//".
        const char *kept = line_chars();
        // line_as_read is filled whatever g_case_keep says (a store costs
        // less than a test of it for each character); only as_read reads it.
        const int slash_keep = g_slash_keep; // not reloaded for each character
        size_t w = 0;
        int blank = 1; // the last character kept is a blank, or none is kept yet
        for (size_t r = 0; r < len; r++) {
            char c = kept[(unsigned char)buf[r]];
            if (c == ' ') {
                if (!blank) {
                    line_as_read[w] = ' ';
                    buf[w++] = ' ';
                }
                blank = 1;
                continue;
            }
            if (c == '\0') {
                if (!slash_keep || buf[r + 1] == '/') break;
                c = '/';
            }
            line_as_read[w] = buf[r];
            buf[w++] = c;
            blank = 0;
        }
        buf[w] = '\0';
        if (w == 0) continue;
        buf[w] = ' ';
        buf[w + 1] = '\0';
        if (g_case_keep) std::memcpy(line_as_read + w, " ", 2);
        return 0;
    }
}

int is_number(const char *text)
{
    for (; *text; text++)
        if (*text < '0' || *text > '9') return 0;
    return 1;
}

int get_attrib_type(char *word, int *index)
{
    for (char *s = word; *s; s++) *s = lower(*s);
    int n = hi_word < MAX_ATTRIBS ? hi_word : MAX_ATTRIBS;
    for (int i = 0; i < n; i++) {
        if (attribs[i].word[0] == word[0] && std::strcmp(attribs[i].word, word) == 0) {
            *index = i;
            return attribs[i].format;
        }
    }
    *index = 0;
    return -1;
}

int load_syntax()
{
    FILE *f = open_file_to_read(syntax_file);
    // The syntax file itself is always read with the plain line rules;
    // its settings take effect for the files read after it.
    g_case_keep = 0;
    g_slash_keep = 0;
    std::strcpy(attribs[0].word, "path");
    attribs[0].format = FMT_PATH;
    if (!f) {
        std::snprintf(g_string, sizeof g_string, "Unable to open syntax file %s", syntax_file);
        hi_word = 1;
        std::strcpy(attribs[1].word, "@EOD");
        attribs[1].format = 0;
        err_msg(g_string);
        return 1;
    }
    // The syntax file is read with the animation reader's line rules but
    // must not disturb a file being read or its line count.
    FILE *saved_file = in_file;
    int saved_line = g_line_nbr, saved_start = at_file_start;
    in_file = f;
    at_file_start = 1;
    g_commas = 1;
    int case_keep = 0, slash_keep = 0;
    int n = 0;
    char first[LINE_SIZE], second[LINE_SIZE];
    while (n < MAX_SYNTAX_ATTRIBS && read_line() == 0) {
        char *p = buf;
        next_word(&p, first, sizeof first);
        next_word(&p, second, sizeof second);
        if (std::strcmp(first, "commas") == 0) {
            if (std::strcmp(second, "off") == 0)
                g_commas = 0;
            else if (std::strcmp(second, "on") == 0)
                g_commas = 1;
            continue;
        }
        // Only these exact lines are settings: an attribute may still be
        // called "case" or "slash".
        if (std::strcmp(second, "keep") == 0 && std::strcmp(first, "case") == 0) {
            case_keep = 1;
            continue;
        }
        if (std::strcmp(second, "keep") == 0 && std::strcmp(first, "slash") == 0) {
            slash_keep = 1;
            continue;
        }
        n++;
        copy_cut(attribs[n].word, first, part_size(17, ATTRIB_WORD_SIZE));
        attribs[n].format = to_int(second);
    }
    std::fclose(f);
    in_file = saved_file;
    g_line_nbr = saved_line;
    at_file_start = saved_start;
    g_case_keep = case_keep;
    g_slash_keep = slash_keep;
    std::strcpy(attribs[n + 1].word, "@EOD");
    attribs[n + 1].format = 0;
    hi_word = n + 1;
    return 0;
}

int parse_v(char **p, vector *v)
{
    char *s = *p;
    while (*s == ' ') s++;
    if (*s != '(' && *s != '<') {
        err_msg("Expecting ( or < after command");
        return 1;
    }
    s++;
    float c[3] = {0, 0, 0};
    for (int i = 0; i < 3; i++) {
        char *e = s + std::strcspn(s, ",)>");
        char number[LINE_SIZE];
        copy_cut(number, s, part_size((size_t)(e - s), sizeof number));
        c[i] = to_float(number, nullptr);
        s = e;
        if (*s != ',') break;
        s++;
    }
    // Components beyond the third are skipped up to the closing bracket.
    s += std::strcspn(s, ")>");
    if (*s) s++;
    v->x = c[0];
    v->y = c[1];
    v->z = c[2];
    *p = s;
    return 0;
}

int parse_vector(char **p, key *pk)
{
    vector v;
    if (parse_v(p, &v)) return 1;
    pk->arg1 = v.x;
    pk->arg2 = v.y;
    pk->arg3 = v.z;
    return 0;
}

int parse_scalar(char **p, key *pk)
{
    char *s = *p;
    while (*s == ' ') s++;
    if (*s == '(' || *s == '<') s++;
    char *e = s + std::strcspn(s, " )>");
    char number[LINE_SIZE];
    copy_cut(number, s, part_size((size_t)(e - s), sizeof number));
    pk->arg1 = to_float(number, nullptr);
    if (*e == ')' || *e == '>') e++;
    *p = e;
    return 0;
}

int parse_modifier(char **p, key *pk)
{
    char word[LINE_SIZE], number[LINE_SIZE];
    while (next_word(p, word, sizeof word) == 0) {
        if (std::strcmp(word, "relative") == 0) {
            pk->relative = 1;
            continue;
        }
        if (next_word(p, number, sizeof number) || !is_number(number)) {
            err_msg("Expected number");
            return 1;
        }
        if (std::strcmp(word, "easeto") == 0)
            pk->easeto = (unsigned)to_int(number);
        else if (std::strcmp(word, "easefrom") == 0)
            pk->easefrom = (unsigned)to_int(number);
    }
    return 0;
}

int parse_obj_modifier(char **p, s_object *po)
{
    char word[LINE_SIZE];
    while (next_word(p, word, sizeof word) == 0) {
        if (std::strcmp(word, "1") == 0) {
            po->visible = 1;
        } else if (std::strcmp(word, "0") == 0) {
            po->visible = 0;
        } else if (std::strcmp(word, "linkto") == 0) {
            char flags[LINE_SIZE];
            next_word(p, word, sizeof word);
            copy_cut(po->link_nm, word, NAME_SIZE);
            if (next_word(p, flags, sizeof flags) == 0) {
                // Only the given flag characters change; the rest stay 'n'.
                size_t n = std::strlen(flags);
                std::memcpy(po->link_typ, flags, n < (size_t)LINK_FLAGS ? n : (size_t)LINK_FLAGS);
            }
        }
    }
    return 0;
}

int add_object(char *rest)
{
    s_object *po = new (std::nothrow) s_object;
    if (!po) {
        err_msg("Failed object memory allocation");
        return 1;
    }
    char *p = rest;
    char name[LINE_SIZE];
    next_word(&p, name, sizeof name);
    copy_cut(po->oname, name, NAME_SIZE);
    vector box;
    if (parse_v(&p, &box)) {
        delete po;
        return 1;
    }
    po->prvx = trunc_int(box.x);
    po->prvy = trunc_int(box.y);
    po->prvz = trunc_int(box.z);
    parse_obj_modifier(&p, po);
    insert_object(po);
    return 0;
}

int do_path_def(char *rest)
{
    char *p = rest;
    char name[LINE_SIZE], vis[LINE_SIZE];
    next_word(&p, name, sizeof name);
    int visible = 1;
    if (next_word(&p, vis, sizeof vis) == 0) visible = to_int(vis);
    int n = 0;
    while (read_line() == 0 && std::strcmp(buf, "end ") != 0) {
        if (n == MAX_BEZPOINT) {
            err_msg("More than MAX_BEZPOINT points defined for path");
            return 1;
        }
        char *q = buf;
        if (parse_v(&q, &vtmp[n])) vtmp[n] = n > 0 ? vtmp[n - 1] : vector();
        n++;
    }
    s_path *pp = new (std::nothrow) s_path;
    if (!pp) {
        err_msg("Failed path create");
        return 1;
    }
    copy_cut(pp->pname, name, NAME_SIZE);
    pp->visible = visible;
    if (pp->init(n)) {
        delete pp;
        return 1;
    }
    for (int i = 0; i < n; i++) pp->setpoint(i, vtmp[i]);
    insert_path(pp);
    return 0;
}

int do_frame_key(char *line)
{
    char *p = line;
    char word[LINE_SIZE];
    next_word(&p, word, sizeof word);
    if (!is_number(word)) {
        err_msg("Expected frame number");
        return 1;
    }
    key *pk = new (std::nothrow) key;
    if (!pk) {
        err_msg("Failed key memory allocation");
        return 1;
    }
    pk->frame_nbr = to_frame(word, 0);
    // The writer leaves out zero eases, so an ease the line does not give
    // is 0 in the editor too (its keys are born with 90): a saved key reads
    // back as it was, and the editor plays a file as zef3 renders it.
    pk->easeto = 0;
    pk->easefrom = 0;
    next_word(&p, word, sizeof word);
    int idx;
    int format = get_attrib_type(word, &idx);
    int failed = 0;
    if (format < 0) {
        std::snprintf(g_string, sizeof g_string, "Unknown attrib (%.80s)", word);
        err_msg(g_string);
        failed = 1;
    } else {
        pk->key_cd = (unsigned)idx;
        if (format == FMT_VECTOR) {
            failed = parse_vector(&p, pk);
        } else if (format == FMT_SCALAR) {
            failed = parse_scalar(&p, pk);
        } else if (format == FMT_PATH) {
            next_word(&p, word, sizeof word);
            copy_cut(pk->pname, word, NAME_SIZE);
            failed = parse_vector(&p, pk);
        } else {
            failed = 1; // a format the syntax file got wrong: no message
        }
    }
    if (!failed) failed = parse_modifier(&p, pk);
    if (failed || !current_object) {
        delete pk;
        return 1;
    }
    insert_key(pk);
    return 0;
}

// The output name goes into the raytracer command, which a shell runs: a
// name is a file name, so one with a character the shell would take
// ($, `, ;, quotes, ...) is refused, and the frame gets no command.
static void check_output_name()
{
    static const char shell_takes[] = " \t!\"#$&'()*;<>?[\\]^`{|}~";
    for (const char *p = src_out; *p; p++) {
        unsigned char c = (unsigned char)*p;
        if (c < 0x20 || c == 0x7f || std::strchr(shell_takes, c)) {
            std::snprintf(g_string, sizeof g_string,
                          "Output name %.40s holds a character a shell would take (%c)", src_out,
                          c < 0x20 || c == 0x7f ? '?' : c);
            err_msg(g_string);
            src_out[0] = '\0';
            return;
        }
    }
}

// Reads in_file as an animation file until its end or the first error.
static int read_file()
{
    context = 1;
    char first[LINE_SIZE];
    while (read_line() == 0) {
        char *rest = buf;
        next_word(&rest, first, sizeof first);
        if (context == 2) {
            if (std::strcmp(first, "end") == 0) {
                context = 1;
            } else if (do_frame_key(buf)) {
                free_objects();
                return 1;
            }
            continue;
        }
        if (std::strcmp(first, "command") == 0) {
            copy_rest(pov_cmd, POV_CMD_SIZE, as_read(rest));
        } else if (std::strcmp(first, "start") == 0) {
            strt_frm = to_frame(rest, -FRAME_LIMIT);
        } else if (std::strcmp(first, "stop") == 0) {
            stop_frm = to_frame(rest, -FRAME_LIMIT);
        } else if (std::strcmp(first, "last") == 0) {
            // Frames are counted from 1: an animation has at least one.
            last_frm = to_frame(rest, 1);
        } else if (std::strcmp(first, "step") == 0) {
            step_frm = to_frame(rest, -FRAME_LIMIT);
        } else if (std::strcmp(first, "width") == 0) {
            iwidth = to_int(rest);
        } else if (std::strcmp(first, "height") == 0) {
            iheight = to_int(rest);
        } else if (std::strcmp(first, "input") == 0) {
            copy_rest(pov_in, POV_NAME_SIZE, as_read(rest));
        } else if (std::strcmp(first, "output") == 0) {
            char *word = as_read(rest);
            next_word(&word, src_out, POV_NAME_SIZE);
            check_output_name();
        } else if (std::strcmp(first, "object") == 0) {
            if (add_object(rest)) return 1;
            context = 2;
        } else if (std::strcmp(first, "path") == 0) {
            if (do_path_def(rest)) return 1;
        }
    }
    return 0;
}

int read_file_from(FILE *f)
{
    in_file = f;
    at_file_start = 1;
    int result = read_file();
    in_file = nullptr;
    return result;
}

int load_file(const char *name)
{
    copy_cut(in_name, name, FILE_NAME_SIZE);
    pov_cmd[0] = '\0';
    pov_in[0] = '\0';
    std::strcpy(pov_out, "$$$%f%.TGA");
    strt_frm = 1;
    stop_frm = 30;
    last_frm = 30;
    step_frm = 1;
    g_line_nbr = 0;
    start_object = nullptr;
#if !VELTO_IS_EDITOR
    if (load_syntax()) return LOAD_NO_SYNTAX;
#endif
    FILE *f = open_file_to_read(in_name);
    if (!f) {
        std::snprintf(g_string, sizeof g_string, "Unable to open file %s", in_name);
        err_msg(g_string);
        return 1;
    }
    // Large animations are read in large pieces.
    static char in_buffer[1 << 16];
    std::setvbuf(f, in_buffer, _IOFBF, sizeof in_buffer);
#if !VELTO_IS_EDITOR
    std::printf("ZEF3 Animation Interpreter\n");
    std::printf("Input file  : %s\n", in_name);
#endif
    int result = read_file_from(f);
    std::fclose(f);
#if !VELTO_IS_EDITOR
    std::printf("Start frame  : %d\n", strt_frm);
    std::printf("Stop frame   : %d\n", stop_frm);
    std::printf("Step         : %d\n", step_frm);
    std::printf("Source input : %s\n", pov_in);
    std::printf("Image file   : %s\n", pov_out);
    std::printf("Image width  : %d\n", iwidth);
    std::printf("Image height : %d\n", iheight);
    std::printf("Raytracer    : %s\n", pov_cmd);
#endif
    return result;
}
