// Scenes that zef3 writes and real POV-Ray parses and renders: the shipped
// example with the batch line of its frame, and a template on the
// standard include files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "run_program.h"

static std::string find_povray()
{
    for (const char *d : {"/usr/bin/povray", "/usr/local/bin/povray"})
        if (file_exists(d)) return d;
    return "";
}

TEST(ExampleTest, DemoFramesRenderWithPovray)
{
    std::string povray = find_povray();
    if (povray.empty()) GTEST_SKIP() << "povray is not installed";
    std::string dir = make_dir();
    for (const char *f : {"velto.syn", "velto.inc", "demo.zef", "demo.pov"})
        std::filesystem::copy_file(std::string(DEMO_DIR) + "/" + f, dir + "/" + f);
    for (const char *frame : {"1", "30"}) {
        SCOPED_TRACE(frame);
        ProgramRun r = run_program({ZEF3_PATH, "demo.zef", frame}, dir);
        ASSERT_EQ(r.status, 0);
        std::string padded = std::string(4 - std::strlen(frame), '0') + frame;
        std::string command =
            "povray +itmp_rndr.pov +odemo" + padded + ".png +w320 +h240 +a0.3 +fn -d";
        EXPECT_NE(r.out.find("frame " + std::string(frame) + "\n" + command + "\n"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(read_file_text(dir + "/$TMP_BAT.BAT"), command + "\n");
        EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
        // Rendered small, the scene must parse and trace without errors.
        ProgramRun p =
            run_program({povray, "+Itmp_rndr.pov", "+Otiny.png", "+W32", "+H24", "-D", "+FN"}, dir);
        EXPECT_EQ(p.status, 0) << p.err;
        EXPECT_EQ(p.err.find("Parse Error"), std::string::npos) << p.err;
        EXPECT_TRUE(file_exists(dir + "/tiny.png"));
        std::remove((dir + "/tiny.png").c_str());
    }
    remove_dir(dir);
}

// A template on colors.inc: with "case keep" its mixed-case identifiers and
// its string keep their case while markers in any case are filled, and
// POV-Ray renders the scene; without the setting the scene is lower-cased
// as always, and POV-Ray stops at the first identifier of colors.inc.
TEST(ExampleTest, CaseKeptTemplateRendersWithStandardIncludes)
{
    std::string povray = find_povray();
    if (povray.empty()) GTEST_SKIP() << "povray is not installed";
    std::string dir = make_dir();
    const std::string syntax = "location 0\nrotate 0\nscale 0\nglow 1\n";
    write_file(dir + "/scene.zef",
               "width 32\nheight 24\ninput Scene.pov\noutput tmp_rndr\ncommand povray +I%N%.pov\n"
               "object Ball (1,1,1)\n1 location (0.5, 0, 0)\n1 glow (0.75)\nend\n");
    write_file(
        dir + "/Scene.pov",
        "#include \"colors.inc\"\n"
        "#declare Ball_Glow = %BALL Glow%;\n"
        "camera { location <0, 0, -8> look_at 0 }\n"
        "light_source { <0, 5, -10> color White }\n"
        "sphere { <%Ball Location%>, 1 pigment { color LimeGreen * Ball_Glow + Gray60 } }\n"
        "text { ttf \"timrom.ttf\" \"Frame %F% of Velto\" 0.1, 0 pigment { MediumGoldenrod } }\n");
    write_file(dir + "/velto.syn", "case keep\n" + syntax);
    ProgramRun r = run_program({ZEF3_PATH, "scene.zef", "2"}, dir);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(read_file_text(dir + "/$TMP_BAT.BAT"), "povray +Itmp_rndr.pov\n") << r.out;
    std::string scene = read_file_text(dir + "/tmp_rndr.pov");
    for (const char *kept :
         {"#declare Ball_Glow = 0.750000;", "<0.500000, 0.000000, 0.000000>",
          "LimeGreen * Ball_Glow + Gray60", "\"Frame 2 of Velto\"", "MediumGoldenrod"})
        EXPECT_NE(scene.find(kept), std::string::npos) << kept << "\n" << scene;
    ProgramRun p =
        run_program({povray, "+Itmp_rndr.pov", "+Otiny.png", "+W32", "+H24", "-D", "+FN"}, dir);
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_TRUE(file_exists(dir + "/tiny.png"));
    std::remove((dir + "/tiny.png").c_str());

    write_file(dir + "/velto.syn", syntax);
    r = run_program({ZEF3_PATH, "scene.zef", "2"}, dir);
    scene = read_file_text(dir + "/tmp_rndr.pov");
    EXPECT_NE(scene.find("limegreen * ball_glow + gray60"), std::string::npos) << scene;
    p = run_program({povray, "+Itmp_rndr.pov", "+Otiny.png", "+W32", "+H24", "-D", "+FN"}, dir);
    EXPECT_NE(p.status, 0);
    EXPECT_NE(p.err.find("undeclared identifier 'white'"), std::string::npos) << p.err;
    EXPECT_FALSE(file_exists(dir + "/tiny.png"));
    remove_dir(dir);
}

// Template lines longer than the 254 characters read at a time, as mesh
// data and long comments from modellers are: a number list of 700
// characters, a comment of 600, each line followed by a marker line, with
// LF and CRLF ends.  The scene holds every line whole (the comment
// dropped, as any "//" comment is), one frame alone and in a range run,
// and POV-Ray renders it.
TEST(ExampleTest, LongTemplateLinesReachTheSceneWhole)
{
    std::string povray = find_povray();
    if (povray.empty()) GTEST_SKIP() << "povray is not installed";
    std::string dir = make_dir();
    std::string numbers = "#declare V = array[70] {";
    for (int i = 1; i < 70; i++) numbers += std::to_string(i) + ".123456, ";
    numbers += "70.5};";
    std::string comment = "// " + std::string(600, 'c') + " sphere { 0, 1 }";
    write_file(dir + "/velto.syn", "case keep\nlocation 0\nrotate 0\nscale 0\n");
    write_file(dir + "/scene.zef",
               "width 32\nheight 24\ninput scene.pov\noutput tmp_rndr\ncommand povray +I%N%.pov\n"
               "object ball (1,1,1)\n1 location (0, 0, 0)\n3 location (0.5, 0, 0)\nend\n");
    for (const char *end : {"\n", "\r\n"}) {
        std::string e = end;
        write_file(dir + "/scene.pov",
                   "camera { location <0, 0, -8> look_at 0 }" + e + numbers + e +
                       "light_source { <%ball location%> + <0, 5, -10> color rgb 1 }" + e +
                       "sphere { 0, V[69] / 70.5 pigment { color rgb 1 } } " + comment + e +
                       "sphere { <%ball location%>, 0.5 pigment { color rgb 1 } }" + e);
        ProgramRun r = run_program({ZEF3_PATH, "--range", "scene.zef", "1", "3", "2"}, dir);
        ProgramRun one = run_program({ZEF3_PATH, "scene.zef", "3"}, dir);
        ASSERT_EQ(one.status, 0) << one.out;
        std::string scene = read_file_text(dir + "/tmp_rndr.pov");
        EXPECT_EQ(scene, "camera { location <0, 0, -8> look_at 0 }\n" + numbers +
                             "\nlight_source { <0.500000, 0.000000, 0.000000> + <0, 5, -10> "
                             "color rgb 1 }\nsphere { 0, V[69] / 70.5 pigment { color rgb 1 } } \n"
                             "sphere { <0.500000, 0.000000, 0.000000>, 0.5 pigment { color rgb 1 "
                             "} }\n");
        EXPECT_EQ(read_file_text(dir + "/tmp_rndr0003.pov"), scene) << r.out;
        ProgramRun p =
            run_program({povray, "+Itmp_rndr.pov", "+Otiny.png", "+W32", "+H24", "-D", "+FN"}, dir);
        EXPECT_EQ(p.status, 0) << p.err;
        EXPECT_EQ(p.err.find("Parse Error"), std::string::npos) << p.err;
    }
    remove_dir(dir);
}
