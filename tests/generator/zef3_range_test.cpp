// zef3 --range: every frame of a range from one reading of the animation,
// each frame's files byte for byte those of a run of that frame alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace fs = std::filesystem;

static const char SYNTAX[] = "location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\n";

static std::string frame4(long long f)
{
    char s[32];
    std::snprintf(s, sizeof s, "%04lld", f);
    return s;
}

// What a run prints up to and including its run summary.
static size_t heading_end(const std::string &out)
{
    size_t at = out.find("Raytracer    : ");
    return at == std::string::npos ? 0 : out.find('\n', at) + 1;
}

class Zef3Range : public ::testing::Test {
protected:
    std::string dir, single;
    void SetUp() override
    {
        dir = make_dir();
        single = make_dir();
    }
    void TearDown() override
    {
        remove_dir(dir);
        remove_dir(single);
    }
    // The same project files in both directories.
    void project(const std::string &anim, const std::string &tmpl, const char *syntax = SYNTAX)
    {
        for (const std::string &d : {dir, single}) {
            write_file(d + "/velto.syn", syntax);
            write_file(d + "/walk.zef", anim);
            write_file(d + "/scene.pov", tmpl);
        }
    }
    void demo()
    {
        for (const std::string &d : {dir, single}) {
            fs::copy_file(std::string(DEMO_DIR) + "/velto.syn", d + "/velto.syn");
            fs::copy_file(std::string(DEMO_DIR) + "/demo.zef", d + "/walk.zef");
            fs::copy_file(std::string(DEMO_DIR) + "/demo.pov", d + "/demo.pov");
        }
    }
    ProgramRun range(long long first, long long last, long long step)
    {
        return run_program({ZEF3_PATH, "--range", "walk.zef", std::to_string(first),
                            std::to_string(last), std::to_string(step)},
                           dir);
    }
    // Runs each frame alone and compares its files and its output with
    // those of the range run.
    void expect_frames_as_alone(const ProgramRun &r, const std::vector<long long> &frames,
                                const std::string &ext)
    {
        std::string expected_out;
        for (long long f : frames) {
            SCOPED_TRACE("frame " + std::to_string(f));
            ProgramRun alone = run_program({ZEF3_PATH, "walk.zef", std::to_string(f)}, single);
            ASSERT_EQ(alone.status, 0) << alone.out;
            if (expected_out.empty()) expected_out = alone.out.substr(0, heading_end(alone.out));
            expected_out += alone.out.substr(heading_end(alone.out));
            EXPECT_EQ(read_file_text(dir + "/tmp_rndr" + frame4(f) + ext),
                      read_file_text(single + "/tmp_rndr" + ext));
            EXPECT_EQ(read_file_text(dir + "/$TMP_BAT" + frame4(f) + ".BAT"),
                      read_file_text(single + "/$TMP_BAT.BAT"));
        }
        EXPECT_EQ(r.out, expected_out);
    }
    void clear_outputs()
    {
        for (const auto &e : fs::directory_iterator(dir)) {
            std::string name = e.path().filename().string();
            if (name.rfind("tmp_rndr", 0) == 0 || name.rfind("$TMP_BAT", 0) == 0)
                fs::remove(e.path());
        }
    }
    int count_files(const char *prefix)
    {
        int n = 0;
        for (const auto &e : fs::directory_iterator(dir))
            n += e.path().filename().string().rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(Zef3Range, TheShippedExampleFrameByFrame)
{
    demo();
    struct Case {
        long long first, last, step;
        std::vector<long long> frames;
    } cases[] = {
        {1, 30, 7, {1, 8, 15, 22, 29}},
        {12, 12, 1, {12}},
        {-3, 3, 1, {1, 2, 3}},         // frames below 1 are frame 1, as for one frame
        {28, 31, 0, {28, 29, 30, 31}}, // a step below 1 is 1
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        ProgramRun r = range(c.first, c.last, c.step);
        EXPECT_EQ(r.status, 0) << r.out;
        expect_frames_as_alone(r, c.frames, ".pov");
        EXPECT_EQ(count_files("tmp_rndr"), (int)c.frames.size());
        EXPECT_EQ(count_files("$TMP_BAT"), (int)c.frames.size());
        clear_outputs();
    }
}

TEST_F(Zef3Range, MarkersMacrosAndTemplateWithoutExtension)
{
    project("start 1\nstop 20\nwidth 64\nheight 48\ninput scene\noutput out\n"
            "command render +i tmp_rndr +o %N%%F%.tga\n"
            "object ball (10,10,10)\n1 location (1,2,3)\n9 location (9,8,7) easeto 50\n"
            "1 rotate (0,0.5,1)\n1 radius 0.25\n9 radius (2)\nend\n"
            "object moon (1,1,1) linkto ball\n1 location (0,5,0)\nend\n",
            "");
    for (const std::string &d : {dir, single})
        write_file(d + "/scene", "<%ball location%> %ball rotate% %ball radius% %f% %w% %h%\n"
                                 "<%moon location%> // moon\n");
    ProgramRun r = range(1, 10, 2);
    EXPECT_EQ(r.status, 0) << r.out;
    expect_frames_as_alone(r, {1, 3, 5, 7, 9}, "");
}

TEST_F(Zef3Range, MarkersBeforeAndAfterTheLastKeysOfLinkedObjects)
{
    // A path window that ends at frame 11, keys up to frame 14, a child
    // of the moving object and two objects linked to each other: every
    // frame of the range is that frame alone, also once nothing moves.
    project("input scene.pov\ncommand r %f%\npath p\n(0,0,0)\n(4,2,0)\n(8,0,1)\nend\n"
            "object ball (1,1,1)\n1 location (1,2,3)\n14 location (9,8,7) easeto 50\n"
            "1 rotate (0,0.5,1)\n9 rotate (1,0,0)\n3 path p (8, 0.5, 0) easefrom 20\n"
            "1 radius 0.25\n12 radius (2)\nend\n"
            "object moon (1,1,1) linkto ball yyyyyyyyyyy\n2 location (0,5,0)\nend\n"
            "object a (1,1,1) linkto b\n4 location (1,1,1)\nend\n"
            "object b (1,1,1) linkto a\n1 scale (2,2,2)\n10 scale (1,3,1)\nend\n",
            "<%ball location%> %ball rotate% %ball radius% %f%\n"
            "<%moon location%> %moon rotate% %ball location% %moon location%\n"
            "%a location% %b location% %a scale% %b scale%\n");
    ProgramRun r = range(1, 20, 1);
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<long long> frames;
    for (long long f = 1; f <= 20; f++) frames.push_back(f);
    expect_frames_as_alone(r, frames, ".pov");
}

TEST_F(Zef3Range, AnErrorAtAFrameStopsThere)
{
    // A template line that outgrows its buffer once the frame number has
    // five digits.
    std::string long_line = "%f%" + std::string(251, 'x') + "\n";
    struct Case {
        const char *what;
        std::string anim, tmpl;
        long long first, failing;
        int status;
        const char *message;
    } cases[] = {
        {"line too long", "input scene.pov\ncommand r %f%\n", long_line, 9997, 10000, 0,
         "  ERROR: \"Line 1 longer than 255 characters at frame 10000\" in scene.pov\n\n"},
        // The same once a marker's text takes its place.
        {"line too long at a marker",
         "input scene.pov\ncommand r %f%\nobject b (1,1,1)\n1 location (1,2,3)\nend\n",
         "%f%" + std::string(223, 'x') + "%b location%\n", 9998, 10000, 0,
         "  ERROR: \"Line 1 longer than 255 characters at frame 10000\" in scene.pov\n\n"},
        // Lines are counted as the template has them, a line read in
        // pieces (mesh data) as one.
        {"line too long after a line read in pieces", "input scene.pov\ncommand r %f%\n",
         std::string(600, '1') + "\n" + long_line, 9999, 10000, 0,
         "  ERROR: \"Line 2 longer than 255 characters at frame 10000\" in scene.pov\n\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        project(c.anim, c.tmpl);
        // Files of the failing frame left by an earlier run do not stay.
        write_file(dir + "/tmp_rndr" + frame4(c.failing) + ".pov", "old\n");
        write_file(dir + "/$TMP_BAT" + frame4(c.failing) + ".BAT", "old\n");
        ProgramRun r = range(c.first, c.failing + 2, 1);
        EXPECT_EQ(r.status, c.status) << r.out;
        std::vector<long long> before;
        for (long long f = c.first; f < c.failing; f++) before.push_back(f);
        std::string out = r.out;
        ASSERT_GE(out.size(), std::string(c.message).size());
        EXPECT_EQ(out.substr(out.size() - std::string(c.message).size()), c.message) << out;
        r.out = out.substr(0, out.size() - std::string(c.message).size());
        expect_frames_as_alone(r, before, ".pov");
        EXPECT_EQ(count_files("tmp_rndr"), (int)before.size());
        EXPECT_EQ(count_files("$TMP_BAT"), (int)before.size());
        clear_outputs();
    }

    // A path of 10 points that an object enters at frame 5 is no error:
    // the generator evaluates every path the editor can make.
    std::string path = "path p\n";
    for (int i = 0; i < 10; i++) path += "(" + std::to_string(i) + ",0,0)\n";
    project("input scene.pov\ncommand r %f%\n" + path +
                "end\nobject mover (1,1,1)\n1 location (0,0,0)\n5 path p (10,0,0)\nend\n",
            "a <%mover location%>\n");
    ProgramRun r = range(2, 7, 1);
    EXPECT_EQ(r.status, 0) << r.out;
    expect_frames_as_alone(r, {2, 3, 4, 5, 6, 7}, ".pov");
}

TEST_F(Zef3Range, UsageAndAnimationThatDoesNotLoad)
{
    project("object b (1,1,1)\n5a location (1,1,1)\nend\n", "x\n");
    ProgramRun r = run_program({ZEF3_PATH, "--range", "walk.zef", "1", "3"}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Usage: zef3 --range tickfile first last step\n");

    r = range(1, 3, 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("ERROR: Expected frame number at line 2\n"), std::string::npos) << r.out;
    EXPECT_EQ(count_files("tmp_rndr"), 0);
    EXPECT_EQ(count_files("$TMP_BAT"), 0);
}
