// One render of a project at a time, with the real programs: a second
// render of a project that is being rendered (zefd one frame after another
// or side by side, zefd-farm) is refused and names the running one, which
// renders every frame as its own render copy says, also when the render
// copy is written anew while it runs.
#include "render_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A POV-Ray that takes its time, first on PATH: it notes that a frame is
// being rendered in $LOG/tracing.
void slow_povray()
{
    mkdir("slow", 0755);
    write_script("slow/povray", "touch \"$LOG/tracing\"; sleep 0.4; exec /usr/bin/povray \"$@\"");
}

// Runs `cmd` (a shell command line) in the background with the slow
// POV-Ray and bin/ on PATH, output to `out`; returns its process id.
pid_t start_background(const render_dir &r, const std::string &cmd, const char *out)
{
    std::string line = "LOG='" + std::string(r.dir.path) + "' PATH='" + r.dir.at("bin") + ":" +
                       r.dir.at("slow") + ":/usr/bin:/bin' exec " + cmd + " > " + out +
                       " 2>&1 < /dev/null";
    return start_shell(line);
}

int run_now(const render_dir &r, const std::string &cmd, const char *out)
{
    int status = 0;
    waitpid(start_background(r, cmd, out), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every frame 1 to `last` is the ball of move.zef at 80x60, moving right
// up to frame 3.
void expect_frames_of_move(int last, const std::string &log)
{
    double before = -1;
    for (int f = 1; f <= last; ++f) {
        std::string name = "move000" + std::to_string(f) + ".png";
        png_image_gray img;
        ASSERT_EQ(read_png_gray(name.c_str(), &img), 0) << name << "\n" << log;
        EXPECT_EQ(img.width, 80) << name;
        double x, y;
        ASSERT_GT(bright_centroid(&img, 128, &x, &y), 50) << name;
        if (f <= 3) {
            EXPECT_GT(x, before) << name;
        } else {
            EXPECT_NEAR(x, before, 1) << name;
        }
        before = x;
    }
}

const std::string zefd_range = "--no-editor demo.zef zefd.exe '$RENDER.ZEF' 1 5 1";

TEST(OneRender, SecondRenderOfAProjectIsRefusedAndNamesTheRunningOne)
{
    struct {
        const char *first, *second, *running;
    } cases[] = {
        {"ZEFD_JOBS=1 bin/zefd", "ZEFD_JOBS=1 bin/zefd", "zefd, process "},
        {"bin/zefd", "ZEFD_JOBS=1 bin/zefd", "zefd, process "},
        {"ZEFD_JOBS=1 bin/zefd", "bin/zefd-farm", "zefd, process "},
        {"bin/zefd-farm", "bin/zefd", "zefd-farm parallel, process "},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        render_dir r(FIXTURE_DIR, "move.zef");
        slow_povray();
        auto command = [](const std::string &program) {
            return program.find("farm") != std::string::npos
                       ? "env " + program + " parallel move.zef 1 5 1"
                       : "env " + program + " " + zefd_range;
        };
        pid_t first = start_background(r, command(c.first), "first.txt");
        ASSERT_TRUE(wait_for_file("tracing", 15));
        int second = run_now(r, command(c.second), "second.txt");
        std::string said = read_file("second.txt");
        EXPECT_EQ(second, 1) << said;
        EXPECT_NE(said.find(std::string("another render of this project is running (") + c.running +
                            std::to_string(first) + ", frames 1 to 5 step 1, since "),
                  std::string::npos)
            << said;
        int status = 0;
        waitpid(first, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_file("first.txt");
        expect_frames_of_move(5, read_file("first.txt"));
        // The second left the first one's log alone.
        if (std::string(c.first).find("farm") == std::string::npos) {
            EXPECT_EQ(read_file("zefd.log"), read_file("first.txt"));
        }
    }
}

TEST(OneRender, RenderCopyWrittenAnewWhileARangeRunsChangesNoFrame)
{
    // The editor writes $RENDER.ZEF at every hand-over, here a copy with
    // another image size.  Side by side the range renders the copy it
    // started with; one frame after another, where the generator reads the
    // render copy of the project, the range stops rather than render frames
    // of another animation.
    for (const char *jobs : {"ZEFD_JOBS=2 ZEFD_PER_FRAME=1", "ZEFD_JOBS=1"}) {
        SCOPED_TRACE(jobs);
        render_dir r(FIXTURE_DIR, "move.zef");
        slow_povray();
        pid_t pid = start_background(r, std::string("env ") + jobs + " bin/zefd " + zefd_range,
                                     "range.txt");
        ASSERT_TRUE(wait_for_file("tracing", 15));
        ASSERT_EQ(system("sed -e 's/+w80 +h60/+w40 +h30/' move.zef > copy.tmp && "
                         "mv copy.tmp '$RENDER.ZEF'"),
                  0);
        int status = 0;
        waitpid(pid, &status, 0);
        std::string log = read_file("range.txt");
        if (std::string(jobs) == "ZEFD_JOBS=1") {
            EXPECT_EQ(WEXITSTATUS(status), 1) << log;
            EXPECT_NE(log.find("$RENDER.ZEF was written anew while the range rendered"),
                      std::string::npos)
                << log;
            EXPECT_FALSE(file_exists("move0005.png")) << log;
            for (int f = 1; f <= 5; ++f) {
                std::string name = "move000" + std::to_string(f) + ".png";
                png_image_gray img;
                if (read_png_gray(name.c_str(), &img) == 0) {
                    EXPECT_EQ(img.width, 80) << name;
                }
            }
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0) << log;
            expect_frames_of_move(5, log);
        }
    }
}

} // namespace
