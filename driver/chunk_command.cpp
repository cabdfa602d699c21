/*
 * Splits a shell command that runs POV-Ray into words, checks that it renders the frame's scene
 * into one image file, and rebuilds it to render a range of frames in one run. read_povray_command
 * fills a povray_command whose word indexes tell chunk_command_line what to replace, so only a
 * command read without error may be passed on. same_apart_from_frame compares two such commands,
 * while command_pixels works on the raw line. Nothing is kept between calls.
 */
#include "chunk_command.h"

#include "platform/bounded_text.h"
#include "platform/render_files.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// 1 for the characters a word may hold when /bin/sh would pass it on
// unchanged: no quoting, expansion, redirection or command separator.
int plain_char(char c) { return isalnum((unsigned char)c) || strchr("+-_./,:=@%^", c) != nullptr; }

// 1 when `word` starts with `prefix`, letters compared without case.
int starts_with(const char *word, const char *prefix)
{
    return strncasecmp(word, prefix, strlen(prefix)) == 0;
}

// The length of the option prefix naming a file in `word` ("+i", "-i",
// "input_file_name=" for `letter` 'i'; "+o", "-o", "output_file_name="
// for 'o'), or 0 when the word is no such option.
int file_option(const char *word, char letter)
{
    // The result is also the offset of the file name: "+Iscene.pov" gives 2 and
    // "Input_File_Name=scene.pov" gives 16. A bare "+i" gives 2 as well, with an empty name behind
    // it.
    if ((word[0] == '+' || word[0] == '-') && tolower((unsigned char)word[1]) == letter) return 2;
    const char *key = letter == 'i' ? "input_file_name=" : "output_file_name=";
    return starts_with(word, key) ? (int)strlen(key) : 0;
}

// 1 when the option `word` belongs to the animation loop or turns the
// image off: a chunk sets those itself.
int loop_option(const char *word)
{
    if (word[0] == '+' || word[0] == '-') {
        const char *o = word + 1;
        // Compares the whole word, so "-f" is caught but "+fn" is not.
        if (strcasecmp(word, "-f") == 0) return 1;
        return tolower((unsigned char)o[0]) == 'k' || starts_with(o, "sf") || starts_with(o, "ef");
    }
    char key[64];
    // A word without a sign must hold '=', or eq would be null; read_povray_command refuses the
    // others before it calls this.
    const char *eq = strchr(word, '=');
    int n = (int)(eq - word) < (int)sizeof key - 1 ? (int)(eq - word) : (int)sizeof key - 1;
    for (int i = 0; i < n; ++i) key[i] = (char)tolower((unsigned char)word[i]);
    key[n] = '\0';
    // Looks for the words anywhere in the key, so Initial_Frame= and Final_Clock= both match; the
    // value after '=' is not looked at.
    return strstr(key, "frame") || strstr(key, "clock") || strstr(key, "field") ||
           strcmp(key, "output_to_file") == 0;
}

// 1 for the word that takes zefd's share of render threads.
int thread_share_word(const char *word)
{
    // This word holds '$', which plain_char refuses, so read_povray_command lets it past the
    // character check by name.
    return (word[0] == '+' || word[0] == '-') && strcasecmp(word + 1, "wt$zefd_threads") == 0;
}

int thread_option(const char *word)
{
    if (word[0] == '+' || word[0] == '-') return starts_with(word + 1, "wt");
    return starts_with(word, "work_threads=");
}

} // namespace

// Judges the first word by its name after the last slash: "/usr/bin/povray3.7" passes, as only
// digits and dots follow "povray", and "povray-old" does not. A line that starts with a blank has
// an empty first word and gives 0.
int runs_povray(const char *line)
{
    char first[256];
    int n = 0;
    while (line[n] && line[n] != ' ' && line[n] != '\t' && n < (int)sizeof first - 1) {
        first[n] = line[n];
        ++n;
    }
    first[n] = '\0';
    const char *base = strrchr(first, '/');
    base = base ? base + 1 : first;
    if (strncasecmp(base, "povray", 6) != 0) return 0;
    for (const char *p = base + 6; *p; ++p)
        if (!isdigit((unsigned char)*p) && *p != '.') return 0;
    return 1;
}

