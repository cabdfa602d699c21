// zefd-farm: frames rendered through GNU parallel, on this machine and on
// "other machines" reached through a stand-in for ssh that runs each
// command in a directory of its own, and the Slurm job script.
#include "render_dir.h"
#include "test_daemons.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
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

TEST(Farm, FilesTheSceneNamesGoWithTheFrames)
{
    // The demo includes velto.inc of the project: nobody names it with -f,
    // yet every job has it, on this machine and over ssh.
    for (bool remote : {false, true}) {
        SCOPED_TRACE(remote ? "over ssh" : "on this machine");
        render_dir r(DEMO_DIR, "demo.zef");
        ASSERT_EQ(system("sed -i 's/+w320 +h240/+w32 +h24/' demo.zef"), 0);
        std::string env, logins;
        test_daemons server(SSH_SERVER, r.dir.at("sshd"), 0700);
        if (remote) {
            int rc = server.start(free_port(40000 + (int)(getpid() % 20000)));
            if (rc == 2) GTEST_SKIP() << "no ssh server here: " << read_file("why.txt");
            ASSERT_EQ(rc, 0) << read_file("why.txt");
            env = "PARALLEL_SSH='ssh -F " + server.dir + "/ssh_config' ";
            logins = "-S 1/hosta,1/hostb ";
        }
        ASSERT_EQ(run_farm(r, env + "zefd-farm parallel " + logins + "demo.zef 1 2 1"), 0)
            << r.out << r.err;
        png_image_gray img;
        EXPECT_EQ(read_png_gray("demo0001.png", &img), 0);
        EXPECT_EQ(img.width, 32);
        EXPECT_EQ(read_png_gray("demo0002.png", &img), 0);
        EXPECT_EQ(leftovers("."), std::vector<std::string>{});
    }
}

TEST(Farm, MachineThatGoesDownInTheMiddleIsDroppedAndTheRangeCompletes)
{
    // Two machines, each an ssh server of its own; the second goes down
    // (its server and its connections end) while the range renders.  Its
    // frames go to the first, every frame is rendered, and the end names
    // the machine dropped.
    render_dir r(FIXTURE_DIR, "move.zef");
    ASSERT_EQ(system("sed -i 's/^command /command sleep 0.3; /' move.zef"), 0);
    test_daemons a(SSH_SERVER, r.dir.at("sshd_a"), 0700), b(SSH_SERVER, r.dir.at("sshd_b"), 0700);
    int rc = a.start(free_port(40000 + (int)(getpid() % 20000)), "hosta");
    if (rc == 2) GTEST_SKIP() << "no ssh server here: " << read_file("why.txt");
    ASSERT_EQ(rc, 0) << read_file("why.txt");
    ASSERT_EQ(b.start(free_port(40001 + (int)(getpid() % 20000)), "hostb"), 0)
        << read_file("why.txt");
    std::string config = r.dir.at("ssh_config");
    ASSERT_EQ(
        system(("cat '" + a.dir + "/ssh_config' '" + b.dir + "/ssh_config' > '" + config + "'")
                   .c_str()),
        0);
    std::string line = "PATH='" + r.dir.at("bin") + ":/usr/bin:/bin' PARALLEL_SSH='ssh -F " +
                       config +
                       "' exec zefd-farm parallel -S 2/hosta,2/hostb move.zef 1 12 1 "
                       "> out.txt 2> err.txt < /dev/null";
    pid_t farm = start_shell(line);
    // Once two frames are done, the second machine goes down: ten frames
    // are still to come, so that it goes down in the middle even when a
    // loaded machine is slow to notice.
    int status = 0;
    bool running = true;
    for (int i = 0; i < 600 && running; ++i) {
        if (waitpid(farm, &status, WNOHANG) == farm)
            running = false;
        else if (system("[ \"$(cat .zefd_farm_*/joblog 2>/dev/null | wc -l)\" -ge 3 ]") == 0)
            break;
        else
            usleep(50000);
    }
    ASSERT_TRUE(running) << "the range ended before the second machine went down\n"
                         << read_file("out.txt") << read_file("err.txt");
    b.stop();
    waitpid(farm, &status, 0);
    r.out = read_file("out.txt");
    r.err = read_file("err.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << r.out << r.err;
    for (int f = 1; f <= 12; ++f) {
        char name[32];
        snprintf(name, sizeof name, "move%04d.png", f);
        png_image_gray img;
        EXPECT_EQ(read_png_gray(name, &img), 0) << name << "\n" << r.out << r.err;
    }
    expect_moving_ball(r);
    EXPECT_NE(r.err.find("zefd-farm: machine hostb was dropped"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("machine hosta"), std::string::npos) << r.err;
    EXPECT_EQ(leftovers("."), std::vector<std::string>{});
}

TEST(Farm, NamesReachTheJobScriptsAsNamesOnly)
{
    // A project directory whose name holds a line end, a command and ends
    // with a line end; an animation and an include file named with a
    // command each.  The Slurm task renders its frame there and GNU
    // parallel sends the file; no command runs.
    render_dir r(FIXTURE_DIR, "move.zef");
    std::string dir = "p\n$(touch DIR_RAN)\n";
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    std::string pov = read_file("move.pov"), syn = read_file("velto.syn");
    std::string anim = read_file("move.zef");
    ASSERT_EQ(chdir(dir.c_str()), 0);
    write_file("move.pov", pov.c_str());
    write_file("velto.syn", syn.c_str());
    std::string zef = "a\"$(touch NAME_RAN).zef";
    write_file(zef.c_str(), anim.c_str());
    write_file("j$(touch INC_RAN).inc", "// included\n");
    EXPECT_EQ(run_farm(r, "zefd-farm slurm '" + zef + "' 1 3 1"), 0) << r.out << r.err;
    EXPECT_EQ(run_farm(r, "SLURM_ARRAY_TASK_ID=2 sh zefd-array.sh"), 0) << r.out << r.err;
    png_image_gray img;
    EXPECT_EQ(read_png_gray("move0002.png", &img), 0) << r.out << r.err;
    EXPECT_EQ(run_farm(r, "zefd-farm parallel -f 'j$(touch INC_RAN).inc' '" + zef + "' 3 3 1"), 0)
        << r.out << r.err;
    EXPECT_EQ(read_png_gray("move0003.png", &img), 0) << r.out << r.err;
    for (const char *ran : {"NAME_RAN", "INC_RAN", "../NAME_RAN", "../INC_RAN", "../DIR_RAN",
                            "../../DIR_RAN", "DIR_RAN"})
        EXPECT_FALSE(file_exists(ran)) << ran;
    EXPECT_EQ(chdir(r.dir.path), 0);
}

TEST(Farm, LinksPlantedUnderTheNamesItWritesAreReplaced)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    write_file("target", "keep\n");
    for (const char *name : {"$RENDER.ZEF", "zefd-array.sh", "move0001.png"}) {
        unlink(name);
        ASSERT_EQ(symlink("target", name), 0);
    }
    EXPECT_EQ(run_farm(r, "zefd-farm slurm move.zef 1 3 1"), 0) << r.out << r.err;
    EXPECT_EQ(run_farm(r, "zefd-farm parallel move.zef 1 1 1"), 0) << r.out << r.err;
    EXPECT_EQ(read_file("target"), "keep\n");
    struct stat st;
    for (const char *name : {"$RENDER.ZEF", "zefd-array.sh", "move0001.png"}) {
        ASSERT_EQ(lstat(name, &st), 0) << name;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
    }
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
