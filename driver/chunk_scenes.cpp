#include "chunk_scenes.h"

#include "job_dir.h"
#include "render_report.h"
#include "zefd_report.h"

#include "platform/bounded_text.h"
#include "platform/render_files.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>

const char *const wrapper_name = ".zefd_wrap.pov";

namespace {

// The scene's leading "#version ...;" directive into line (at most size - 1
// characters), or "" when the first thing after blanks and comments of the
// scene file at path is something else.  POV-Ray takes the language version
// from the first declaration of the scene it is given; the wrapper repeats
// the frame's own so that the included scene parses as it does alone.
void leading_version(const char *path, char *line, int size)
{
    line[0] = '\0';
    FILE *f = fopen(path, "r");
    if (!f) return;
    int c = getc(f);
    for (;;) {
        while (c != EOF && isspace(c)) c = getc(f);
        if (c != '/') break;
        int d = getc(f);
        if (d == '/') {
            while (c != EOF && c != '\n') c = getc(f);
        } else if (d == '*') {
            int prev = 0;
            c = getc(f);
            while (c != EOF && !(prev == '*' && c == '/')) {
                prev = c;
                c = getc(f);
            }
            if (c != EOF) c = getc(f);
        } else {
            c = EOF; // a lone '/': no directive first
        }
    }
    static const char directive[] = "#version";
    int n = 0;
    while (c != EOF && c != ';' && c != '\n' && n < size - 2) {
        line[n++] = (char)c;
        c = getc(f);
    }
    fclose(f);
    line[n] = '\0';
    if (c != ';' || strncmp(line, directive, sizeof directive - 1) != 0 ||
        !isspace((unsigned char)line[sizeof directive - 1])) {
        line[0] = '\0';
        return;
    }
    line[n++] = ';';
    line[n] = '\0';
}

} // namespace

int write_wrapper(const char *dir, const frame_range *range, const char *ext,
                  const char *first_scene)
{
    char path[256];
    join_path(path, sizeof path, dir, wrapper_name);
    char version[128];
    leading_version(first_scene, version, sizeof version);
    FILE *f = fopen(path, "w");
    if (!f) return 1;
    if (version[0]) fprintf(f, "%s\n", version);
    fprintf(f, "// One frame of the range per frame of the animation loop.\n");
    // POV-Ray's str() with a negative length pads the number with zeros,
    // as the frame's names have it.
    fprintf(f, "#include concat(\"%s\", str(%d + (frame_number - 1) * %d, -%d, 0), \"%s\")\n",
            scene_base, range->first, range->step, frame_digits, ext);
    return fclose(f) != 0;
}

int bring_scene_files(const char *dir, const char *what, const char *trouble)
{
    ignore_list ignore;
    ignore.frame_files = 1;
    char moved[report_max];
    int failed = move_new_files(dir, &ignore, "", "", moved, sizeof moved);
    if (failed) system_error("cannot move the files the scenes wrote into the project directory");
    if (!moved[0]) return failed;
    std::string note =
        trouble ? std::string(" (a run of these frames ") + trouble + ": they may be incomplete)"
                : "";
    zefd_report(REPORT_OUT, "%s: moved %s into the project directory%s", what, moved, note.c_str());
    return failed;
}

int scenes_write_files(const char *scene)
{
    if (file_holds(scene, "#fopen")) return 1;
    DIR *d = opendir(".");
    if (!d) return 0;
    int found = 0;
    struct dirent *e;
    while (!found && (e = readdir(d))) {
        const char *dot = strrchr(e->d_name, '.');
        if (!dot || is_scene_file(e->d_name)) continue;
        if (strcasecmp(dot, ".pov") == 0 || strcasecmp(dot, ".inc") == 0 ||
            strcasecmp(dot, ".mcr") == 0 || strcasecmp(dot, ".mac") == 0)
            found = file_holds(e->d_name, "#fopen");
    }
    closedir(d);
    return found;
}
