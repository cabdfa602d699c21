/*
 * Turns a scene's #include names into loaded, tokenized files. The directory list built first
 * fixes the search order, with the scene's own directory at index 0; each name is then looked up
 * along it, and a file that parses is appended and searched for its own includes before the next
 * name is tried. The recursion shares one output list, one set of visited paths and one running
 * camera count.
 */
#include "import/include_files.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <strings.h>
#include <sys/stat.h>

namespace {

const size_t max_files = 200;
const int max_depth = 10;

int plain_file(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The Library_Path entries of one POV-Ray configuration file.
void ini_dirs(const std::string &ini, std::vector<std::string> *dirs)
{
    std::ifstream in(ini);
    std::string line;
    while (std::getline(in, line)) {
        size_t b = line.find_first_not_of(" \t");
        // The keyword is matched without regard to case and only as a prefix, at the first
        // non-blank of the line.
        if (b == std::string::npos || strncasecmp(line.c_str() + b, "library_path", 12) != 0)
            continue;
        size_t eq = line.find('=', b);
        if (eq == std::string::npos) continue;
        std::string v = line.substr(eq + 1);
        size_t semi = v.find(';');
        if (semi != std::string::npos) v = v.substr(0, semi);
        // Blanks and a carriage return go before the quote test, which needs the quotes at both
        // ends: ' "/a b" ; x' becomes '/a b'.
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r'))
            v.pop_back();
        size_t s = v.find_first_not_of(" \t");
        v = s == std::string::npos ? "" : v.substr(s);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (!v.empty()) dirs->push_back(v);
    }
}

// Where POV-Ray finds name: a directory of dirs, the name as written or
// with ".inc" added.  "" when nowhere.
std::string locate(const std::string &name, const std::vector<std::string> &dirs, int *own)
{
    *own = 0;
    // An absolute name bypasses the directory list, so own stays 0 for it.
    if (!name.empty() && name[0] == '/') {
        if (plain_file(name)) return name;
        return plain_file(name + ".inc") ? name + ".inc" : "";
    }
    for (size_t i = 0; i < dirs.size(); i++) {
        for (const char *ext : {"", ".inc"}) {
            std::string p = dirs[i] + "/" + name + ext;
            if (plain_file(p)) {
                *own = i == 0;
                return p;
            }
        }
    }
    return "";
}

void follow(const scene_file &from, const std::vector<std::string> &dirs,
            std::vector<scene_file> *files, std::set<std::string> *seen, int *cameras, int depth)
{
    // The scene's own includes are read at depth 1, so files nested up to ten levels below it are
    // loaded.
    if (depth > max_depth) return;
    // A copy: the files found below are appended to the list that may hold from.
    std::vector<scene_include> includes = from.s.includes;
    for (const scene_include &inc : includes) {
        if (files->size() >= max_files) return;
        scene_file f;
        f.name = inc.name;
        f.line = inc.line;
        f.path = locate(inc.name, dirs, &f.own);
        // The path is recorded before the file is read, so one that fails to parse is not tried
        // again, and files that include each other end the recursion.
        if (f.path.empty() || !seen->insert(f.path).second) continue;
        std::ifstream in(f.path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        f.text = text.str();
        int bad_line = 0;
        char err[200];
        if (tokenize_scene(f.text, &f.tokens, &bad_line) ||
            find_statements(f.text, f.tokens, &f.s, err, (int)sizeof err))
            continue;
        // Numbers run depth first: if the scene holds cameras 0 and 1 and its first include holds
        // one, that is 2, and a file nested in it starts at 3.
        f.first_camera = *cameras;
        *cameras += (int)f.s.cameras.size();
        files->push_back(f);
        follow(files->back(), dirs, files, seen, cameras, depth + 1);
    }
}

} // namespace

std::vector<std::string> library_dirs(const std::string &scene_dir)
{
    std::vector<std::string> dirs = {scene_dir};
    const char *povini = getenv("POVINI");
    if (povini && *povini) ini_dirs(povini, &dirs);
    const char *home = getenv("HOME");
    if (home && *home) ini_dirs(std::string(home) + "/.povray/3.7/povray.ini", &dirs);
    ini_dirs("/etc/povray/3.7/povray.ini", &dirs);
    ini_dirs("/usr/local/etc/povray/3.7/povray.ini", &dirs);
    // Used only when no configuration file gave an entry.
    if (dirs.size() == 1) dirs.push_back("/usr/share/povray-3.7/include");
    return dirs;
}

void follow_includes(const scene_file &main, const std::vector<std::string> &dirs,
                     std::vector<scene_file> *files)
{
    // Seeded with the scene's path so that an include resolving to it is skipped.
    std::set<std::string> seen = {main.path};
    int cameras = main.first_camera + (int)main.s.cameras.size();
    follow(main, dirs, files, &seen, &cameras, 1);
}

int has_cameras(const scene_file &f) { return !f.s.cameras.empty(); }
