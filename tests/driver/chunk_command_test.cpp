// The check that decides whether a range can be rendered in chunks of
// POV-Ray's animation loop, and the chunk's own command line.
#include "chunk_command.h"
#include "concurrency.h"

#include <csignal>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(ChunkCommand, TellsWhichCommandsAChunkCanRender)
{
    struct {
        const char *line;
        int result;
        const char *why; // part of the reason when refused
    } cases[] = {
        {"povray +itmp_rndr.pov +odemo0007.png +w320 +h240 +a0.3 +fn -d", 0, ""},
        {"/usr/bin/povray3.7 Input_File_Name=tmp_rndr.pov Output_File_Name=a0007.tga +w8 +h8", 0,
         ""},
        {"povray -itmp_rndr.inc -oout0007.png +l/usr/share/povray/include", 0, ""},
        {"megapov +itmp_rndr.pov +oa0007.png", 1, "does not run POV-Ray"},
        {"povrayx +itmp_rndr.pov +oa0007.png", 1, "does not run POV-Ray"},
        {"povray +itmp_rndr.pov +oa0007.png 2>log", 1, "shell character '>'"},
        {"povray +itmp_rndr.pov +oa0007.png; cp a0007.png b.png", 1, "shell character ';'"},
        {"povray +itmp_rndr.pov +oa$HOME.png", 1, "shell character '$'"},
        {"povray +iscene.pov +oa0007.png", 1, "tmp_rndr"},
        {"povray +itmp_rndr +oa0007.png", 1, "tmp_rndr"},
        {"povray +itmp_rndr.pov +orender/a0007.png", 1, "in the project directory"},
        {"povray +itmp_rndr.pov +oa0007", 1, "image file of its own"},
        {"povray +itmp_rndr.pov", 1, "no image file"},
        {"povray +oa0007.png", 1, "no scene file"},
        {"povray +itmp_rndr.pov +oa0007.png anim.ini", 1, "\"anim.ini\""},
        {"povray +itmp_rndr.pov +oa0007.png +WT$ZEFD_THREADS", 0, ""},
        {"povray +itmp_rndr.pov +oa0007.png +wt$zefd_threadsx", 1, "shell character '$'"},
        {"povray +itmp_rndr.pov +oa0007.png +kfi1 +kff30", 1, "\"+kfi1\""},
        {"povray +itmp_rndr.pov +oa0007.png +k0.5", 1, "\"+k0.5\""},
        {"povray +itmp_rndr.pov +oa0007.png +sf3", 1, "\"+sf3\""},
        {"povray +itmp_rndr.pov +oa0007.png final_frame=9", 1, "\"final_frame=9\""},
        {"povray +itmp_rndr.pov +oa0007.png -f", 1, "\"-f\""},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.line);
        povray_command cmd;
        char why[160];
        EXPECT_EQ(read_povray_command(c.line, &cmd, why, sizeof why), c.result);
        EXPECT_NE(std::string(why).find(c.why), std::string::npos) << why;
    }
}

TEST(ChunkCommand, FramesMayDifferOnlyInTheFrameNumberOfTheImageName)
{
    struct {
        const char *a, *b; // frames 7 and 12
        int same;
    } cases[] = {
        {"povray +itmp_rndr.pov +odemo0007.png +w8", "povray +itmp_rndr.pov +odemo0012.png +w8", 1},
        // The number may stand anywhere in the name, also next to the same digits.
        {"povray +itmp_rndr.pov +o0007x0007.png", "povray +itmp_rndr.pov +o0007x0012.png", 1},
        {"povray +itmp_rndr.pov +odemo0007.png +w8", "povray +itmp_rndr.pov +odemo0007.png +w8", 0},
        {"povray +itmp_rndr.pov +odemo0007.png +w8", "povray +itmp_rndr.pov +oother0012.png +w8",
         0},
        {"povray +itmp_rndr.pov +odemo0007.png declare=f=0007",
         "povray +itmp_rndr.pov +odemo0012.png declare=f=0012", 0},
        {"povray +itmp_rndr.pov +odemo0007.png +w8", "povray +itmp_rndr.pov +odemo0012.png +w9", 0},
        {"povray +itmp_rndr.pov +odemo0007.png", "povray +itmp_rndr.pov +odemo0012.png +a0.3", 0},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        povray_command a, b;
        char why[160];
        ASSERT_EQ(read_povray_command(c.a, &a, why, sizeof why), 0) << why;
        ASSERT_EQ(read_povray_command(c.b, &b, why, sizeof why), 0) << why;
        EXPECT_EQ(same_apart_from_frame(&a, 7, &b, 12), c.same);
    }
}