// Returns 0 when the command can be chunked, else 1 with the reason in `why`; cmd may then be half
// filled. It splits the line, checks the characters of every word, then sorts the options into
// input, output and threads.
int read_povray_command(const char *line, povray_command *cmd, char *why, int size)
{
    cmd->count = 0;
    cmd->input = cmd->output = -1;
    cmd->threads = 0;
    cmd->thread_word = -1;
    cmd->scene_ext[0] = cmd->image[0] = '\0';
    if (size > 0) why[0] = '\0';
    if (!runs_povray(line)) {
        copy_cut(why, "the command does not run POV-Ray", size);
        return 1;
    }
    const char *p = line;
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        int n = (int)strcspn(p, " \t");
        // A word needs one byte more for its terminator, so its length must stay below
        // chunk_word_size.
        if (cmd->count == chunk_max_words || n >= chunk_word_size) {
            copy_cut(why, "the command is too long", size);
            return 1;
        }
        memcpy(cmd->words[cmd->count], p, n);
        cmd->words[cmd->count][n] = '\0';
        ++cmd->count;
        p += n;
    }
    for (int i = 0; i < cmd->count; ++i) {
        const char *w = cmd->words[i];
        if (thread_share_word(w)) continue;
        for (const char *c = w; *c; ++c)
            if (!plain_char(*c)) {
                snprintf(why, size, "the command holds the shell character '%c'", *c);
                return 1;
            }
    }
    // Word 0 is the program itself and is no option.
    for (int i = 1; i < cmd->count; ++i) {
        const char *w = cmd->words[i];
        int in = file_option(w, 'i');
        int out = file_option(w, 'o');
        if (in) {
            const char *scene = w + in;
            const char *dot = strrchr(scene, '.');
            // Accepts one input only, whose part before the last dot is as long as scene_base and
            // whose extension, dot included, fits scene_ext with its terminator.
            if (cmd->input >= 0 || !dot || dot - scene != (long)strlen(scene_base) ||
                !is_scene_file(scene) || strlen(dot) >= sizeof cmd->scene_ext) {
                snprintf(why, size, "the command does not render the frame's scene %s.*",
                         scene_base);
                return 1;
            }
            copy_cut(cmd->scene_ext, dot, sizeof cmd->scene_ext);
            cmd->input = i;
        } else if (out) {
            const char *image = w + out;
            if (cmd->output >= 0 || !image[0] || strchr(image, '/') || !strchr(image, '.')) {
                copy_cut(why, "the command names no image file of its own in the project directory",
                         size);
                return 1;
            }
            copy_cut(cmd->image, image, sizeof cmd->image);
            cmd->output = i;
        } else if (thread_share_word(w)) {
            // Has to come before the thread_option test, which would match this word too and mark
            // the thread count as fixed by the command.
            cmd->thread_word = i;
        } else if (w[0] != '+' && w[0] != '-' && !strchr(w, '=')) {
            snprintf(why, size, "the command names a file \"%s\" of its own", w);
            return 1;
        } else if (loop_option(w)) {
            snprintf(why, size, "the command sets \"%s\" itself", w);
            return 1;
        } else if (thread_option(w)) {
            // The command sets its own thread count, so chunk_command_line adds none.
            cmd->threads = 1;
        }
    }
    if (cmd->input < 0 || cmd->output < 0) {
        copy_cut(why,
                 cmd->input < 0 ? "the command names no scene file"
                                : "the command names no image file",
                 size);
        return 1;
    }
    return 0;
}

