// The velto program itself: the start-up failure paths with their messages
// and exit codes, and a scripted run on the replay screen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

static std::string source_dir() { return VELTO_EDITOR_TEST_DIR; }

struct run_result {
    int status;
    std::string out;
};

// Runs velto in a scratch directory (files copied from data/) with the
// given environment settings and arguments; standard output is captured.
static run_result run_velto(const std::string &env, const std::string &args,
                            bool with_syntax, const std::string &replay)
{
    char tmpl[] = "/tmp/velto_prog_XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string setup = "cp '" + source_dir() + "/data/scene.zef' '" + dir + "/'";
    if (with_syntax)
        setup += " && cp '" + source_dir() + "/data/velto.syn' '" + dir + "/'";
    EXPECT_EQ(system(setup.c_str()), 0);
    {
        std::ofstream r(dir + "/run.replay");
        r << replay;
    }
    std::string cmd = "cd '" + dir + "' && env -u DISPLAY " + env +
                      " '" VELTO_BIN "' " + args + " > out.txt 2> err.txt";
    int rc = system(cmd.c_str());
    run_result res;
    res.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream in(dir + "/out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    res.out = ss.str();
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
    // The alert about the syntax file is answered by the end of the input;
    // the main loop never runs, so the "f" is never read.
    run_result r = run_velto("VELTO_REPLAY=run.replay", "", false,
                             "wait 100\nsnapshot shot.png\nkey Esc\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST(VeltoProgram, ScriptedRunOpensTheFileStepsAndQuits)
{
    run_result r = run_velto("VELTO_REPLAY=run.replay", "scene", true,
                             "wait 50\nkey t\nkey q\nwait 20\nkey CtrlEnter\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}
