// The real programs handing over to each other (VELTO_HANDOVER=1), headless
// from replay files on a scratch copy of the example with its shipped
// configuration: Help
// without a display, renders and tools that end with the editor coming
// back, and the failures it shows then.
// The replay of one editor process never passes to the next one; only
// VELTO_REPLAY_NEXT gives the restarted editor a replay of its own, once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/screen_png.h"

namespace {

std::string read_text(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int count_of(const std::string &text, const std::string &what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// Red pixels (palette colour 4) on the message line of a 640x480 snapshot;
// -1 when the snapshot cannot be read.
int red_on_message_line(const std::string &path)
{
    std::vector<unsigned char> px = read_rgb(path);
    if (px.size() != 640 * 480 * 3) return -1;
    int n = 0;
    for (int y = 463; y <= 477; y++)
        for (int x = 2; x <= 519; x++) {
            const unsigned char *p = &px[(y * 640 + x) * 3];
            n += p[0] == 0xAA && p[1] == 0 && p[2] == 0;
        }
    return n;
}

// Render > Preview 1 > Ok on frame 1 (the render dialog's Ok).
const char *render_ok = "wait 100\nmove 460 294\nclick 460 294\nwait 100\nmove 460 318\nwait 50\n"
                        "click 460 318\nwait 100\nclick 138 243\nwait 100\n";

class HandOver : public ::testing::Test {
protected:
    std::string dir;
    std::string out;
    int status = -1;

    void SetUp() override
    {
        char tmpl[] = "/tmp/velto_handover_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The example's own files only: a render or run-example.sh may have
        // left images, a render copy and a velto.cfg beside them.
        std::string ex = "'" VELTO_EXAMPLE_DIR "'/";
        std::string cp = "cp " + ex + "*.zef " + ex + "*.pov " + ex + "*.syn " + ex + "*.inc '" +
                         dir + "/' && cp '" VELTO_DEMO_CFG "' '" + dir + "/velto.cfg'";
        ASSERT_EQ(system(cp.c_str()), 0);
    }
    void TearDown() override
    {
        if (!getenv("VELTO_KEEP")) {
            std::string rm = "rm -rf '" + dir + "'";
            EXPECT_EQ(system(rm.c_str()), 0);
        }
    }
    void write(const std::string &name, const std::string &text)
    {
        std::ofstream(dir + "/" + name) << text;
    }
    bool exists(const std::string &name) { return access((dir + "/" + name).c_str(), F_OK) == 0; }
    // Runs velto on `project` with the replay run.replay and the extra
    // environment settings env, without a display, for at most two
    // minutes (status 124 when that ran out: the hand-overs did not end).
    void run(const std::string &env, const std::string &project = "demo.zef")
    {
        std::string cmd = "cd '" + dir +
                          "' && env -u DISPLAY -u WAYLAND_DISPLAY -u VELTO_RECORD "
                          "-u VELTO_REPLAY_NEXT VELTO_REPLAY=run.replay VELTO_HANDOVER=1 "
                          "timeout 120 env " +
                          env + " '" VELTO_BIN "' '" + project + "' </dev/null >out.txt 2>err.txt";
        int rc = system(cmd.c_str());
        status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        out = read_text(dir + "/out.txt");
    }
};

TEST_F(HandOver, HelpFromAReplayWithoutDisplayStaysInTheEditor)
{
    write("run.replay", "wait 100\nkey h\nwait 100\nsnapshot help.png\n");
    run("");
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(count_of(out, "Executing"), 0) << out;
    EXPECT_GT(red_on_message_line(dir + "/help.png"), 0);
}

TEST_F(HandOver, RenderFromAReplayEndsWithTheRestartedEditor)
{
    // Without VELTO_REPLAY_NEXT the restarted editor has no replay and no
    // display: it cannot open its screen and ends; the frame was rendered
    // once.
    write("run.replay", render_ok);
    run("");
    EXPECT_EQ(status, 1) << out;
    EXPECT_EQ(count_of(out, "zef3 $render.zef 1\""), 1) << out;
    EXPECT_NE(out.find("Graphics System Error"), std::string::npos) << out;
    EXPECT_TRUE(exists("frame0001.png"));
}

TEST_F(HandOver, ReplayNextGoesOnInTheRestartedEditorOnce)
{
    // The restarted editor runs back.replay, which renders again; the
    // editor after that second render has no replay left.
    write("run.replay", render_ok);
    write("back.replay", std::string("wait 100\nsnapshot back.png\n") + render_ok);
    run("VELTO_REPLAY_NEXT=back.replay");
    EXPECT_EQ(status, 1) << out;
    EXPECT_EQ(count_of(out, "zef3 $render.zef 1\""), 2) << out;
    EXPECT_TRUE(exists("back.png"));
    EXPECT_EQ(red_on_message_line(dir + "/back.png"), 0);
}

TEST_F(HandOver, BuildAfterARenderJoinsOnlyItsFrames)
{
    // Frame 1 is rendered at Preview 1's 160x120; the restarted editor
    // chooses Render > Build, which joins that frame alone, not the frame
    // left from a render at another size.
    std::string leftover = "cd '" + dir +
                           "' && ffmpeg -v error -f lavfi -i color=c=red:s=64x48 "
                           "-frames:v 1 frame0002.png";
    if (system("command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null") != 0 ||
        system(leftover.c_str()) != 0)
        GTEST_SKIP() << "no ffmpeg";
    write("run.replay", render_ok);
    write("back.replay", "wait 100\nmove 460 294\nclick 460 294\nwait 100\nmove 460 354\n"
                         "wait 50\nclick 460 354\nwait 100\n");
    run("VELTO_REPLAY_NEXT=back.replay");
    EXPECT_NE(out.find("Executing velto-build"), std::string::npos) << out;
    EXPECT_NE(out.find("velto-build: joined 1 frame (frame0001.png to frame0001.png; last render: "
                       "frames 1 to 1, 160x120) into DEMO.mp4"),
              std::string::npos)
        << out;
    std::string probe = "cd '" + dir +
                        "' && ffprobe -v error -count_frames -select_streams v:0 "
                        "-show_entries stream=nb_read_frames,width,height -of csv=p=0 DEMO.mp4 "
                        "> probe.txt";
    ASSERT_EQ(system(probe.c_str()), 0);
    EXPECT_EQ(read_text(dir + "/probe.txt"), "160,120,1\n");
}

TEST_F(HandOver, ProjectNameWithABlankReachesTheBuilderAsOneName)
{
    // "my proj.zef": the shipped builder command "velto-build %T% %A%"
    // names the video %P%.mp4, "MY PROJ.mp4", which the builder gets as
    // one argument.
    if (system("command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null") != 0)
        GTEST_SKIP() << "no ffmpeg";
    std::string mv = "mv '" + dir + "/demo.zef' '" + dir + "/my proj.zef'";
    ASSERT_EQ(system(mv.c_str()), 0);
    write("run.replay", render_ok);
    write("back.replay", "wait 100\nmove 460 294\nclick 460 294\nwait 100\nmove 460 354\n"
                         "wait 50\nclick 460 354\nwait 100\n");
    run("VELTO_REPLAY_NEXT=back.replay", "my proj.zef");
    EXPECT_NE(out.find("velto-build: joined 1 frame (frame0001.png to frame0001.png; last render: "
                       "frames 1 to 1, 160x120) into MY PROJ.mp4"),
              std::string::npos)
        << out;
    EXPECT_TRUE(exists("MY PROJ.mp4")) << out;
}

TEST_F(HandOver, ToolThatCannotStartIsShownInRedByTheRestartedEditor)
{
    // View current frame with a PATH on which the configured image viewer
    // is not found: vtswap leaves the reason in $velto.msg, the editor it
    // brings back shows it in red and removes it.
    write("frame0001.png", "an image");
    std::string tools = "mkdir '" + dir + "/tools'";
    ASSERT_EQ(system(tools.c_str()), 0);
    write("run.replay", "wait 100\nmove 460 294\nclick 460 294\nwait 100\nmove 460 294\n"
                        "wait 50\nclick 460 294\nwait 100\n");
    write("back.replay", "wait 100\nsnapshot back.png\n");
    run("VELTO_REPLAY_NEXT=back.replay PATH='" + dir + "/tools'");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("Executing "), std::string::npos) << out;
    EXPECT_GT(red_on_message_line(dir + "/back.png"), 0);
    EXPECT_FALSE(exists("$velto.msg"));
}

TEST_F(HandOver, FailedRenderIsShownInRedByTheRestartedEditor)
{
    // The raytracer fails (a stand-in first on PATH that ends with status
    // 1): zefd stops the range at frame 1, keeps its output in zefd.log and
    // the reason in $velto.msg; the editor it brings back shows the reason
    // in red and removes the file.
    std::string tools = "mkdir '" + dir + "/tools' && printf '#!/bin/sh\\nexit 1\\n' > '" + dir +
                        "/tools/povray' && chmod +x '" + dir + "/tools/povray'";
    ASSERT_EQ(system(tools.c_str()), 0);
    write("run.replay", render_ok);
    write("back.replay", "wait 100\nsnapshot back.png\n");
    const char *path = getenv("PATH");
    run("VELTO_REPLAY_NEXT=back.replay PATH='" + dir + "/tools:" + (path ? path : "/usr/bin:/bin") +
        "'");
    EXPECT_EQ(status, 0) << out;
    EXPECT_GT(red_on_message_line(dir + "/back.png"), 0) << out;
    EXPECT_FALSE(exists("$velto.msg"));
    EXPECT_NE(read_text(dir + "/zefd.log").find("execute error: exit status 1"), std::string::npos)
        << read_text(dir + "/zefd.log");
}

} // namespace
