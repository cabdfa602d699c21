// Real renders in chunks of POV-Ray's own animation loop: the very images
// of the frame by frame render, a failure inside a chunk, the resume of
// what it left, and the fall back to frame by frame.
#include "image_check.h"
#include "render_dir.h"
#include "test_daemons.h"

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

long long mtime_ns(const std::string &name)
{
    struct stat st;
    if (stat(name.c_str(), &st) != 0) return -1;
    return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

// The demo at 80x60, antialiased as shipped.
void small_demo()
{
    ASSERT_EQ(system("sed -i -e 's/^width .*/width 80/' -e 's/^height .*/height 60/' "
                     "-e 's/+w320 +h240/+w80 +h60/' '$RENDER.ZEF'"),
              0);
}

TEST(ChunkedRender, SameImagesAsFrameByFrame)
{
    struct {
        const char *first, *last, *step, *env;
    } cases[] = {
        {"1", "8", "1", "ZEFD_JOBS=3"}, // chunks of three frames
        {"2", "12", "5", ""},           // frames 2, 7, 12, as many runs as the machine bears
    };
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + ".." + c.last + " step " + c.step + " " + c.env);
        render_dir r(DEMO_DIR, "demo.zef");
        small_demo();
        ASSERT_NE(read_file("$RENDER.ZEF").find(" +a0.3 "), std::string::npos);
        r.env = "ZEFD_PER_FRAME=1";
        r.run(c.first, c.last, c.step);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(r.said("ZEFD: rendering frame by frame (--per-frame)\n")) << r.out;
        std::vector<int> frames;
        for (int f = atoi(c.first); f <= atoi(c.last); f += atoi(c.step)) {
            frames.push_back(f);
            ASSERT_EQ(rename(frame_name("demo", f).c_str(), frame_name("ref", f).c_str()), 0) << f;
        }
        r.env = c.env;
        r.run(c.first, c.last, c.step);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(r.said("ZEFD: chunked render: ")) << r.out;
        EXPECT_TRUE(r.said(" done (" + std::to_string(frames.size()) + " of " +
                           std::to_string(frames.size()) + ")"));
        for (int f : frames) {
            EXPECT_TRUE(same_pixels(frame_name("demo", f).c_str(), frame_name("ref", f).c_str()))
                << f;
            EXPECT_TRUE(r.said("ZEFD: frame " + std::to_string(f) + " done (")) << f;
        }
        EXPECT_FALSE(file_exists(frame_name("demo", frames.back() + 1).c_str()));
        EXPECT_EQ(stray_files(), std::vector<std::string>{});
        EXPECT_EQ(read_file("velto.log"), "/s\n");
    }
}

