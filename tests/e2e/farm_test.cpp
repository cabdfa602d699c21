// zefd-farm: frames rendered through GNU parallel, on this machine and on
// "other machines" reached through a stand-in for ssh that runs each
// command in a directory of its own, and the Slurm job script.
#include "render_dir.h"
#include "test_daemons.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Entries of directory `dir` that a farm run must not leave behind.
std::vector<std::string> leftovers(const char *dir)
{
    std::vector<std::string> left;
    DIR *d = opendir(dir);
    if (!d) return left;
    while (struct dirent *e = readdir(d)) {
        std::string n = e->d_name;
        if (n.rfind(".zefd_", 0) == 0 || n.rfind("tmp_rndr", 0) == 0 || n == "$TMP_BAT.BAT" ||
            n == ".parallel")
            left.push_back(n);
    }
    closedir(d);
    return left;
}

// Runs `cmd` in the scratch directory with bin/ first on PATH; returns
// its exit status and keeps its output.
int run_farm(render_dir &r, const std::string &cmd, const std::string &path_front = "")
{
    std::string line = "PATH='" + path_front + r.dir.at("bin") + ":/usr/bin:/bin' " + cmd +
                       " > out.txt 2> err.txt < /dev/null";
    int s = system(line.c_str());
    r.out = read_file("out.txt");
    r.err = read_file("err.txt");
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

void expect_moving_ball(const render_dir &r)
{
    double xs[3];
    for (int f = 1; f <= 3; ++f) {
        std::string name = "move000" + std::to_string(f) + ".png";
        png_image_gray img;
        ASSERT_EQ(read_png_gray(name.c_str(), &img), 0) << name << r.out << r.err;
        EXPECT_EQ(img.width, 80);
        double y;
        ASSERT_GT(bright_centroid(&img, 128, &xs[f - 1], &y), 50);
    }
    EXPECT_LT(xs[0], xs[1]);
    EXPECT_LT(xs[1], xs[2]);
}

TEST(Farm, GnuParallelOnThisMachine)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    ASSERT_EQ(run_farm(r, "zefd-farm parallel -j 3 move.zef 1 3 1"), 0) << r.out << r.err;
    expect_moving_ball(r);
    EXPECT_NE(r.out.find("zefd-farm: frame 2: move0002.png\n"), std::string::npos) << r.out;
    EXPECT_EQ(leftovers("."), std::vector<std::string>{});
}

TEST(Farm, GnuParallelSendsScenesToOtherMachinesAndBringsImagesBack)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    mkdir("remote", 0755);
    // The stand-in for ssh: drops its options, and runs the command in
    // remote/HOST as that machine's home directory (each machine has a file
    // system of its own, so jobs on two hosts never share a working tree).
    // Like a real login it sets SHELL: parallel's remote worker runs each job
    // with $SHELL, and the test's own environment may have none.
    write_script(
        "bin/fake-ssh",
        "while [ $# -gt 0 ]; do case \"$1\" in -o|-p|-l|-i|-S) shift 2;; -*) shift;; *) break;; "
        "esac; done\n"
        "host=$1; echo \"$host\" >> \"$FARM_HOME/hosts.log\"; shift; [ \"$1\" = -- ] && shift\n"
        "mkdir -p \"$FARM_HOME/$host\" && cd \"$FARM_HOME/$host\" && HOME=\"$FARM_HOME/$host\" "
        "SHELL=/bin/sh exec sh -c \"$*\"");
    std::string env =
        "PARALLEL_SSH='" + r.dir.at("bin/fake-ssh") + "' FARM_HOME='" + r.dir.at("remote") + "' ";
    ASSERT_EQ(run_farm(r, env + "zefd-farm parallel -S 1/hosta,1/hostb move.zef 1 3 1"), 0)
        << r.out << r.err;
    expect_moving_ball(r);
    std::string hosts = read_file("remote/hosts.log");
    EXPECT_NE(hosts.find("hosta"), std::string::npos);
    EXPECT_NE(hosts.find("hostb"), std::string::npos);
    EXPECT_EQ(leftovers("."), std::vector<std::string>{});
    EXPECT_EQ(leftovers("remote/hosta"), std::vector<std::string>{});
    EXPECT_EQ(leftovers("remote/hostb"), std::vector<std::string>{});
}

