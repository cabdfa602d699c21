// The shipped example: zef3 writes a scene file that real POV-Ray parses
// and renders, and the batch line of the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "run_program.h"

static std::string find_povray()
{
    for (const char *d : {"/usr/bin/povray", "/usr/local/bin/povray"})
        if (file_exists(d))
            return d;
    return "";
}

TEST(ExampleTest, DemoFramesRenderWithPovray)
{
    std::string povray = find_povray();
    if (povray.empty())
        GTEST_SKIP() << "povray is not installed";
    std::string dir = make_dir();
    for (const char *f : {"velto.syn", "velto.inc", "demo.zef", "demo.pov"})
        std::filesystem::copy_file(std::string(DEMO_DIR) + "/" + f, dir + "/" + f);
    for (const char *frame : {"1", "30"}) {
        SCOPED_TRACE(frame);
        ProgramRun r = run_program({ZEF3_PATH, "demo.zef", frame}, dir);
        ASSERT_EQ(r.status, 0);
        std::string padded = std::string(4 - std::strlen(frame), '0') + frame;
        std::string command = "povray +itmp_rndr.pov +odemo" + padded + ".png +w320 +h240 +a0.3 +fn -d";
        EXPECT_NE(r.out.find("frame " + std::string(frame) + "\n" + command + "\n"), std::string::npos)
            << r.out;
        EXPECT_EQ(read_file_text(dir + "/$TMP_BAT.BAT"), command + "\n");
        EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
        // Rendered small, the scene must parse and trace without errors.
        ProgramRun p = run_program({povray, "+Itmp_rndr.pov", "+Otiny.png", "+W32", "+H24", "-D", "+FN"}, dir);
        EXPECT_EQ(p.status, 0) << p.err;
        EXPECT_EQ(p.err.find("Parse Error"), std::string::npos) << p.err;
        EXPECT_TRUE(file_exists(dir + "/tiny.png"));
        std::remove((dir + "/tiny.png").c_str());
    }
    remove_dir(dir);
}
