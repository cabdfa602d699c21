// velto-import on scenes made here: each object's box is POV-Ray's
// bounding box in the editor's units, strings and comments that zef3 would
// misread come through, what cannot be an object is listed, and every
// failure says why, exits with status 1 and leaves nothing behind (also
// when the importer is stopped or the disk is full).
#include <dirent.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/import/import_fixture.h"

namespace {

const char *const scene_text =
    "#version 3.7;\n"
    "global_settings { assumed_gamma 1.0 }\n"
    "camera { location <1, 3, -10> look_at <0, 1.5, 0> right x*image_width/image_height }\n"
    "light_source { <10, 20, -30> color 1 }\n"
    "#declare Ball = sphere { 0, 1 pigment { rgb <1, 0, 0> } };\n"
    "object { Ball translate <2, 1, 0> }\n"
    "box { <-1, 0, -1>, <1, 3, 2> pigment { rgb <0, 1, 0> } }\n"
    "union { sphere { <-3, 1, 0>, 0.5 } sphere { <-3, 2, 0>, 0.5 } pigment { rgb 1 } }\n"
    "plane { y, 0 pigment { checker rgb 0.2 rgb 0.8 } }\n"
    "#for (I, 0, 2) sphere { <I, 4, 0>, 0.2 pigment { rgb 0.5 } } #end\n"
    "/* a comment with 100% in it, and a // */\n"
    "text { ttf \"timrom.ttf\" \"50% // off\" 0.1, 0 pigment { rgb <1, 1, 0> }\n"
    "  scale 0.5 translate <-2, 3.5, 0> }\n";

// Every name in directory d.
std::vector<std::string> names_in(const std::string &d)
{
    std::vector<std::string> n;
    if (DIR *dd = opendir(d.c_str())) {
        while (dirent *e = readdir(dd))
            if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) n.push_back(e->d_name);
        closedir(dd);
    }
    return n;
}

// A number declared in the template: "#declare NAME = VALUE;".
double declared(const std::string &text, const std::string &name)
{
    size_t at = text.find("#declare " + name + " = ");
    if (at == std::string::npos) return NAN;
    return strtod(text.c_str() + at + name.size() + 12, nullptr);
}

class Importer : public ImportTest {
protected:
    std::string scene;
    void SetUp() override
    {
        ImportTest::SetUp();
        if (IsSkipped()) return;
        scene = dir + "/shapes.pov";
        write_file(scene, scene_text);
    }
    // Nothing of the project nor of its making is left in the scratch
    // directory (besides what the test put there).
    void expect_nothing_made(const std::vector<std::string> &before)
    {
        EXPECT_EQ(names_in(dir), before);
    }
};