// The same over real ssh: a server of the test's own on this machine, which
// the client configuration reaches under two host names.
TEST(Farm, GnuParallelOverRealSsh)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    test_daemons server(SSH_SERVER, r.dir.at("sshd"), 0700);
    int rc = server.start(40000 + (int)(getpid() % 20000));
    if (rc == 2) GTEST_SKIP() << "no ssh server can run on this machine: " << read_file("why.txt");
    ASSERT_EQ(rc, 0) << read_file("why.txt");

    std::string env = "PARALLEL_SSH='ssh -F " + server.dir + "/ssh_config' ";
    ASSERT_EQ(run_farm(r, env + "zefd-farm parallel -S 1/hosta,1/hostb move.zef 1 3 1"), 0)
        << r.out << r.err;
    expect_moving_ball(r);
    EXPECT_EQ(leftovers("."), std::vector<std::string>{});
    std::string log = read_file((server.dir + "/sshd.log").c_str());
    EXPECT_NE(log.find("Accepted publickey"), std::string::npos) << log;
}

TEST(Farm, FailedFrameIsNotMovedInAndTheRangeResumes)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    // A raytracer that writes half of frame 2's image and fails.
    mkdir("fail", 0755);
    write_script("fail/povray",
                 "case \"$*\" in *move0002*) printf half > move0002.png; exit 1;; esac\n"
                 "exec /usr/bin/povray \"$@\"");
    EXPECT_EQ(run_farm(r, "zefd-farm parallel -j 1 move.zef 1 3 1", r.dir.at("fail") + ":"), 1);
    EXPECT_FALSE(file_exists("move0002.png"));
    EXPECT_NE(r.err.find("zefd-farm: frame 2 failed (exit status and signal: 1 0)"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(file_exists("move0003.png")); // not started after the failure
    EXPECT_TRUE(file_exists("move0001.png"));
    EXPECT_EQ(leftovers("."), std::vector<std::string>{});

    ASSERT_EQ(run_farm(r, "zefd-farm parallel --skip-done move.zef 1 3 1"), 0) << r.out << r.err;
    EXPECT_NE(r.out.find("zefd-farm: frame 1: move0001.png exists -- skipped"), std::string::npos)
        << r.out;
    expect_moving_ball(r);
}

TEST(Farm, SlurmJobScriptRendersTheFrameOfItsTask)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    ASSERT_EQ(run_farm(r, "zefd-farm slurm --sbatch --time=5 move.zef 1 9 4"), 0) << r.out << r.err;
    std::string script = read_file("zefd-array.sh");
    EXPECT_NE(script.find("#SBATCH --array=1-9:4\n"), std::string::npos) << script;
    EXPECT_NE(script.find("#SBATCH --time=5\n"), std::string::npos) << script;
    EXPECT_NE(script.find("#SBATCH --chdir=" + std::string(r.dir.path) + "\n"), std::string::npos)
        << script;
    // Run it as Slurm would run task 5.
    ASSERT_EQ(run_farm(r, "SLURM_ARRAY_TASK_ID=5 sh zefd-array.sh"), 0) << r.out << r.err;
    png_image_gray img;
    EXPECT_EQ(read_png_gray("move0005.png", &img), 0);
    EXPECT_FALSE(file_exists("move0001.png"));
    EXPECT_FALSE(file_exists("velto.log")); // no hand-back to the editor
    EXPECT_EQ(leftovers("."), std::vector<std::string>{});
}

} // namespace