// Every word but the image name must be equal. The name of `a` is tried at each place its number
// occurs: with the numbers "2" and "3", "v2_2.png" matches "v2_3.png" at the second place, after
// the first has failed.
int same_apart_from_frame(const povray_command *a, int fa, const povray_command *b, int fb)
{
    if (a->count != b->count || a->input != b->input || a->output != b->output) return 0;
    for (int i = 0; i < a->count; ++i)
        if (i != a->output && strcmp(a->words[i], b->words[i]) != 0) return 0;
    // The image names: `a`'s with its frame number, at one of the places it
    // appears, replaced by `b`'s.
    char na[16], nb[16];
    frame_number(na, sizeof na, fa);
    frame_number(nb, sizeof nb, fb);
    const char *wa = a->words[a->output];
    const char *wb = b->words[b->output];
    size_t la = strlen(na), lb = strlen(nb);
    for (const char *hit = strstr(wa, na); hit; hit = strstr(hit + 1, na)) {
        size_t at = hit - wa;
        if (strncmp(wb, wa, at) == 0 && strncmp(wb + at, nb, lb) == 0 &&
            strcmp(wb + at + lb, hit + la) == 0)
            return 1;
    }
    return 0;
}

// Starts from 800 by 600, which gives 480,000 when the line sets no size. "+W320 +H240" gives
// 76,800; a later setting replaces an earlier one, and a value that is not above 0 is passed over.
double command_pixels(const char *line)
{
    double width = 800, height = 600;
    const char *p = line;
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        const char *w = p;
        p += strcspn(p, " \t");
        double *size = nullptr;
        const char *number = nullptr;
        // The w[1] test is needed because strchr also finds the terminating null, and w[2] would
        // then lie past the end of the line.
        if ((w[0] == '+' || w[0] == '-') && w[1] && strchr("wWhH", w[1]) &&
            isdigit((unsigned char)w[2])) {
            size = tolower((unsigned char)w[1]) == 'w' ? &width : &height;
            number = w + 2;
        } else if (starts_with(w, "width=")) {
            size = &width;
            number = w + 6;
        } else if (starts_with(w, "height=")) {
            size = &height;
            number = w + 7;
        }
        if (size && atoi(number) > 0) *size = atoi(number);
    }
    return width * height;
}

// Returns 1 when the text does not fit in `size` bytes; `line` then holds a cut command that must
// not be run. `size` must be at least 1.
int chunk_command_line(const povray_command *cmd, const char *wrapper, const char *image_base,
                       int total, int from, int to, int threads, char *line, int size)
{
    int used = 0;
    int cut = 0;
    auto add = [&](const char *text) {
        int n = snprintf(line + used, size - used, "%s%s", used ? " " : "", text);
        if (n < 0 || n >= size - used)
            cut = 1;
        else
            used += n;
    };
    line[0] = '\0';
    char word[chunk_word_size + 64];
    for (int i = 0; i < cmd->count && !cut; ++i) {
        if (i == cmd->input)
            snprintf(word, sizeof word, "+I%s", wrapper);
        else if (i == cmd->output)
            snprintf(word, sizeof word, "+O%s", image_base);
        else if (i == cmd->thread_word)
            snprintf(word, sizeof word, "+WT%d", threads < 1 ? 1 : threads);
        else
            snprintf(word, sizeof word, "%s", cmd->words[i]);
        add(word);
    }
    // The frame span stays 1 to `total` in every chunk, and +SF and +EF pick the part to render:
    // total 100, from 11, to 20 gives "+KFF100 +SF11 +EF20". The clock runs from 0 to 0, so it is
    // 0 in every frame.
    snprintf(word, sizeof word, "+KFI1 +KFF%d +SF%d +EF%d +KI0 +KF0", total, from, to);
    add(word);
    // Adds a thread count only when the command has neither its own setting nor the share word,
    // which was replaced in the loop.
    if (!cmd->threads && cmd->thread_word < 0) {
        snprintf(word, sizeof word, "+WT%d", threads < 1 ? 1 : threads);
        add(word);
    }
    return cut;
}