TEST(ChunkCommand, ChunkLineReplacesSceneAndImageAndAddsTheLoop)
{
    povray_command cmd;
    char why[160], line[512];
    ASSERT_EQ(
        read_povray_command("povray +itmp_rndr.pov +odemo0001.png +w80 -d", &cmd, why, sizeof why),
        0);
    ASSERT_EQ(chunk_command_line(&cmd, "w.pov", "img/i.png", 30, 4, 6, 3, line, sizeof line), 0);
    EXPECT_STREQ(line, "povray +Iw.pov +Oimg/i.png +w80 -d +KFI1 +KFF30 +SF4 +EF6 +KI0 +KF0 +WT3");
    // The command's own thread count stays; a line that does not fit is refused.
    ASSERT_EQ(read_povray_command("povray +itmp_rndr.pov +oa0001.png +wt2", &cmd, why, sizeof why),
              0);
    ASSERT_EQ(chunk_command_line(&cmd, "w.pov", "i.png", 9, 1, 9, 0, line, sizeof line), 0);
    EXPECT_STREQ(line, "povray +Iw.pov +Oi.png +wt2 +KFI1 +KFF9 +SF1 +EF9 +KI0 +KF0");
    EXPECT_EQ(chunk_command_line(&cmd, "w.pov", "i.png", 9, 1, 9, 0, line, 20), 1);
    // zefd's share fills the command's place for it.
    ASSERT_EQ(read_povray_command("povray +itmp_rndr.pov +wt$zefd_threads +oa0001.png", &cmd, why,
                                  sizeof why),
              0);
    ASSERT_EQ(chunk_command_line(&cmd, "w.pov", "i.png", 9, 1, 9, 2, line, sizeof line), 0);
    EXPECT_STREQ(line, "povray +Iw.pov +WT2 +Oi.png +KFI1 +KFF9 +SF1 +EF9 +KI0 +KF0");
}

TEST(Concurrency, StartsRunsWhileTheChildrenLeaveProcessorsIdle)
{
    int cpus = processor_count();
    EXPECT_GE(cpus, 1);
    EXPECT_GE(run_limit(), 1);
    EXPECT_EQ(thread_share(1), cpus);
    EXPECT_EQ(thread_share(cpus * 2), 1);
    EXPECT_EQ(thread_share(0), cpus);
    struct {
        int running;
        double busy; // in processors; -1 not measured
        int limit, start;
    } cases[] = {
        {0, -1, 1000, 2 * cpus},                // nothing measured yet
        {cpus, 0.95 * cpus, 1000, 0},           // saturated
        {0, 0.95 * cpus, 1000, cpus},           // never fewer runs than processors
        {2 * cpus, 0.2 * cpus, 1000, 7 * cpus}, // a tenth each: the rest of nine tenths
        {4 * cpus, 0.9 * cpus - 0.01, 1000, 1}, // just below: one more
        {cpus, 0, 1000, 18 * cpus},             // idle runs count as a twentieth each
        {9, 0.0, 10, 1},                        // the limit holds
        {10, 0.0, 10, 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(runs_to_start(c.running, c.busy, c.limit), c.start) << c.running << " " << c.busy;
}

TEST(Concurrency, MeasuresTheChildrensProcessorTime)
{
    // A child that spins until it is stopped, then one that sleeps.  On a
    // loaded machine the spinner may get no processor for a while, so the
    // meter is read window after window until it shows the spinner's work.
    for (int spin = 1; spin >= 0; --spin) {
        pid_t pid = fork();
        if (pid == 0) {
            if (!spin) {
                usleep(300000);
                _exit(0);
            }
            for (volatile unsigned n = 0;; n = n + 1) {}
        }
        int pids[1] = {pid};
        load_meter m;
        EXPECT_EQ(read_load(&m, pids, 1, 0.1), 1);
        EXPECT_LT(m.busy, 0);
        usleep(150000);
        EXPECT_EQ(read_load(&m, pids, 1, 0.1), 1);
        EXPECT_EQ(read_load(&m, pids, 1, 0.1), 0); // too early for another
        if (spin) {
            for (int i = 0; i < 50 && m.busy <= 0.3; ++i) {
                usleep(150000);
                read_load(&m, pids, 1, 0.1);
            }
            EXPECT_GT(m.busy, 0.3);
            kill(pid, SIGKILL);
        } else {
            EXPECT_LT(m.busy, 0.1);
        }
        int status;
        waitpid(pid, &status, 0);
    }
}

} // namespace
