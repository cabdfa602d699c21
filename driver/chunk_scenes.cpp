#include "chunk_scenes.h"

#include "job_dir.h"
#include "render_report.h"
#include "zefd_report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

const char *const wrapper_name = ".zefd_wrap.pov";

namespace {

// 1 when `path` is a regular file (not a link into the project).
int own_file(const char *path)
{
    struct stat st;
    return lstat(path, &st) == 0 && S_ISREG(st.st_mode);
}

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

// The files the scenes wrote in the job directory `dir`: its regular
// files that are none of the generator's ("tmp_rndr*", "$TMP_BAT*") or
// zefd's own (".zefd_*": logs, wrapper).
void scene_files(const char *dir, std::vector<std::string> *names)
{
    names->clear();
    DIR *d = opendir(dir);
    if (!d) return;
    while (struct dirent *e = readdir(d)) {
        const char *n = e->d_name;
        if (strncmp(n, ".zefd_", 6) == 0 || strncasecmp(n, "tmp_rndr", 8) == 0 ||
            strncasecmp(n, "$tmp_bat", 8) == 0)
            continue;
        std::string path = std::string(dir) + "/" + n;
        if (own_file(path.c_str())) names->push_back(n);
    }
    closedir(d);
    std::sort(names->begin(), names->end());
}

} // namespace

int write_wrapper(const char *dir, const frame_range *range, const char *ext,
                  const char *first_scene)
{
    char path[256];
    snprintf(path, sizeof path, "%s/%s", dir, wrapper_name);
    char version[128];
    leading_version(first_scene, version, sizeof version);
    FILE *f = fopen(path, "w");
    if (!f) return 1;
    if (version[0]) fprintf(f, "%s\n", version);
    fprintf(f, "// One frame of the range per frame of the animation loop.\n");
    fprintf(f, "#include concat(\"tmp_rndr\", str(%d + (frame_number - 1) * %d, -4, 0), \"%s\")\n",
            range->first, range->step, ext);
    return fclose(f) != 0;
}

int bring_scene_files(const char *dir, const char *what, const char *trouble)
{
    std::vector<std::string> names;
    scene_files(dir, &names);
    std::string list;
    int failed = 0;
    for (auto &n : names) {
        std::string from = std::string(dir) + "/" + n;
        if (rename(from.c_str(), n.c_str()) != 0) {
            system_error("ZEFD: cannot move the files the scenes wrote into the project directory");
            failed = 1;
            break;
        }
        list += (list.empty() ? "" : ", ") + n;
    }
    if (list.empty()) return failed;
    std::string note =
        trouble ? std::string(" (a run of these frames ") + trouble + ": they may be incomplete)"
                : "";
    zefd_report(REPORT_OUT, "ZEFD: %s: moved %s into the project directory%s", what, list.c_str(),
                note.c_str());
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
        if (!dot || strncasecmp(e->d_name, "tmp_rndr", 8) == 0) continue;
        if (strcasecmp(dot, ".pov") == 0 || strcasecmp(dot, ".inc") == 0 ||
            strcasecmp(dot, ".mcr") == 0 || strcasecmp(dot, ".mac") == 0)
            found = file_holds(e->d_name, "#fopen");
    }
    closedir(d);
    return found;
}
