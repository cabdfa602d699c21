/*
 * Works out which image file a raytracer command writes, and the name to keep it under, by
 * applying the command's words in order to one image_settings record. Later words overwrite
 * earlier ones, and an ini file is read at the place where it is named, so its settings beat the
 * words before it and yield to those after it. find_frame_image then turns the collected output
 * name, scene and extension into two names. keep_frame_image takes that pair after the run and
 * renames the file when they differ.
 */
#include "frame_image.h"

#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "platform/render_files.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

namespace {

// What the command has said so far about its image.
class image_settings {
public:
    char output[256] = ""; // the last output name, "" when none was given
    int to_file = 1;       // 0: output turned off
    char ext[8] = ".png";
    char scene[256] = "";
};

// Null for an unknown letter makes set_type keep the extension it had.
const char *type_extension(int letter)
{
    switch (tolower(letter)) {
    case 'n':
        return ".png";
    case 't':
    case 'c':
        return ".tga";
    case 'p':
        return ".ppm";
    case 'b':
        return ".bmp";
    case 'e':
        return ".exr";
    case 'h':
        return ".hdr";
    case 'j':
        return ".jpg";
    default:
        return nullptr;
    }
}

void set_type(image_settings *s, int letter)
{
    const char *ext = type_extension(letter);
    if (ext) copy_cut(s->ext, ext, sizeof s->ext);
}

// Cuts blanks (and one pair of double quotes) off both ends of `text`.
char *trim(char *text)
{
    while (*text == ' ' || *text == '\t') ++text;
    size_t n = strlen(text);
    while (n > 0 && strchr(" \t\r\n", text[n - 1])) text[--n] = '\0';
    if (n >= 2 && text[0] == '"' && text[n - 1] == '"') {
        text[n - 1] = '\0';
        ++text;
    }
    return text;
}

// A "key=value" setting, from the command line or an ini file.
void apply_setting(image_settings *s, const char *key, const char *value)
{
    if (strcasecmp(key, "output_file_name") == 0) {
        copy_cut(s->output, value, sizeof s->output);
    } else if (strcasecmp(key, "input_file_name") == 0) {
        copy_cut(s->scene, value, sizeof s->scene);
    } else if (strcasecmp(key, "output_file_type") == 0) {
        set_type(s, value[0]);
    } else if (strcasecmp(key, "output_to_file") == 0) {
        // "on" needs its own test because "off" starts with the same letter. An empty value counts
        // as on, since strchr also finds the terminating null.
        s->to_file = strchr("1tTyY", value[0]) != nullptr || strcasecmp(value, "on") == 0;
    }
}

// Reads the settings of the ini file `name` (in directory `dir`): the
// lines before any section, and those of `section` when one is named.
void read_ini(image_settings *s, const char *dir, const char *name, const char *section)
{
    char path[4096];
    join_path(path, sizeof path, dir, name);
    FILE *f = fopen(path, "r");
    if (!f) return;
    char line[1024];
    // Starts at 1 so that lines above the first header count. With no section asked for, every
    // header sets it to 0.
    int in_section = 1;
    while (fgets(line, sizeof line, f)) {
        char *semi = strchr(line, ';');
        if (semi) *semi = '\0';
        char *t = trim(line);
        if (t[0] == '[') {
            char *end = strchr(t, ']');
            if (end) *end = '\0';
            in_section = section[0] && strcasecmp(t + 1, section) == 0;
            continue;
        }
        char *eq = strchr(t, '=');
        if (!in_section || !eq) continue;
        *eq = '\0';
        apply_setting(s, trim(t), trim(eq + 1));
    }
    fclose(f);
}

int ends_with(const char *text, const char *end, int any_case)
{
    size_t n = strlen(text), m = strlen(end);
    // Without this test a shorter text would be compared from before its start.
    if (n < m) return 0;
    return any_case ? strcasecmp(text + n - m, end) == 0 : strcmp(text + n - m, end) == 0;
}

// One word of the command.
void apply_word(image_settings *s, char *w, const char *dir)
{
    if (w[0] == '+' || w[0] == '-') {
        int letter = tolower(w[1]);
        if (letter == 'o' && w[2])
            copy_cut(s->output, w + 2, sizeof s->output);
        else if (letter == 'i' && w[2])
            copy_cut(s->scene, w + 2, sizeof s->scene);
        else if (letter == 'f') {
            // The sign decides even when a type letter follows: "-ft" turns output off and still
            // sets ".tga".
            s->to_file = w[0] == '+';
            if (w[2]) set_type(s, w[2]);
        }
        return;
    }
    // Settings are handled before the ini and scene tests, so "input_file_name=a.pov" is not taken
    // for a scene called by the whole word.
    char *eq = strchr(w, '=');
    if (eq) {
        *eq = '\0';
        apply_setting(s, w, eq + 1);
        return;
    }
    // "a.ini[high]" becomes the file "a.ini" and the section "high".
    char *bracket = strchr(w, '[');
    const char *section = "";
    if (bracket) {
        *bracket = '\0';
        section = bracket + 1;
        char *end = strchr(bracket + 1, ']');
        if (end) *end = '\0';
    }
    if (ends_with(w, ".ini", 1))
        read_ini(s, dir, w, section);
    else if (ends_with(w, ".pov", 1))
        copy_cut(s->scene, w, sizeof s->scene);
}

} // namespace

