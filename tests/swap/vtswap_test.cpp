// vtswap as a program: runs the named tool with its arguments, reports a
// short run, and hands back to the editor, with stand-ins for the tool and
// the editor in the test's own directory.
#include "../dos/scratch_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// One test's sandbox: a copy of the real program in bin, and the output and exit status of the
// last run. dir is the first member, so the scratch directory exists before the constructor body
// makes bin by a relative path.
class vtswap_dir {
public:
    scratch_dir dir;
    std::string out, err;
    int status = -1;

    vtswap_dir()
    {
        mkdir("bin", 0755);
        std::string cp = std::string("cp '") + VTSWAP_PATH + "' bin/vtswap";
        if (system(cp.c_str()) != 0) abort();
    }

    void run(const std::vector<std::string> &args)
    {
        std::string cmd = "PATH='" + dir.at("bin") + ":/usr/bin:/bin' ./bin/vtswap";
        for (auto &a : args) cmd += " '" + a + "'";
        // With no input to read, a wait for a key ends at once instead of hanging the test.
        cmd += " > out.txt 2> err.txt < /dev/null";
        int s = system(cmd.c_str());
        status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
        out = read_file("out.txt");
        err = read_file("err.txt");
    }
};

const char *short_time =
    "\nVTSWAP.EXE: short swap time -- possible run error\n    Press any key to continue.";

// The first argument is the project and the second the tool; only what follows reaches the tool.
// viewer.log has one line per argument, which shows that "two words" arrives unsplit.
TEST(Vtswap, RunsTheToolWithItsArgumentsThenTheEditor)
{
    vtswap_dir v;
    write_script("viewer", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > viewer.log");
    write_script("velto", "echo \"$*\" > velto.log");
    v.run({"project.zef", "viewer.exe", "frame1.tga", "two words"});
    EXPECT_EQ(read_file("viewer.log"), "frame1.tga\ntwo words\n");
    // It ended at once, but with status 0: no short-run report, no wait for
    // a key (there was "Press any key" after every quick good Build).
    EXPECT_EQ(v.out, "Executing viewer.exe\n");
    EXPECT_EQ(v.err, "");
    EXPECT_EQ(read_file("velto.log"), "/s\n");
}

// A tool that cannot start counts as a short run too, and the editor is still started with /s.
TEST(Vtswap, MissingToolIsReportedWithTheSystemErrorAndStillHandsBack)
{
    vtswap_dir v;
    write_script("velto", "echo \"$*\" > velto.log");
    v.run({"project.zef", "nosuch.exe", "a"});
    EXPECT_EQ(v.out, std::string("Executing nosuch.exe\n") + short_time);
    EXPECT_EQ(v.err, "nosuch.exe: No such file or directory\n");
    EXPECT_EQ(read_file("velto.log"), "/s\n");
}

// velto copies the message when it starts, so seen.txt holds what the editor would find at that
// moment. With no file, cat fails but the redirection still creates an empty seen.txt, which
// matches the "" rows. A tool killed by SIGTERM (15) is reported as 128 + 15 = 143, and a message
// the tool wrote itself is kept over the generic one.
TEST(Vtswap, FailedStartLeavesTheEditorAMessage)
{
    // The tool's script ("" for none), and the message file's text after the
    // run ("" for no file).  A message left before the run never survives it.
    struct row {
        const char *tool;
        const char *message;
    } rows[] = {
        {"", "Tool viewer.exe failed to start: No such file or directory\n"},
        {"exit 0", ""},
        {"exit 2", "Tool viewer.exe failed at once: exit status 2\n"},
        {"kill -TERM $$", "Tool viewer.exe failed at once: exit status 143\n"},
        {"echo 'Build: no frames' > '$velto.msg'; exit 1", "Build: no frames\n"},
    };
    for (const row &r : rows) {
        vtswap_dir v;
        write_script("velto", "cat '$velto.msg' > seen.txt 2>/dev/null; echo \"$*\" > velto.log");
        if (r.tool[0]) write_script("viewer", r.tool);
        write_file("$velto.msg", "Render stopped at frame 3: an old message\n");
        v.run({"project.zef", "viewer.exe", "frame1.tga"});
        EXPECT_EQ(read_file("velto.log"), "/s\n") << r.tool;
        EXPECT_EQ(read_file("seen.txt"), r.message) << r.tool;
        EXPECT_FALSE(file_exists("$velto.msg.tmp")) << r.tool;
    }
}

TEST(Vtswap, ToolFailingAtOnceIsReportedAsAShortRun)
{
    vtswap_dir v;
    write_script("builder", "exit 1");
    write_script("velto", "echo \"$*\" > velto.log");
    v.run({"project.zef", "builder"});
    EXPECT_EQ(v.out, std::string("Executing builder\n") + short_time);
    EXPECT_EQ(read_file("velto.log"), "/s\n");
}

// $velto.msg.tmp is already a symbolic link when the message comes to be written. With victim
// present its text must stay; with it absent, a write through the link would create it, which the
// existence check catches.
TEST(Vtswap, MessageIsNeverWrittenThroughAPlantedLink)
{
    for (bool target_exists : {true, false}) {
        SCOPED_TRACE(target_exists ? "link to a file" : "dangling link");
        vtswap_dir v;
        write_script("velto", "true");
        if (target_exists) write_file("victim", "precious\n");
        ASSERT_EQ(symlink("victim", "$velto.msg.tmp"), 0);
        v.run({"project.zef", "nosuch.exe"});
        EXPECT_EQ(read_file("$velto.msg"),
                  "Tool nosuch.exe failed to start: No such file or directory\n");
        EXPECT_EQ(file_exists("victim"), target_exists);
        if (target_exists) {
            EXPECT_EQ(read_file("victim"), "precious\n");
        }
    }
}

// The tool exits with 3, so this shows that even a failure is not called short once four seconds
// have passed.
TEST(Vtswap, ToolRunningFourSecondsOrMoreIsNotShort)
{
    vtswap_dir v;
    write_script("player", "sleep 4; exit 3");
    write_script("velto", "echo \"$*\" > velto.log");
    v.run({"project.zef", "player", "anim.fli"});
    EXPECT_EQ(v.out, "Executing player\n");
    EXPECT_EQ(read_file("velto.log"), "/s\n");
}

TEST(Vtswap, TooFewArgumentsOrNoEditor)
{
    {
        vtswap_dir v;
        write_script("velto", "echo \"$*\" > velto.log");
        v.run({"project.zef"});
        EXPECT_EQ(v.status, 1);
        EXPECT_EQ(v.out + v.err, "");
        EXPECT_FALSE(file_exists("velto.log"));
    }
    {
        // No velto script exists here, so the hand-back fails after the tool has run, yet the exit
        // status stays 0.
        vtswap_dir v;
        write_script("tool", "exit 0");
        v.run({"project.zef", "tool"});
        EXPECT_EQ(v.out, "Executing tool\nswap failed\n");
        EXPECT_EQ(v.status, 0);
    }
}

} // namespace
