// zefd-farm on a real Slurm cluster: a single-node cluster of the test's
// own (munged, slurmctld, slurmd with a minimal configuration, stopped at
// the end) renders a small range submitted as a job array.
#include "render_dir.h"
#include "test_daemons.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

TEST(Slurm, JobArrayRendersEveryFrameOfTheRange)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    test_daemons cluster(SLURM_CLUSTER, r.dir.at("cluster"), 0755);
    int rc = cluster.start(20000 + (int)(getpid() % 20000) * 2 % 40000);
    if (rc == 2) GTEST_SKIP() << "Slurm cannot run on this machine: " << read_file("why.txt");
    ASSERT_EQ(rc, 0) << read_file("why.txt");

    std::string env = "SLURM_CONF='" + cluster.dir + "/slurm.conf' PATH='" + r.dir.at("bin") +
                      ":/usr/bin:/bin:/usr/sbin' ";
    ASSERT_EQ(system((env + "zefd-farm slurm --submit move.zef 1 3 1 > out.txt 2>&1").c_str()), 0)
        << read_file("out.txt");
    EXPECT_NE(read_file("out.txt").find("Submitted batch job"), std::string::npos)
        << read_file("out.txt");

    // Wait for the array to leave the queue (at most a minute).
    for (int i = 0; i < 600; ++i) {
        if (system((env + "squeue -h > queue.txt 2>&1").c_str()) == 0 &&
            read_file("queue.txt").empty() && file_exists("move0003.png"))
            break;
        usleep(100000);
    }
    double last_x = -1;
    for (int f = 1; f <= 3; ++f) {
        std::string name = "move000" + std::to_string(f) + ".png";
        png_image_gray img;
        ASSERT_EQ(read_png_gray(name.c_str(), &img), 0)
            << name << "\n"
            << read_file(("zefd-logs/frame-" + std::to_string(f) + ".log").c_str());
        double x, y;
        ASSERT_GT(bright_centroid(&img, 128, &x, &y), 50);
        EXPECT_GT(x, last_x);
        last_x = x;
    }
    EXPECT_FALSE(file_exists("velto.log"));
}

TEST(Slurm, TaskOfANodeThatFailsIsQueuedAgainAndTheRangeCompletes)
{
    // The node goes down while every task renders; the tasks are queued
    // again, and once the node is back (and the queue's wait after a
    // requeue cut short) every frame of the range is there.
    render_dir r(FIXTURE_DIR, "move.zef");
    ASSERT_EQ(system("sed -i 's/^command /command sleep 3; /' move.zef"), 0);
    test_daemons cluster(SLURM_CLUSTER, r.dir.at("cluster"), 0755);
    int rc = cluster.start(20000 + (int)(getpid() % 20000) * 2 % 40000);
    if (rc == 2) GTEST_SKIP() << "Slurm cannot run on this machine: " << read_file("why.txt");
    ASSERT_EQ(rc, 0) << read_file("why.txt");
    std::string env = "export SLURM_CONF='" + cluster.dir + "/slurm.conf' PATH='" +
                      r.dir.at("bin") + ":/usr/bin:/bin:/usr/sbin'; ";
    ASSERT_EQ(system((env + "zefd-farm slurm --submit move.zef 1 3 1 > out.txt 2>&1").c_str()), 0)
        << read_file("out.txt");
    std::string job = read_file("out.txt");
    job = job.substr(job.rfind(' ') + 1);
    job.erase(job.find_last_not_of("\n") + 1);
    for (int i = 0; i < 600; ++i) {
        if (system((env + "[ \"$(squeue -h -t R | wc -l)\" -eq 3 ]").c_str()) == 0) break;
        usleep(100000);
    }
    ASSERT_EQ(system((env +
                      "scontrol update nodename=$(hostname -s) state=down reason=test && "
                      "sleep 1 && scontrol update nodename=$(hostname -s) state=resume "
                      "2>/dev/null; scontrol update jobid=" +
                      job + " starttime=now")
                         .c_str()),
              0);
    for (int i = 0; i < 600; ++i) {
        if (system((env + "squeue -h > queue.txt 2>&1").c_str()) == 0 &&
            read_file("queue.txt").empty())
            break;
        usleep(100000);
    }
    for (int f = 1; f <= 3; ++f) {
        std::string name = "move000" + std::to_string(f) + ".png";
        std::string log = read_file(("zefd-logs/frame-" + std::to_string(f) + ".log").c_str());
        png_image_gray img;
        EXPECT_EQ(read_png_gray(name.c_str(), &img), 0) << name << "\n" << log;
        EXPECT_NE(log.find("zefd-farm: task " + std::to_string(f) +
                           " started again (restart 1) after its node was lost"),
                  std::string::npos)
            << log;
    }
}

} // namespace
