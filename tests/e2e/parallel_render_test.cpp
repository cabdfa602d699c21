// Real renders side by side: the same images as one frame after another,
// nothing left behind, and an interrupted range resumed.
#include "render_dir.h"

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Nanoseconds, because a frame rendered again within the same second would look untouched in whole
// seconds: 2 s and 5 ns give 2000000005. A file that can't be read with stat gives -1.
long long mtime_ns(const char *name)
{
    struct stat st;
    if (stat(name, &st) != 0) return -1;
    return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

TEST(ParallelRender, SameImagesAsOneFrameAfterAnotherAndNothingLeftBehind)
{
    // Held outside the inner block, so the pixels outlast the first render_dir and can be compared
    // with the second run's.
    std::vector<png_image_gray> serial(3);
    {
        render_dir r(FIXTURE_DIR, "move.zef");
        r.env = "ZEFD_JOBS=1";
        r.run("1", "3", "1");
        for (int f = 1; f <= 3; ++f) {
            std::string name = "move000" + std::to_string(f) + ".png";
            ASSERT_EQ(read_png_gray(name.c_str(), &serial[f - 1]), 0) << r.out << r.err;
        }
    }
    render_dir r(FIXTURE_DIR, "move.zef");
    r.env = "ZEFD_JOBS=3";
    r.run("1", "3", "1");
    for (int f = 1; f <= 3; ++f) {
        std::string name = "move000" + std::to_string(f) + ".png";
        png_image_gray img;
        ASSERT_EQ(read_png_gray(name.c_str(), &img), 0) << r.out << r.err;
        EXPECT_EQ(img.width, serial[f - 1].width);
        EXPECT_EQ(img.pixels, serial[f - 1].pixels) << name;
    }
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
    // An exact match: one "/s" line for the whole range, so a line for each frame would fail here.
    EXPECT_EQ(read_file("velto.log"), "/s\n");
}

// Renders the range once, removes frame 2, stops a slow render of it, then resumes and checks that
// only frame 2 was made again.
TEST(ParallelRender, InterruptedFrameLeavesNoImageAndTheRangeResumes)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    r.run("1", "3", "1");
    ASSERT_TRUE(file_exists("move0001.png") && file_exists("move0003.png")) << r.out << r.err;
    // Compared again at the end, where equal times prove that frames 1 and 3 were never rewritten.
    long long t1 = mtime_ns("move0001.png"), t3 = mtime_ns("move0003.png");
    unlink("move0002.png");

    // Re-render frame 2 alone at a size that takes seconds, and stop zefd
    // while POV-Ray works on it.
    std::string light = read_file("$RENDER.ZEF");
    ASSERT_EQ(system("sed -i 's/+w80 +h60 -d/+w3000 +h3000 +a0.0 +r4 -d/' '$RENDER.ZEF'"), 0);
    // Empties the stdio buffers so that the child does not inherit pending output.
    fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int fd = open("interrupted.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        std::string path = r.dir.at("bin") + ":/usr/bin:/bin";
        setenv("PATH", path.c_str(), 1);
        execl("./bin/zefd", "zefd", "--skip-done", "demo.zef", "zefd.exe", "$RENDER.ZEF", "1", "3",
              "1", (char *)nullptr);
        // Reached only when execl fails; _exit ends the child without running the test program's
        // own exit handlers.
        _exit(99);
    }
    // The frame's scene file (under its numbered name in a chunked render)
    // appears in its job directory once the generator has run; give POV-Ray
    // a moment to get going.
    bool started = false;
    // Polls every 10 ms, at most 1000 times, so a render that never starts fails the test after
    // about 10 seconds.
    for (int i = 0; i < 1000 && !started; ++i) {
        usleep(10000);
        DIR *d = opendir(".");
        while (struct dirent *e = readdir(d)) {
            std::string n = e->d_name;
            if (n.rfind(".zefd_", 0) == 0 && (file_exists((n + "/tmp_rndr.pov").c_str()) ||
                                              file_exists((n + "/tmp_rndr0002.pov").c_str())))
                started = true;
        }
        closedir(d);
    }
    ASSERT_TRUE(started);
    usleep(500000);
    // The signal goes to zefd alone, not to a process group, so the checks below on leftover files
    // depend on what zefd does when stopped.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string said = read_file("interrupted.txt");
    // zefd must end by the signal itself; an ordinary exit, even with an error status, fails here.
    EXPECT_TRUE(WIFSIGNALED(status)) << said;
    EXPECT_NE(said.find("ZEFD: frame 1: move0001.png exists -- skipped"), std::string::npos)
        << said;
    EXPECT_FALSE(file_exists("move0002.png"));
    EXPECT_EQ(stray_files(), std::vector<std::string>{});

    // Resume at the normal size: only frame 2 is rendered again.
    write_file("$RENDER.ZEF", light.c_str());
    r.env = "ZEFD_SKIP_DONE=1";
    r.run("1", "3", "1");
    png_image_gray img;
    ASSERT_EQ(read_png_gray("move0002.png", &img), 0) << r.out << r.err;
    // Width 80, not 3000, shows that the image comes from the resumed run.
    EXPECT_EQ(img.width, 80);
    double x, y;
    EXPECT_GT(bright_centroid(&img, 128, &x, &y), 50);
    EXPECT_EQ(mtime_ns("move0001.png"), t1);
    EXPECT_EQ(mtime_ns("move0003.png"), t3);
    EXPECT_TRUE(r.said("ZEFD: frame 3: move0003.png exists -- skipped"));
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
}

} // namespace