TEST(ChunkedRender, FailureInsideAChunkStopsThereAndTheResumeRendersTheRest)
{
    render_dir r(DEMO_DIR, "demo.zef");
    small_demo();
    std::string scene = read_file("demo.pov");
    write_file("demo.pov", (scene + "#if (frame_nr = 5) #error \"frame five\" #end\n").c_str());
    // Two chunks, frames 1 to 3 and 4 to 6: frame 5 fails inside the second.
    // The stand-in editor keeps the message the range hands back.
    write_script("velto", "cat '$velto.msg' > handed_back.txt; echo \"$*\" > velto.log");
    r.env = "ZEFD_JOBS=2";
    r.run("1", "6", "1");
    EXPECT_EQ(read_file("handed_back.txt"),
              "Render stopped at frame 5: execute error: exit status 1\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err; // the stand-in editor's status
    EXPECT_TRUE(r.said("ZEFD: chunked render: 6 frames in 2 runs")) << r.out;
    EXPECT_NE(r.err.find("frame five"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("execute error: exit status 1\n"), std::string::npos) << r.err;
    EXPECT_TRUE(
        r.said("ZEFD: frames 5 to 6 not rendered; start the range again at frame 5 to resume\n"))
        << r.out;
    for (int f = 1; f <= 4; ++f) EXPECT_TRUE(file_exists(frame_name("demo", f).c_str())) << f;
    EXPECT_FALSE(file_exists(frame_name("demo", 5).c_str()));
    EXPECT_FALSE(file_exists(frame_name("demo", 6).c_str()));
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
    long long kept[5];
    for (int f = 1; f <= 4; ++f) kept[f] = mtime_ns(frame_name("demo", f));

    // Mended, resumed: exactly frames 5 and 6 are rendered.
    write_file("demo.pov", scene.c_str());
    r.env = "ZEFD_JOBS=2 ZEFD_SKIP_DONE=1";
    r.run("1", "6", "1");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    for (int f = 1; f <= 4; ++f) {
        EXPECT_TRUE(r.said("ZEFD: frame " + std::to_string(f) + ": demo000" + std::to_string(f) +
                           ".png exists -- skipped\n"));
        EXPECT_EQ(mtime_ns(frame_name("demo", f)), kept[f]) << f;
    }
    EXPECT_TRUE(r.said("ZEFD: chunked render: 2 frames in ")) << r.out;
    EXPECT_TRUE(file_exists(frame_name("demo", 5).c_str()));
    EXPECT_TRUE(file_exists(frame_name("demo", 6).c_str()));
    EXPECT_TRUE(r.said(" done (6 of 6)"));
    EXPECT_FALSE(r.said("not rendered"));
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
}

// With -j, the frames a resume still renders may lie apart (the images of
// frames 2 and 5 are there): each stretch of them gets chunks of its own,
// and every one of them renders.
TEST(ChunkedRender, ResumeWithJobsRendersFramesThatLieApart)
{
    render_dir r(DEMO_DIR, "demo.zef");
    small_demo();
    r.env = "ZEFD_JOBS=2";
    r.run("1", "6", "1");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (int f : {1, 3, 4, 6}) ASSERT_EQ(unlink(frame_name("demo", f).c_str()), 0) << f;
    // The range would not end if a frame were left without a chunk.
    int s = system("timeout 60 env ZEFD_JOBS=2 ZEFD_SKIP_DONE=1 PATH=\"$PWD/bin:/usr/bin:/bin\" "
                   "./bin/zefd demo.zef zefd.exe '$RENDER.ZEF' 1 6 1 > out.txt 2>&1 < /dev/null");
    std::string out = read_file("out.txt");
    EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << s << out;
    EXPECT_NE(out.find(" done (6 of 6)"), std::string::npos) << out;
    for (int f = 1; f <= 6; ++f) EXPECT_EQ(image_complete(frame_name("demo", f).c_str()), 1) << f;
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
}

// POV-Ray that cannot write (the disk full, here its file size limit)
// fails while rendering and leaves its render state file beside the
// images it could not write: that file is no image of the frame.
TEST(ChunkedRender, RunThatFailsWhileRenderingLeavesNoImage)
{
    render_dir r(DEMO_DIR, "demo.zef");
    mkdir("full", 0755);
    write_script("full/povray",
                 "PATH=/usr/bin:/bin\ntrap '' XFSZ\nulimit -f 16\nexec povray \"$@\"");
    r.env = "ZEFD_JOBS=2";
    r.run("1", "4", "1", r.dir.at("full") + ":/usr/bin:/bin");
    EXPECT_TRUE(r.said("ZEFD: chunked render: 4 frames in 2 runs")) << r.out;
    EXPECT_TRUE(
        r.said("ZEFD: frames 1 to 4 not rendered; start the range again at frame 1 to resume\n"))
        << r.out;
    EXPECT_FALSE(r.said("moved")) << r.out;
    for (int f = 1; f <= 4; ++f) EXPECT_FALSE(file_exists(frame_name("demo", f).c_str())) << f;
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
}

// Lines that make each frame write a file of its own (#fopen), holding the
// frame number.
const char *const note_writer =
    "#fopen Note concat(\"note\", str(frame_nr, -4, 0), \".txt\") write\n"
    "#write (Note, \"frame \", str(frame_nr, 0, 0), \"\\n\")\n"
    "#fclose Note\n";

std::string note_name(int frame)
{
    char name[32];
    snprintf(name, sizeof name, "note%04d.txt", frame);
    return name;
}

// The files a scene writes itself reach the project as frame by frame:
// with "#fopen" in the template each chunk runs in a job directory of its
// own; from an include file no scan sees (in a subdirectory) they come
// from the shared directory after the range.  After a failure they come
// too (the frames before it were done), and the report says they may be
// incomplete.
TEST(ChunkedRender, FilesTheScenesWriteReachTheProject)
{
    struct {
        const char *name;
        bool in_template;
        int fail_at; // a frame whose scene stops with an error; 0 for none
        const char *said;
    } cases[] = {
        {"#fopen in the template", true, 0,
         "ZEFD: the scenes write files (#fopen): each run in a job directory of its own\n"},
        {"#fopen in lib/writer.inc", false, 0, "ZEFD: frames 1 to 6: moved note0001.txt, "},
        {"a failed run", true, 5,
         "ZEFD: frames 4 to 6: moved note0004.txt, note0005.txt into the project directory (a run "
         "of these frames failed: they may be incomplete)\n"},
        {"a failed run, lib/writer.inc", false, 5,
         "ZEFD: frames 1 to 6: moved note0001.txt, note0002.txt, note0003.txt, note0004.txt, "
         "note0005.txt into the project directory (a run of these frames failed: they may be "
         "incomplete)\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        render_dir r(DEMO_DIR, "demo.zef");
        small_demo();
        std::string scene = read_file("demo.pov");
        if (c.in_template) {
            scene += note_writer;
        } else {
            mkdir("lib", 0755);
            write_file("lib/writer.inc", note_writer);
            scene += "#include \"lib/writer.inc\"\n";
        }
        if (c.fail_at)
            scene += "#if (frame_nr = " + std::to_string(c.fail_at) + ") #error \"stop\" #end\n";
        write_file("demo.pov", scene.c_str());
        r.env = "ZEFD_JOBS=2"; // two chunks, frames 1 to 3 and 4 to 6
        r.run("1", "6", "1");
        EXPECT_TRUE(r.said("ZEFD: chunked render: 6 frames in 2 runs")) << r.out;
        EXPECT_TRUE(r.said(c.said)) << r.out;
        // The failing frame writes its file before its error.
        int written = c.fail_at ? c.fail_at : 6;
        for (int f = 1; f <= 6; ++f) {
            if (f <= written)
                EXPECT_EQ(read_file(note_name(f).c_str()), "frame " + std::to_string(f) + "\n")
                    << f;
            else
                EXPECT_FALSE(file_exists(note_name(f).c_str())) << f;
            EXPECT_EQ(file_exists(frame_name("demo", f).c_str()), f <= (c.fail_at ? 4 : 6)) << f;
        }
        EXPECT_EQ(stray_files(), std::vector<std::string>{});
    }
}

TEST(ChunkedRender, StopInTheMiddleLeavesOnlyWholeImagesAndTheResumeEndsTheRange)
{
    render_dir r(DEMO_DIR, "demo.zef");
    // Frames that take a moment each: six chunks of four frames.
    ASSERT_EQ(system("sed -i -e 's/+w320 +h240/+w400 +h300/' '$RENDER.ZEF'"), 0);
    fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int fd = open("stopped.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        std::string path = r.dir.at("bin") + ":/usr/bin:/bin";
        setenv("PATH", path.c_str(), 1);
        execl("./bin/zefd", "zefd", "-j", "6", "demo.zef", "zefd.exe", "$RENDER.ZEF", "1", "24",
              "1", (char *)nullptr);
        _exit(99);
    }
    // Stop once the first frame is done.
    for (int i = 0; i < 3000 && read_file("stopped.txt").find(" done (") == std::string::npos; ++i)
        usleep(10000);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string said = read_file("stopped.txt");
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << said;
    EXPECT_NE(said.find("ZEFD: stopped by signal 15; unfinished frames removed\n"),
              std::string::npos)
        << said;
    EXPECT_FALSE(file_exists("velto.log"));
    int kept = 0;
    for (int f = 1; f <= 24; ++f) {
        std::string name = frame_name("demo", f);
        if (!file_exists(name.c_str())) continue;
        ++kept;
        EXPECT_EQ(image_complete(name.c_str()), 1) << name;
        EXPECT_NE(said.find("ZEFD: frame " + std::to_string(f) + " done ("), std::string::npos)
            << f;
    }
    EXPECT_GE(kept, 1);
    EXPECT_LT(kept, 24) << said;
    EXPECT_EQ(stray_files(), std::vector<std::string>{});

    r.env = "ZEFD_SKIP_DONE=1 ZEFD_JOBS=6";
    r.run("1", "24", "1");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.said(" done (24 of 24)")) << r.out;
    EXPECT_TRUE(r.said("ZEFD: chunked render: " + std::to_string(24 - kept) + " frames")) << r.out;
    for (int f = 1; f <= 24; ++f) EXPECT_EQ(image_complete(frame_name("demo", f).c_str()), 1) << f;
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
}

// POV-Ray takes the language version from the first declaration of the
// scene it is given: through the wrapper every scene parses as it does
// alone, with the same warnings (none for a scene that begins with its
// #version after comments) and the same pixels.
TEST(ChunkedRender, WrapperParsesEachSceneAsItParsesAlone)
{
    const std::string warning = "other declarations preceding the first #version";
    struct {
        const char *head;
        bool warns;
    } cases[] = {
        {"", false},                            // comment lines, then #version 3.7
        {"/* a block\n   comment */\n", false}, // a block comment first
        {"#declare early_nr = 1;\n", true},     // a declaration before the #version
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.head);
        render_dir r(DEMO_DIR, "demo.zef");
        small_demo();
        write_file("demo.pov", (std::string(c.head) + read_file("demo.pov")).c_str());
        r.env = "ZEFD_PER_FRAME=1";
        r.run("1", "2", "1");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(r.err.find(warning) != std::string::npos, c.warns) << r.err;
        for (int f = 1; f <= 2; ++f)
            ASSERT_EQ(rename(frame_name("demo", f).c_str(), frame_name("ref", f).c_str()), 0);
        r.env = "";
        r.run("1", "2", "1");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(r.said("ZEFD: chunked render: ")) << r.out;
        EXPECT_EQ(r.err.find(warning) != std::string::npos, c.warns) << r.err;
        for (int f = 1; f <= 2; ++f)
            EXPECT_TRUE(same_pixels(frame_name("demo", f).c_str(), frame_name("ref", f).c_str()))
                << f;
    }
}

TEST(ChunkedRender, CommandThatDiffersPerFrameRendersFrameByFrame)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    // The frame number in the width (frame 1: 10 pixels, 2: 20, 3: 30) and
    // one image name for all.
    ASSERT_EQ(
        system("sed -i 's/^command .*/command povray +itmp_rndr.pov +w%f%0 +h20 +o%n%.png -d/' "
               "'$RENDER.ZEF'"),
        0);
    r.run("1", "3", "1");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(
        r.said("ZEFD: rendering frame by frame: frame 2: the command differs from frame 1's"))
        << r.out;
    EXPECT_FALSE(r.said("chunked render"));
    EXPECT_TRUE(r.said(" done (3 of 3)"));
    png_image_gray img;
    ASSERT_EQ(read_png_gray("move.png", &img), 0) << r.out << r.err;
    // One frame's, whichever ended last.
    EXPECT_TRUE(img.width == 10 || img.width == 20 || img.width == 30) << img.width;
    EXPECT_EQ(img.height, 20);
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
}

