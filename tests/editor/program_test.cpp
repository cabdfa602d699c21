// The velto program itself: the start-up failure paths with their messages
// and exit codes, and a scripted run on the replay screen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/screen_png.h"

static std::string source_dir() { return VELTO_EDITOR_TEST_DIR; }

struct run_result {
    int status;
    std::string out;
    std::vector<std::vector<unsigned char>> shots; // shot1.png, shot2.png, ... as RGB
};

// 1 when the rectangle (x0, y0)-(x1, y1) differs between two screens.
static int region_differs(const std::vector<unsigned char> &a, const std::vector<unsigned char> &b,
                          int x0, int y0, int x1, int y1)
{
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (memcmp(&a[(y * 640 + x) * 3], &b[(y * 640 + x) * 3], 3) != 0) return 1;
    return 0;
}

// Runs velto in a scratch directory (files copied from data/) with the
// given environment settings and arguments; standard output is captured.
static run_result run_velto(const std::string &env, const std::string &args, bool with_syntax,
                            const std::string &replay)
{
    char tmpl[] = "/tmp/velto_prog_XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string setup = "cp '" + source_dir() + "/data/scene.zef' '" + dir + "/'";
    if (with_syntax) setup += " && cp '" + source_dir() + "/data/velto.syn' '" + dir + "/'";
    EXPECT_EQ(system(setup.c_str()), 0);
    {
        std::ofstream r(dir + "/run.replay");
        r << replay;
    }
    std::string cmd = "cd '" + dir + "' && env -u DISPLAY " + env + " '" VELTO_BIN "' " + args +
                      " > out.txt 2> err.txt";
    int rc = system(cmd.c_str());
    run_result res;
    res.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream in(dir + "/out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    res.out = ss.str();
    for (int i = 1; i <= 4; i++) {
        std::vector<unsigned char> px = read_rgb(dir + "/shot" + std::to_string(i) + ".png");
        if (px.size() != 640 * 480 * 3) break;
        res.shots.push_back(px);
    }
    std::string rm = "rm -rf '" + dir + "'";
    EXPECT_EQ(system(rm.c_str()), 0);
    return res;
}

TEST(VeltoProgram, NoMouseEndsWithItsMessageAndCode2)
{
    run_result r = run_velto("VELTO_NO_MOUSE=1 VELTO_REPLAY=run.replay", "", true, "wait 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "No mouse driver loaded!\nProgram Terminated.");
}

TEST(VeltoProgram, NoScreenEndsWithGraphicsErrorAndCode1)
{
    run_result r = run_velto("SDL_VIDEODRIVER=x11", "", true, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.rfind(" Graphics System Error: ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.back(), '\n');
}

TEST(VeltoProgram, MissingSyntaxFileSkipsTheLoopAndEndsWith0)
{
    // The alert about the syntax file is shown and answered; the main loop
    // never runs, and the editor ends normally.
    run_result r =
        run_velto("VELTO_REPLAY=run.replay", "", false, "wait 100\nsnapshot shot1.png\nkey Esc\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    // The alert box covers the middle of the (otherwise black) 3D view.
    ASSERT_EQ(r.shots.size(), 1u);
    int lit = 0;
    for (int y = 215; y <= 265; y++)
        for (int x = 250; x <= 390; x++) lit += r.shots[0][(y * 640 + x) * 3] != 0;
    EXPECT_GT(lit, 2000);
}

TEST(VeltoProgram, ScriptedRunOpensTheFileStepsAndQuits)
{
    // Click "Next" (Key window, row 5, column 1), then quit with "q" and Yes.
    run_result r = run_velto("VELTO_REPLAY=run.replay", "scene", true,
                             "wait 50\nsnapshot shot1.png\nclick 107 427\nwait 100\n"
                             "snapshot shot2.png\nkey q\nwait 20\nsnapshot shot3.png\n"
                             "key CtrlEnter\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    ASSERT_EQ(r.shots.size(), 3u);
    // The frame number in the view's bottom-left corner changed.
    EXPECT_TRUE(region_differs(r.shots[0], r.shots[1], 64, 292, 124, 304));
    // The question box came up over the middle of the screen.
    EXPECT_TRUE(region_differs(r.shots[1], r.shots[2], 250, 200, 390, 260));
}