int find_frame_image(const char *batch, const char *dir, int frame, frame_image *image)
{
    // Emptied first because append_cut below adds to them, and because keep_frame_image does
    // nothing when `written` is empty.
    image->written[0] = '\0';
    image->kept[0] = '\0';
    char line[1024];
    if (read_batch_line(batch, line, sizeof line) != 0) return 1;
    image_settings s;
    char *save = nullptr;
    for (char *w = strtok_r(line, " \t\r\n", &save); w; w = strtok_r(nullptr, " \t\r\n", &save))
        apply_word(&s, w, dir);
    if (!s.to_file || strcmp(s.output, "-") == 0) return 1;
    size_t n = strlen(s.output);
    if (n > 0 && s.output[n - 1] != '/') {
        copy_cut(image->written, s.output, sizeof image->written);
        // Case matters here: with ".png", "a.png" stays as it is and "a.PNG" becomes "a.PNG.png".
        if (!ends_with(image->written, s.ext, 0))
            append_cut(image->written, s.ext, sizeof image->written);
        copy_cut(image->kept, image->written, sizeof image->kept);
        return 0;
    }
    // Named after the scene: its file name without directory and extension.
    if (!s.scene[0]) return 1;
    const char *slash = strrchr(s.scene, '/');
    char base[256];
    copy_cut(base, slash ? slash + 1 : s.scene, sizeof base);
    char *dot = strrchr(base, '.');
    // A dot at the very start is kept, so that the base name does not become empty.
    if (dot && dot != base) *dot = '\0';
    char number[16];
    frame_number(number, sizeof number, frame);
    // Output "out/", scene "s/a.pov" and frame 7 give "out/a.png" as written and "out/a0007.png"
    // as kept.
    const char *parts_written[] = {s.output, base, s.ext};
    const char *parts_kept[] = {s.output, base, number, s.ext};
    for (const char *p : parts_written) append_cut(image->written, p, sizeof image->written);
    for (const char *p : parts_kept) append_cut(image->kept, p, sizeof image->kept);
    return 0;
}

int keep_frame_image(const char *dir, const frame_image *image)
{
    if (!image->written[0] || strcmp(image->written, image->kept) == 0) return 0;
    char path[4096];
    join_path(path, sizeof path, dir, image->written);
    struct stat st;
    // lstat does not follow links, so a link standing under the image's name is left alone.
    if (lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return rename(path, image->kept) == 0;
}
