// The replay of examples/build-demo builds an animation in the real editor
// from an empty project with mouse clicks and typed text and saves it; the
// saved file holds what was built, zef3 turns it into scene files whose
// markers follow the motion, and POV-Ray renders one of them.
#include <gtest/gtest.h>

#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/generator/run_program.h"

static const char *const example_files[] = {"velto.syn", "build.pov", "build.replay", "velto.inc"};

static const char *const snapshots[] = {
    "build-00-empty.png",     "build-01-new-path.png",    "build-02-path-front.png",
    "build-03-path-top.png",  "build-04-path-key.png",    "build-05-color-key.png",
    "build-06-moon-link.png", "build-07-camera-view.png", "build-08-frame12.png",
    "build-09-save.png",      "build-10-quit.png",
};

struct vec3 {
    double x, y, z;
};

// The name of the file in dir whose name is name in any case, or "".
static std::string find_any_case(const std::string &dir, const char *name)
{
    std::string found;
    DIR *d = opendir(dir.c_str());
    if (!d) return found;
    while (dirent *e = readdir(d))
        if (strcasecmp(e->d_name, name) == 0) found = e->d_name;
    closedir(d);
    return found;
}

// 1 when the file starts with the PNG signature.
static bool is_png(const std::string &path)
{
    return file_exists(path) && read_file_text(path).compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

// The text from the line "// paths" to the end: the paths and objects.
static std::string scene_part(const std::string &text)
{
    size_t at = text.find("// paths");
    return at == std::string::npos ? std::string() : text.substr(at);
}

// The vector of the line "#declare NAME = <x, y, z>;" in a scene file.
static vec3 declared(const std::string &scene, const std::string &name)
{
    vec3 v{NAN, NAN, NAN};
    std::string head = "#declare " + name + " = <";
    size_t at = scene.find(head);
    if (at != std::string::npos)
        sscanf(scene.c_str() + at + head.size(), "%lf, %lf, %lf", &v.x, &v.y, &v.z);
    return v;
}

static void expect_near(const vec3 &got, const vec3 &want, const char *what)
{
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

// The directory of PATH that holds an executable povray, or "".
static std::string find_povray()
{
    const char *path = getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string d;
    while (std::getline(dirs, d, ':')) {
        std::string p = (d.empty() ? "." : d) + "/povray";
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return "";
}

class BuildDemoTest : public ::testing::Test {
protected:
    std::string dir; // scratch copy of examples/build-demo
    ProgramRun editor{-1, "", ""};
    std::string built; // name of the saved animation file in dir

    void SetUp() override
    {
        dir = make_dir();
        for (const char *f : example_files)
            write_file(dir + "/" + f, read_file_text(std::string(BUILD_DEMO_DIR) + "/" + f));
        // Headless, from the replay file, whatever display the test has.
        setenv("VELTO_REPLAY", "build.replay", 1);
        unsetenv("VELTO_RECORD");
        unsetenv("DISPLAY");
        editor = run_program({VELTO_PATH}, dir);
        unsetenv("VELTO_REPLAY");
        built = find_any_case(dir, "built.zef");
    }

    void TearDown() override { remove_dir(dir); }

    // zef3 on the built file for frame; the scene file it wrote.
    std::string frame_scene(int frame)
    {
        ProgramRun r = run_program({ZEF3_PATH, built, std::to_string(frame)}, dir);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("frame " + std::to_string(frame)), std::string::npos) << r.out;
        return read_file_text(dir + "/tmp_rndr.pov");
    }

    // The editor chooses the scene template in the render dialog, whose Ok
    // hands over to the render driver; the replay stops short of rendering,
    // so the saved file names no template yet: name the example's here.
    void name_template()
    {
        std::string text = read_file_text(dir + "/" + built), out, line;
        std::stringstream in(text);
        while (std::getline(in, line))
            out += (line.rfind("input", 0) == 0 ? std::string("input   build.pov") : line) + "\n";
        write_file(dir + "/" + built, out);
    }
};

TEST_F(BuildDemoTest, ReplayBuildsAndSavesTheAnimation)
{
    ASSERT_EQ(editor.status, 0) << editor.out << editor.err;
    ASSERT_FALSE(built.empty()) << "no built.zef written";
    for (const char *s : snapshots) EXPECT_TRUE(is_png(dir + "/" + s)) << s;

    std::string text = read_file_text(dir + "/" + built);
    EXPECT_NE(text.find("\nlast    24\n"), std::string::npos) << text;
    // The dragged control points, the keys with their easing, the links.
    EXPECT_EQ(scene_part(text),
              "// paths\n"
              "\n"
              "path swoop 1\n"
              "    (-150.000000, 0.000000, 20.000000)\n"
              "    (-79.500000, 60.000000, 110.000000)\n"
              "    (0.000000, 10.000000, 20.000000)\n"
              "    (80.000000, -40.000000, 100.000000)\n"
              "    (150.000000, 90.000000, 20.000000)\n"
              "end\n"
              "\n"
              "\n"
              "\n"
              "// objects\n"
              "\n"
              "object ball  (10,10,10) 1\n"
              "      1 path         swoop  (23.000000, 0.000000, 0.000000) easeto 50 easefrom 100\n"
              "      1 color        (0.900000, 0.120000, 0.080000) easeto 90 easefrom 90\n"
              "     24 color        (0.100000, 0.350000, 0.950000) easeto 100 easefrom 90\n"
              "end\n"
              "\n"
              "object camera  (2,5,2) 1 linkto ball nnnnnnnnnny\n"
              "      1 location     (-40.000000, -300.000000, 90.000000) easeto 90 easefrom 90\n"
              "      1 scale        (1.000000, 1.000000, 1.000000) easeto 90 easefrom 90\n"
              "     24 location     (80.000000, -260.000000, 60.000000) easeto 100 easefrom 90\n"
              "end\n"
              "\n"
              "object moon  (10,10,10) 1 linkto ball yyynnnnnnnn\n"
              "      1 location     (30.000000, 0.000000, 20.000000) easeto 90 easefrom 90\n"
              "     24 location     (-30.000000, 10.000000, 25.000000) easeto 90 easefrom 90\n"
              "end\n"
              "\n");
}

TEST_F(BuildDemoTest, GeneratorFollowsTheBuiltMotion)
{
    ASSERT_EQ(editor.status, 0) << editor.out << editor.err;
    ASSERT_FALSE(built.empty());
    name_template();
    std::string first = frame_scene(1), middle = frame_scene(12), last = frame_scene(24);

    // The ball rides the path from its first point to its last.
    vec3 b1 = declared(first, "ball_at"), b12 = declared(middle, "ball_at"),
         b24 = declared(last, "ball_at");
    expect_near(b1, {-150, 0, 20}, "ball at frame 1");
    expect_near(b24, {150, 90, 20}, "ball at frame 24");
    EXPECT_GT(b12.x, -150);
    EXPECT_LT(b12.x, 150);
    EXPECT_GT(b12.z, 20) << "the middle of the swoop lies above its ends";

    // The moon follows through its translate link: its own position plus
    // that position moved by the ball's matrix, so ball + 2 x own.
    expect_near(declared(first, "moon_at"), {b1.x + 60, b1.y, b1.z + 40}, "moon at frame 1");
    expect_near(declared(last, "moon_at"), {b24.x - 60, b24.y + 20, b24.z + 50},
                "moon at frame 24");
    vec3 m12 = declared(middle, "moon_at");
    EXPECT_GT(m12.x, b12.x - 61);
    EXPECT_LT(m12.x, b12.x + 61);

    // The colour key at two frames, the camera's location keys.
    expect_near(declared(first, "ball_rgb"), {0.9, 0.12, 0.08}, "colour at frame 1");
    expect_near(declared(last, "ball_rgb"), {0.1, 0.35, 0.95}, "colour at frame 24");
    vec3 c12 = declared(middle, "ball_rgb");
    EXPECT_LT(c12.x, 0.9);
    EXPECT_GT(c12.x, 0.1);
    expect_near(declared(first, "camera_at"), {-40, -300, 90}, "camera at frame 1");
    expect_near(declared(last, "camera_at"), {80, -260, 60}, "camera at frame 24");
}

TEST_F(BuildDemoTest, PovRayRendersABuiltFrame)
{
    std::string povray = find_povray();
    if (povray.empty()) GTEST_SKIP() << "povray is not installed";
    ASSERT_EQ(editor.status, 0) << editor.out << editor.err;
    ASSERT_FALSE(built.empty());
    name_template();
    frame_scene(12);
    ProgramRun r =
        run_program({povray, "+Itmp_rndr.pov", "+Oframe12.png", "+W80", "+H60", "-D", "+FN"}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(is_png(dir + "/frame12.png")) << r.err;
}
