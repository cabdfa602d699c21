// velto-import: makes a project of the editor from a POV-Ray scene of the
// user's own.
//
//   velto-import [options] SCENE.pov PROJECT_DIR
//
// The project's template is the scene with every object statement at its
// top level wrapped to move as an editor object (shown as a box of the
// object's size and place, which POV-Ray itself gives through the probe),
// and its camera made the editor's object "camera", whose keys at frame 1
// give the scene's own view.  Frame 1 of the project renders as the scene.
// Everything is made in a directory beside PROJECT_DIR and moved into
// place at the end, so a failure leaves nothing half made.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <fstream>
#include <ftw.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "import/camera_solve.h"
#include "import/editor_space.h"
#include "import/include_files.h"
#include "import/probe.h"
#include "import/project_writer.h"
#include "import/run_child.h"
#include "import/scene_statements.h"
#include "import/scene_tokens.h"
#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "platform/fatal_exit.h"
#include "platform/render_files.h"

#ifndef VELTO_DATA_DIR
#define VELTO_DATA_DIR "../share/velto"
#endif

namespace {

const char *const usage =
    "usage: velto-import [options] SCENE.pov PROJECT_DIR\n"
    "Makes PROJECT_DIR a project of the editor velto from the POV-Ray scene SCENE.pov.\n"
    "  --size WxH   the picture's size (default 320x240)\n"
    "  --frames N   the animation's last frame (default 30)\n"
    "  --lights     light sources become editor objects too\n"
    "  --force      write into a PROJECT_DIR that is not empty\n"
    "  --editor     then open the project in the editor velto (in a failure, leave the\n"
    "               message in $velto.msg for the editor that ran the import)\n"
    "  -h, --help   this text\n";

// The link in the project to the scene's directory, through which POV-Ray
// finds the scene's own include files, images and fonts (+Lscene_files).
const char *const scene_link = "scene_files";

std::string staging;  // the directory being made, removed on failure
std::string msg_file; // with --editor: where a failure's message goes for the editor

int remove_entry(const char *p, const struct stat *, int, struct FTW *)
{
    remove(p);
    return 0;
}

void remove_tree(const std::string &dir)
{
    if (!dir.empty()) nftw(dir.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

// The importer's one error route: "velto-import: " and the message on
// standard error, the half-made project removed, exit status 1.
[[noreturn]] __attribute__((format(printf, 1, 2))) void import_fail(const char *fmt, ...)
{
    remove_tree(staging);
    fputs("velto-import: ", stderr);
    va_list args;
    va_start(args, fmt);
    vfprintf(stderr, fmt, args);
    va_end(args);
    fputc('\n', stderr);
    if (!msg_file.empty()) {
        // The editor shows one line: the message's first.
        char text[400];
        va_start(args, fmt);
        vsnprintf(text, sizeof text, fmt, args);
        va_end(args);
        text[strcspn(text, "\n")] = '\0';
        if (FILE *f = fopen(msg_file.c_str(), "w")) {
            fprintf(f, "Import failed: %s\n", text);
            fclose(f);
        }
    }
    int sig = import_stop_signal;
    if (sig) {
        fflush(stderr);
        signal(sig, SIG_DFL);
        raise(sig);
    }
    fatal_exit(stderr, 1, "");
}

void on_signal(int sig) { import_stop_signal = sig; }

void check_stop()
{
    if (import_stop_signal)
        import_fail("stopped by signal %d; nothing made", (int)import_stop_signal);
}

std::string read_whole(const std::string &path, int *failed)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    *failed = !in.good() && !in.eof();
    return s.str();
}

void write_whole(const std::string &path, const std::string &text)
{
    FILE *f = fopen(path.c_str(), "w");
    if (!f) import_fail("cannot write %s: %s", path.c_str(), strerror(errno));
    int bad = fwrite(text.data(), 1, text.size(), f) != text.size();
    int e = errno;
    bad |= fclose(f) != 0;
    if (bad) import_fail("cannot write %s: %s", path.c_str(), strerror(e ? e : errno));
}

std::string directory_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The directory of the running program.
std::string program_dir()
{
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return ".";
    exe[n] = 0;
    return directory_of(exe);
}

// A program beside this one, else along PATH; "" when there is none.
std::string find_program(const char *name)
{
    std::string here = program_dir() + "/" + name;
    if (access(here.c_str(), X_OK) == 0) return here;
    const char *path = getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::stringstream s(dirs);
    std::string d;
    while (std::getline(s, d, ':')) {
        std::string p = (d.empty() ? "." : d) + "/" + name;
        struct stat st;
        if (stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0)
            return p;
    }
    return "";
}

// The project's files' names: the scene's name without its extension,
// with every character but letters, digits, '_' and '-' made '_', at
// most 40 characters (the animation's input name holds 49), and never
// one of zef3's own scenes (scene_base).
std::string stem_of(const std::string &scene)
{
    std::string b = base_of(scene);
    size_t dot = b.rfind('.');
    if (dot != std::string::npos && dot > 0) b = b.substr(0, dot);
    for (char &ch : b)
        if (!(isalnum((unsigned char)ch) || ch == '_' || ch == '-')) ch = '_';
    if (b.size() > 40) b = b.substr(0, 40);
    // zef3 writes each frame's scene to scene_base plus the extension (and
    // zefd keeps such files out of its job directories): the template may
    // not be called so.
    if (is_scene_file(b.c_str())) b = "scene_" + b;
    return b.empty() ? "scene" : b;
}

// An editor name (at most 20 characters of a-z, 0-9, '_') from a word.
std::string editor_name(const char *word)
{
    std::string n;
    for (const char *p = word; *p; p++) {
        char ch = (char)tolower((unsigned char)*p);
        n += (isalnum((unsigned char)ch) || ch == '_') ? ch : '_';
    }
    return n;
}

// A name not yet used: base itself (a declared object's name) or base
// with a number (base_2, ...; sphere_1 for kinds).
std::string unique_name(std::string base, int numbered, std::set<std::string> *used)
{
    if (base.size() > 16) base = base.substr(0, 16);
    if (!numbered && base != "camera" && !used->count(base)) {
        used->insert(base);
        return base;
    }
    for (int i = numbered ? 1 : 2;; i++) {
        std::string n = base + "_" + std::to_string(i);
        if (n.size() > 20)
            n = base.substr(0, 20 - (n.size() - base.size())) + "_" + std::to_string(i);
        if (!used->count(n)) {
            used->insert(n);
            return n;
        }
    }
}

int parse_size(const char *text, int *w, int *h)
{
    char x;
    int n = 0;
    if (sscanf(text, "%d%c%d%n", w, &x, h, &n) != 3 || (x != 'x' && x != 'X') || text[n] != '\0')
        return 1;
    // The Final preset is twice the size and holds four digits.
    return *w < 1 || *h < 1 || *w > 4999 || *h > 4999;
}

// 1 when the box is a real, finite one.
int finite_box(const probe_box &b)
{
    for (int i = 0; i < 3; i++)
        if (!(b.min[i] <= b.max[i]) || std::fabs(b.min[i]) >= 1e9 || std::fabs(b.max[i]) >= 1e9)
            return 0;
    return 1;
}

double grid(double v) { return std::round(v * 64) / 64; }

class options {
public:
    int w = 320, h = 240, frames = 30, lights = 0, force = 0, editor = 0;
    std::string scene, project;
};

options read_options(int argc, char **argv)
{
    options o;
    std::vector<std::string> plain;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        auto value = [&](const char *name) -> std::string {
            std::string prefix = std::string(name) + "=";
            if (a.compare(0, prefix.size(), prefix) == 0) return a.substr(prefix.size());
            if (i + 1 >= argc) import_fail("%s needs a value\n%s", name, usage);
            return argv[++i];
        };
        if (a == "-h" || a == "--help") {
            fputs(usage, stdout);
            exit(0);
        } else if (a == "--lights") {
            o.lights = 1;
        } else if (a == "--force") {
            o.force = 1;
        } else if (a == "--editor") {
            o.editor = 1;
        } else if (a == "--size" || a.compare(0, 7, "--size=") == 0) {
            std::string v = value("--size");
            if (parse_size(v.c_str(), &o.w, &o.h))
                import_fail("--size %s: give the width and height as WxH, 1 to 4999 each",
                            v.c_str());
        } else if (a == "--frames" || a.compare(0, 9, "--frames=") == 0) {
            std::string v = value("--frames");
            char *end;
            long n = strtol(v.c_str(), &end, 10);
            if (*end || end == v.c_str() || n < 1 || n > 100000)
                import_fail("--frames %s: give a last frame from 1 to 100000", v.c_str());
            o.frames = (int)n;
        } else if (a == "--") {
            for (i++; i < argc; i++) plain.push_back(argv[i]);
        } else if (a.size() > 1 && a[0] == '-') {
            import_fail("unknown option %s\n%s", a.c_str(), usage);
        } else {
            plain.push_back(a);
        }
    }
    if (plain.size() != 2) import_fail("give the scene and the project directory\n%s", usage);
    o.scene = plain[0];
    o.project = plain[1];
    while (o.project.size() > 1 && o.project.back() == '/') o.project.pop_back();
    return o;
}

// The scene as a plain file that can be read; its absolute path.
std::string check_scene(const std::string &scene)
{
    struct stat st;
    if (stat(scene.c_str(), &st) != 0)
        import_fail("%s: %s", scene.c_str(),
                    errno == ENOENT ? "no such scene file" : strerror(errno));
    if (!S_ISREG(st.st_mode)) import_fail("%s: not a plain file", scene.c_str());
    if (access(scene.c_str(), R_OK) != 0)
        import_fail("%s: cannot be read: %s", scene.c_str(), strerror(errno));
    char real[PATH_MAX];
    if (!realpath(scene.c_str(), real)) import_fail("%s: %s", scene.c_str(), strerror(errno));
    return real;
}

// The project directory's absolute path; it may exist only as an empty
// directory (any directory with force), and never be the scene's own.
std::string check_project(const std::string &project, int force, const std::string &scene_dir)
{
    // The absolute path, with a directory that is there already (".")
    // named by its own name in its parent.
    char real[PATH_MAX];
    std::string named = project;
    struct stat st;
    if (stat(project.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && realpath(project.c_str(), real))
        named = real;
    std::string parent = directory_of(named);
    char real_parent[PATH_MAX];
    if (!realpath(parent.c_str(), real_parent))
        import_fail("%s: cannot make it there: %s", project.c_str(), strerror(errno));
    std::string abs = std::string(real_parent) + (real_parent[1] ? "/" : "") + base_of(named);
    if (lstat(abs.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) import_fail("%s exists and is not a directory", project.c_str());
        if (realpath(abs.c_str(), real) && scene_dir == real)
            import_fail("%s is the scene's own directory: the template would take the "
                        "scene's place",
                        project.c_str());
        DIR *d = opendir(abs.c_str());
        if (!d) import_fail("%s: %s", project.c_str(), strerror(errno));
        int empty = 1;
        while (dirent *e = readdir(d))
            if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) empty = 0;
        closedir(d);
        if (!empty && !force)
            import_fail("%s exists and is not empty (--force writes into it)", project.c_str());
    }
    if (access(real_parent, W_OK) != 0)
        import_fail("%s: cannot make it there: %s", project.c_str(), strerror(errno));
    return abs;
}

// Makes the directories of a relative file name under base.
void make_parents(const std::string &base, const std::string &name)
{
    for (size_t at = name.find('/'); at != std::string::npos; at = name.find('/', at + 1)) {
        std::string d = base + "/" + name.substr(0, at);
        if (mkdir(d.c_str(), 0777) != 0 && errno != EEXIST)
            import_fail("cannot make %s: %s", d.c_str(), strerror(errno));
    }
}

// 1 when POV-Ray finds a copy of the include file f in the current
// directory before f itself: a relative name that stays below it.
int can_shadow(const scene_file &f)
{
    if (f.name.empty() || f.name[0] == '/') return 0;
    return f.name.find("..") == std::string::npos && f.name.find('\\') == std::string::npos;
}

// The file of all_files whose cameras hold the camera index k.
const scene_file *file_of_camera(const std::vector<const scene_file *> &all, int k)
{
    for (const scene_file *f : all)
        if (k >= f->first_camera && k < f->first_camera + (int)f->s.cameras.size()) return f;
    return nullptr;
}

// The scene's objects: which become editor objects, which stay static
// (listed), and the box of those that are imported.
void plan_objects(const scene_file &main, const std::vector<scene_file> &includes,
                  const probe_result &probe, const options &opt, import_plan *plan,
                  std::vector<std::string> *statics, int *lights_kept)
{
    const scene_structure &s = main.s;
    std::vector<int> imported;
    dvec lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    char line[300];
    for (size_t i = 0; i < s.objects.size(); i++) {
        const scene_object &o = s.objects[i];
        int light = !strcmp(o.kind, "light_source");
        if (light && !opt.lights) {
            (*lights_kept)++;
            continue;
        }
        if (o.block[0]) {
            snprintf(line, sizeof line, "line %d: %s inside #%s, stays as the scene makes it",
                     o.line, o.kind, o.block);
            statics->push_back(line);
            continue;
        }
        const probe_box &b = probe.boxes[i];
        if (!b.seen) {
            snprintf(line, sizeof line, "line %d: %s: %s, stays static", o.line, o.kind,
                     light ? "made from an identifier" : "POV-Ray gave it no box");
            statics->push_back(line);
            continue;
        }
        if (!finite_box(b)) {
            snprintf(line, sizeof line, "line %d: %s%s%s: %s, stays static", o.line, o.kind,
                     o.declared[0] ? " " : "", o.declared,
                     b.min[0] > b.max[0] ? "an empty shape" : "unbounded (no finite box)");
            statics->push_back(line);
            continue;
        }
        imported.push_back((int)i);
        for (int a = 0; a < 3; a++) {
            lo[a] = std::fmin(lo[a], b.min[a]);
            hi[a] = std::fmax(hi[a], b.max[a]);
        }
    }
    for (const scene_call &c : s.calls) {
        snprintf(line, sizeof line, "line %d: %s(...)%s%s: what the macro makes stays static",
                 c.line, c.name, c.block[0] ? " inside #" : "", c.block);
        statics->push_back(line);
    }
    for (const scene_file &f : includes) {
        int n = 0;
        for (const scene_object &o : f.s.objects)
            if (strcmp(o.kind, "light_source") != 0) n++;
        if (f.own && n) {
            snprintf(line, sizeof line, "#include \"%s\": %d object statement%s there, static",
                     f.name.c_str(), n, n == 1 ? "" : "s");
            statics->push_back(line);
        }
    }
    const pov_camera &cam = plan->camera;
    if (imported.empty()) {
        // Nothing to fit: the camera and a point ten units ahead of it.
        lo = hi = cam.location;
        dvec ahead = cam.location + normalized(cam.direction) * 10.0;
        for (int a = 0; a < 3; a++) {
            lo[a] = std::fmin(lo[a], ahead[a]);
            hi[a] = std::fmax(hi[a], ahead[a]);
        }
    }
    choose_scale(lo, hi, &plan->space);
    std::set<std::string> used = {"camera"};
    for (int i : imported) {
        const scene_object &o = s.objects[(size_t)i];
        const probe_box &b = probe.boxes[(size_t)i];
        import_object io;
        io.statement = i;
        std::string n = o.declared[0] ? unique_name(editor_name(o.declared), 0, &used)
                                      : unique_name(o.kind, 1, &used);
        copy_cut(io.name, n.c_str(), (int)sizeof io.name);
        dvec mn{b.min[0], b.min[1], b.min[2]}, mx{b.max[0], b.max[1], b.max[2]};
        dvec c = editor_point(plan->space, (mn + mx) * 0.5);
        io.pivot = {grid(c.x), grid(c.y), grid(c.z)};
        dvec size = editor_direction(plan->space, mx - mn) * (1.0 / plan->space.unit);
        for (int a = 0; a < 3; a++) {
            long v = std::lround(std::fabs(size[a]));
            io.box[a] = (int)(v < 1 ? 1 : v > 1000000 ? 1000000 : v);
        }
        if (!strcmp(o.kind, "light_source")) io.box[0] = io.box[1] = io.box[2] = 10;
        plan->objects.push_back(io);
    }
}

// Runs POV-Ray on the probe of the scene (and of the include files that
// hold cameras) in probe_dir; the result of a complete run.
void run_probe(const std::string &povray, const std::string &probe_dir, const scene_file &main,
               const std::vector<scene_file> &includes, int structure_failed, const options &opt,
               const std::string &scene_dir, probe_result *probe)
{
    std::string probe_name = "velto-probe.pov";
    if (structure_failed) {
        // The scene as it is, read only, for POV-Ray's own message.
        write_whole(probe_dir + "/" + probe_name,
                    main.text +
                        "\n#debug \"\\nvelto-probe end ;\\n\"\n#error \"velto-import: end\"\n");
    } else {
        write_whole(probe_dir + "/" + probe_name,
                    probe_text(main.text, main.tokens, main.s, opt.lights, 0, 1));
        for (const scene_file &f : includes) {
            if (!has_cameras(f) || !can_shadow(f)) continue;
            make_parents(probe_dir, f.name);
            write_whole(probe_dir + "/" + f.name,
                        probe_text(f.text, f.tokens, f.s, 0, f.first_camera, 0));
        }
    }
    std::string err = probe_dir + "/probe.err";
    int status = run_child({povray, "+I" + probe_name, "+L" + scene_dir,
                            "+W" + std::to_string(opt.w), "+H" + std::to_string(opt.h), "-D"},
                           probe_dir, err);
    check_stop();
    if (status == -1) import_fail("cannot run %s: %s", povray.c_str(), strerror(errno));
    int unused = 0;
    read_probe_output(read_whole(err, &unused), (int)main.s.objects.size(), probe_name, main.path,
                      probe);
    if (!probe->complete)
        import_fail("POV-Ray cannot read %s:\n%s", opt.scene.c_str(), probe->message.c_str());
}

// velto_own_keys: what zef3 writes for the camera's markers at frame 1 of
// the project in the staging directory (the current one); then the
// template again with them.
void own_keys(const std::string &zef3, const std::string &zef_name, const std::string &pov_name,
              const scene_file &main, import_plan *plan)
{
    std::string err_name = staging + "/probe/zef3.out";
    int status = run_child({zef3, zef_name, "1"}, staging, err_name);
    check_stop();
    int missing = 0;
    char scene[64];
    scene_name(scene, sizeof scene, ".pov");
    std::string frame1 = read_whole(scene, &missing);
    if (status != 0 || printed_camera(frame1, plan->own_keys) != 0)
        import_fail("zef3 could not make frame 1 of the project (status %d)", status);
    plan->have_keys = 1;
    write_whole(pov_name, template_text(main.text, main.tokens, main.s, *plan));
    remove(scene);
    remove(batch_name);
}

// Moves what the staging directory holds into place: the whole directory
// at once, or entry by entry into a directory that is there already (so
// that it stays the directory it was, a shell's current one too).
void move_into_place(const std::string &project, const options &opt)
{
    struct stat there;
    if (lstat(project.c_str(), &there) != 0) {
        if (rename(staging.c_str(), project.c_str()) == 0) return;
        import_fail("cannot make %s: %s", opt.project.c_str(), strerror(errno));
    }
    std::vector<std::string> names;
    DIR *d = opendir(staging.c_str());
    if (!d) import_fail("cannot read %s: %s", staging.c_str(), strerror(errno));
    while (dirent *e = readdir(d))
        if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) names.push_back(e->d_name);
    closedir(d);
    for (const std::string &n : names) {
        struct stat st;
        std::string to = project + "/" + n;
        if (lstat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            import_fail("%s is a directory in %s", n.c_str(), opt.project.c_str());
    }
    for (const std::string &n : names) {
        std::string from = staging + "/" + n, to = project + "/" + n;
        if (rename(from.c_str(), to.c_str()) != 0)
            import_fail("cannot move %s into %s: %s", n.c_str(), opt.project.c_str(),
                        strerror(errno));
    }
    remove_tree(staging);
}

void print_summary(const options &opt, const import_plan &plan, const std::string &scene_dir,
                   const std::vector<std::string> &statics, int lights_kept,
                   const std::vector<std::string> &copies)
{
    const pov_camera &cam = plan.camera;
    printf("velto-import: %s is a project of %s\n", opt.project.c_str(), opt.scene.c_str());
    printf("  template %s.pov, animation %s.zef (frames 1 to %d, %dx%d)\n", plan.stem.c_str(),
           plan.stem.c_str(), opt.frames, opt.w, opt.h);
    printf("  %d object%s:", (int)plan.objects.size(), plan.objects.size() == 1 ? "" : "s");
    for (const import_object &o : plan.objects) printf(" %s", o.name);
    printf("\n");
    if (!statics.empty()) {
        printf("  static, as the scene makes it:\n");
        for (const std::string &l : statics) printf("    %s\n", l.c_str());
    }
    if (lights_kept)
        printf("  %d light source%s kept as %s (--lights makes them objects)\n", lights_kept,
               lights_kept == 1 ? "" : "s", lights_kept == 1 ? "it is" : "they are");
    if (cam.exact)
        printf("  camera: the object camera, its keys at frame 1 %s\n",
               cam.found ? "the scene's own view"
                         : "POV-Ray's default camera (the scene has none)");
    else
        printf("  camera: kept as the scene has it (%s): the editor's camera view will not "
               "match it\n",
               cam.why);
    for (const std::string &c : copies)
        printf("  %s: a copy in the project, its camera the object camera's\n", c.c_str());
    static const char *const axis_names[] = {"x", "y", "z"};
    const editor_space &sp = plan.space;
    printf("  space: one editor unit is %g POV-Ray units; the editor's x, y, z are POV-Ray's "
           "%s%s, %s%s, %s%s\n",
           sp.unit, sp.sign[0] < 0 ? "-" : "", axis_names[sp.axis[0]], sp.sign[1] < 0 ? "-" : "",
           axis_names[sp.axis[1]], sp.sign[2] < 0 ? "-" : "", axis_names[sp.axis[2]]);
    printf("  POV-Ray finds the scene's own files through +L%s (a link to %s)\n", scene_link,
           scene_dir.c_str());
}

} // namespace