TEST_F(Importer, BoxesAreTheObjectsBoundsAndFrameOneIsTheScene)
{
    ProgramRun r = import(scene);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("4 objects: ball box_1 union_1 text_1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("line 9: plane: unbounded"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("line 10: sphere inside #for"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 light source kept"), std::string::npos) << r.out;
    std::string tmpl = read_file_text(project + "/shapes.pov");
    // zef3 drops "//" to the line's end and reads '%' as a marker: the
    // string is written without them, the comment changed where harmless.
    EXPECT_NE(tmpl.find("concat(\"50\", chr(37), \" /\", \"/ off\")"), std::string::npos) << tmpl;
    EXPECT_NE(tmpl.find("/* a comment with 100 percent in it, and a / / */"), std::string::npos);
    double unit = declared(tmpl, "velto_unit");
    ASSERT_GT(unit, 0);
    // The ball: POV-Ray's box (float precision) around <2, 1, 0>, 2 across,
    // in editor units (x, depth z, height y); the box: 2 x 3 x 3.
    std::string zef = read_file_text(project + "/shapes.zef");
    std::istringstream in(zef);
    std::string line;
    int seen = 0;
    while (std::getline(in, line)) {
        int x, y, z;
        if (sscanf(line.c_str(), "object ball  (%d,%d,%d)", &x, &y, &z) == 3) {
            EXPECT_EQ(x, (int)std::lround(2 / unit));
            EXPECT_EQ(y, x);
            EXPECT_EQ(z, x);
            seen++;
        }
        if (sscanf(line.c_str(), "object box_1  (%d,%d,%d)", &x, &y, &z) == 3) {
            EXPECT_EQ(x, (int)std::lround(2 / unit));
            EXPECT_EQ(y, (int)std::lround(3 / unit));
            EXPECT_EQ(z, (int)std::lround(3 / unit));
            seen++;
        }
    }
    EXPECT_EQ(seen, 2) << zef;
    EXPECT_EQ(frame_one_against_scene(scene, 320, 240), 0);
    // The project carries what it needs.
    for (const char *n : {"velto.syn", "velto.inc", "velto.cfg", "shapes.zef", "scene_files"})
        EXPECT_TRUE(file_exists(project + "/" + n)) << n;
    EXPECT_NE(read_file_text(project + "/velto.syn").find("case keep\nslash keep\n"),
              std::string::npos);
    EXPECT_NE(zef.find("command povray +i%N%.pov +oshapes%F%.png +w320 +h240 -d +Lscene_files"),
              std::string::npos);
}

TEST_F(Importer, LightsBecomeObjectsOnRequest)
{
    ProgramRun r = import(scene, {"--lights", "--size", "160x120", "--frames", "12"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("light_source_1"), std::string::npos) << r.out;
    std::string zef = read_file_text(project + "/shapes.zef");
    EXPECT_NE(zef.find("last    12\n"), std::string::npos);
    EXPECT_NE(zef.find("width   160\nheight  120\n"), std::string::npos);
    EXPECT_EQ(frame_one_against_scene(scene, 160, 120), 0);
}

TEST_F(Importer, FailuresSayWhyAndLeaveNothing)
{
    std::vector<std::string> before = names_in(dir);
    struct failing {
        const char *what;
        std::string scene;   // its text ("" for the path alone)
        std::string path;    // the path given
        const char *message; // part of what is said
    };
    mkdir((dir + "/adir").c_str(), 0777);
    before = names_in(dir);
    const failing cases[] = {
        {"no such file", "", dir + "/missing.pov", "no such scene file"},
        {"a directory", "", dir + "/adir", "not a plain file"},
        {"a parse error", "#version 3.7;\nsphere { 0, 1\nbox { 0, 1 foo }\n", dir + "/bad.pov",
         "line 3: Parse Error: No matching } in 'sphere', box found instead"},
        {"a missing include", "#version 3.7;\n#include \"colors.inc\"\n#include \"nosuch.inc\"\n",
         dir + "/inc.pov", "line 3: Parse Error: Cannot open include file nosuch.inc"},
    };
    for (const failing &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.scene.empty()) write_file(c.path, c.scene);
        ProgramRun r = import(c.path);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        if (!c.scene.empty()) remove(c.path.c_str());
        expect_nothing_made(before);
    }
    // A project directory in use is refused and left as it was; --force
    // writes into it and keeps what else it holds.
    mkdir(project.c_str(), 0777);
    write_file(project + "/notes.txt", "mine");
    ProgramRun r = import(scene);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("exists and is not empty (--force writes into it)"), std::string::npos)
        << r.err;
    EXPECT_EQ(names_in(project), std::vector<std::string>{"notes.txt"});
    r = import(scene, {"--force"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file_text(project + "/notes.txt"), "mine");
    EXPECT_TRUE(file_exists(project + "/shapes.zef"));
    // The scene's own directory would lose the scene to the template.
    std::string own = project;
    project = dir;
    r = import(scene, {"--force"});
    project = own;
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the scene's own directory"), std::string::npos) << r.err;
    EXPECT_EQ(read_file_text(scene), scene_text);
}

TEST_F(Importer, AnEmptyDirectoryIsFilledNotReplaced)
{
    // A shell may stand in it ("velto-import scene.pov ."): it stays the
    // same directory.
    mkdir(project.c_str(), 0750);
    struct stat before, after;
    ASSERT_EQ(stat(project.c_str(), &before), 0);
    ProgramRun r = import(scene);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(stat(project.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 0777, 0750u);
    EXPECT_TRUE(file_exists(project + "/shapes.zef"));
}

TEST_F(Importer, ASceneNamedAsZef3sOwnFileKeepsItsTemplate)
{
    // zef3 writes frames to tmp_rndr.pov: a template of that name would be
    // overwritten by the first frame.
    std::string named = dir + "/tmp_rndr.pov";
    write_file(named, scene_text);
    ProgramRun r = import(named);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(stem, "scene_tmp_rndr");
    EXPECT_EQ(frame_one_against_scene(named, 320, 240), 0);
    EXPECT_NE(read_file_text(project + "/scene_tmp_rndr.pov").find("velto_scene_object"),
              std::string::npos);
}

TEST_F(Importer, StoppedInTheMiddleLeavesNothing)
{
    // A scene that keeps POV-Ray's parser busy for a while.
    write_file(scene, "#version 3.7;\n#declare I = 0;\n#while (I < 200000000)\n"
                      "  #declare I = I + 1;\n#end\nsphere { 0, 1 }\n");
    std::vector<std::string> before = names_in(dir);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string prog = std::string(VELTO_BIN_DIR) + "/velto-import";
        execl(prog.c_str(), prog.c_str(), scene.c_str(), project.c_str(), (char *)nullptr);
        _exit(127);
    }
    // Until POV-Ray reads the probe (the staging directory holds it).
    for (int i = 0; i < 200 && names_in(dir).size() == before.size(); i++) usleep(20000);
    usleep(300000);
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    expect_nothing_made(before);
}

TEST_F(Importer, AFullDiskLeavesNothing)
{
    std::string small = dir + "/small";
    mkdir(small.c_str(), 0777);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs of our own here (" << strerror(errno) << ")";
    // The template alone outgrows the disk.
    std::string big = scene_text;
    big += "/*" + std::string(100000, 'x') + "*/\n";
    write_file(scene, big);
    std::string own = project;
    project = small + "/proj";
    ProgramRun r = import(scene);
    project = own;
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    EXPECT_TRUE(names_in(small).empty());
    umount(small.c_str());
}

} // namespace