TEST(ChunkedRender, CommandTakesItsShareOfRenderThreadsBothWays)
{
    int cpus = (int)sysconf(_SC_NPROCESSORS_ONLN);
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = CPU_COUNT(&set);
    int share = cpus / 3 > 1 ? cpus / 3 : 1;
    struct {
        const char *env, *mode;
    } cases[] = {
        {"ZEFD_JOBS=3 ZEFD_PER_FRAME=1", "ZEFD: rendering frame by frame (--per-frame)"},
        {"ZEFD_JOBS=3", "ZEFD: chunked render: 3 frames in 3 runs"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.env);
        render_dir r(FIXTURE_DIR, "move.zef");
        ASSERT_EQ(system("sed -i 's/ -d$/ -d +wt$zefd_threads/' '$RENDER.ZEF'"), 0);
        r.env = c.env;
        r.run("1", "3", "1");
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(r.said(c.mode)) << r.out;
        EXPECT_TRUE(r.said(" done (3 of 3)"));
        EXPECT_NE(r.err.find("using " + std::to_string(share) + " thread(s)"), std::string::npos)
            << r.err;
        for (int f = 1; f <= 3; ++f) EXPECT_TRUE(file_exists(frame_name("move", f).c_str()));
    }
}

} // namespace

namespace {

TEST(ChunkedRender, SlurmArrayTaskRendersAChunk)
{
    render_dir r(DEMO_DIR, "demo.zef");
    small_demo();
    test_daemons cluster(SLURM_CLUSTER, r.dir.at("cluster"), 0755);
    int rc = cluster.start(20000 + (int)(getpid() % 20000) * 2 % 40000);
    if (rc == 2) GTEST_SKIP() << "Slurm cannot run on this machine: " << read_file("why.txt");
    ASSERT_EQ(rc, 0) << read_file("why.txt");

    std::string env = "SLURM_CONF='" + cluster.dir + "/slurm.conf' PATH='" + r.dir.at("bin") +
                      ":/usr/bin:/bin:/usr/sbin' ";
    // Frames 1, 3, ... 9: a task of three frames and one of two.
    ASSERT_EQ(
        system((env + "zefd-farm slurm --chunk 3 --submit demo.zef 1 9 2 > out.txt 2>&1").c_str()),
        0)
        << read_file("out.txt");
    EXPECT_NE(read_file("out.txt").find("2 tasks of up to 3 frames"), std::string::npos)
        << read_file("out.txt");
    for (int i = 0; i < 600; ++i) {
        if (system((env + "squeue -h > queue.txt 2>&1").c_str()) == 0 &&
            read_file("queue.txt").empty() && file_exists("demo0009.png"))
            break;
        usleep(100000);
    }
    std::string logs = read_file("zefd-logs/chunk-0.log") + read_file("zefd-logs/chunk-1.log");
    EXPECT_NE(logs.find("ZEFD: chunked render: 3 frames"), std::string::npos) << logs;
    EXPECT_NE(logs.find("ZEFD: chunked render: 2 frames"), std::string::npos) << logs;
    for (int f = 1; f <= 9; ++f) {
        png_image_gray img;
        EXPECT_EQ(read_png_gray(frame_name("demo", f).c_str(), &img), f % 2 ? 0 : 1) << f << "\n"
                                                                                     << logs;
    }
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
}

} // namespace