// Opens the project in the editor, in place of this program.
[[noreturn]] void open_in_editor(const std::string &project, const std::string &stem)
{
    std::string velto = find_program("velto");
    if (velto.empty()) import_fail("the editor velto is not beside velto-import or on PATH");
    if (chdir(project.c_str()) != 0)
        import_fail("cannot enter %s: %s", project.c_str(), strerror(errno));
    fflush(stdout);
    execl(velto.c_str(), "velto", stem.c_str(), (char *)nullptr);
    import_fail("cannot start %s: %s", velto.c_str(), strerror(errno));
}

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++)
        if (!strcmp(argv[i], "--editor")) {
            char cwd[PATH_MAX];
            if (getcwd(cwd, sizeof cwd)) msg_file = std::string(cwd) + "/" + handback_name;
        }
    options opt = read_options(argc, argv);
    std::string scene = check_scene(opt.scene);
    std::string scene_dir = directory_of(scene);
    std::string project = check_project(opt.project, opt.force, scene_dir);
    std::string povray = find_program("povray");
    if (povray.empty()) import_fail("POV-Ray (povray) is not installed or not on PATH");
    std::string zef3 = find_program("zef3");
    if (zef3.empty()) import_fail("the frame generator zef3 is not beside velto-import or on PATH");
    std::string inc_path = program_dir() + "/" + VELTO_DATA_DIR + "/velto.inc";
    int failed = 0;
    std::string velto_inc = read_whole(inc_path, &failed);
    if (failed || velto_inc.empty()) import_fail("velto.inc not found at %s", inc_path.c_str());
    scene_file main_file;
    main_file.path = scene;
    main_file.own = 1;
    main_file.text = read_whole(scene, &failed);
    if (failed) import_fail("%s: cannot be read: %s", opt.scene.c_str(), strerror(errno));

    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);

    staging = directory_of(project) + "/." + base_of(project) + ".velto-import-" +
              std::to_string((long)getpid());
    remove_tree(staging);
    if (mkdir(staging.c_str(), 0777) != 0)
        import_fail("cannot make %s: %s", staging.c_str(), strerror(errno));
    std::string probe_dir = staging + "/probe";
    if (mkdir(probe_dir.c_str(), 0777) != 0)
        import_fail("cannot make %s: %s", probe_dir.c_str(), strerror(errno));

    // The scene's statements, and POV-Ray's reading of it (which comes
    // first: what it cannot read is its message).
    char why[200] = "";
    int bad_line = 0;
    int structure_failed = tokenize_scene(main_file.text, &main_file.tokens, &bad_line);
    if (structure_failed)
        snprintf(why, sizeof why, "line %d: a string or comment that does not end", bad_line);
    else
        structure_failed =
            find_statements(main_file.text, main_file.tokens, &main_file.s, why, (int)sizeof why);
    std::vector<scene_file> includes;
    if (!structure_failed) follow_includes(main_file, library_dirs(scene_dir), &includes);
    probe_result probe;
    run_probe(povray, probe_dir, main_file, includes, structure_failed, opt, scene_dir, &probe);
    if (structure_failed)
        import_fail("%s: the importer cannot follow the scene's statements: %s", opt.scene.c_str(),
                    why);

    // The camera, the editor's space and the objects.
    import_plan plan;
    plan.stem = stem_of(scene);
    plan.width = opt.w;
    plan.height = opt.h;
    plan.frames = opt.frames;
    plan.link = scene_link;
    solve_camera(probe.camera, &plan.camera);
    pov_camera &cam = plan.camera;
    std::vector<const scene_file *> all = {&main_file};
    for (const scene_file &f : includes) all.push_back(&f);
    const scene_file *camera_file = cam.found ? file_of_camera(all, cam.statement) : nullptr;
    if (cam.exact && camera_file && camera_file != &main_file && !can_shadow(*camera_file)) {
        char text[160];
        snprintf(text, sizeof text, "made in %s, which the importer cannot replace",
                 camera_file->name.c_str());
        cam.exact = 0;
        copy_cut(cam.why, text, (int)sizeof cam.why);
    }
    int handed = dot(cross(cam.up, cam.direction), cam.right) >= 0 ? 1 : -1;
    choose_axes(cam.sky, cam.direction, handed, &plan.space);
    std::vector<std::string> statics;
    int lights_kept = 0;
    plan_objects(main_file, includes, probe, opt, &plan, &statics, &lights_kept);
    keys_for_camera(cam, plan.space, opt.w, opt.h, &plan.keys);
    check_stop();

    // The files, made in the staging directory.
    if (chdir(staging.c_str()) != 0)
        import_fail("cannot enter %s: %s", staging.c_str(), strerror(errno));
    std::string pov_name = plan.stem + ".pov", zef_name = plan.stem + ".zef";
    write_whole("velto.syn", syntax_text());
    write_whole("velto.inc", velto_inc);
    write_whole(pov_name, template_text(main_file.text, main_file.tokens, main_file.s, plan));
    std::vector<std::string> copies;
    if (cam.exact) {
        for (const scene_file &f : includes) {
            int statements = 0;
            for (const scene_camera &c : f.s.cameras) statements += !c.declared;
            if (!statements || !can_shadow(f)) continue;
            make_parents(".", f.name);
            write_whole(f.name, include_copy_text(f.text, f.s));
            copies.push_back(f.name);
        }
    }
    if (write_animation(zef_name.c_str(), plan) != 0)
        import_fail("cannot write %s: %s", zef_name.c_str(), strerror(errno));
    const char *too_long = nullptr;
    if (write_config("velto.cfg", plan, &too_long) != 0) {
        if (too_long) import_fail("velto.cfg: \"%s\" does not fit its field", too_long);
        import_fail("cannot write velto.cfg: %s", strerror(errno));
    }
    if (symlink(scene_dir.c_str(), scene_link) != 0)
        import_fail("cannot make the link %s: %s", scene_link, strerror(errno));
    if (cam.exact) own_keys(zef3, zef_name, pov_name, main_file, &plan);
    remove_tree(probe_dir);
    check_stop();
    move_into_place(project, opt);
    staging.clear();
    print_summary(opt, plan, scene_dir, statics, lights_kept, copies);
    if (opt.editor) open_in_editor(project, plan.stem);
    return 0;
}
