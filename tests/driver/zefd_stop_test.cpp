// zefd stopped by SIGTERM or SIGHUP: whatever program of the frame is
// running is stopped, no half image and no job directory stays, no later
// frame starts and the editor is not started.  With stand-ins, and with a
// real POV-Ray run under the /bin/sh of the batch file.
#include "zefd_dir.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Starts bin/zefd with `jobs` and the range 1 to 3, output to out.txt.
pid_t start_zefd(const zefd_dir &z, const char *jobs)
{
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        setenv("LOG", z.dir.path, 1);
        setenv("ZEFD_JOBS", jobs, 1);
        std::string path = z.dir.at("bin") + ":/usr/bin:/bin";
        setenv("PATH", path.c_str(), 1);
        execl("./bin/zefd", "zefd", "demo.zef", "zefd.exe", "$RENDER.ZEF", "1", "3", "1",
              (char *)nullptr);
        _exit(99);
    }
    return pid;
}

// Names that a stopped render must not leave in the project directory.
std::vector<std::string> leftovers()
{
    std::vector<std::string> v;
    DIR *d = opendir(".");
    while (struct dirent *e = readdir(d)) {
        std::string n = e->d_name;
        // POV-Ray's own state file of an interrupted trace is no image.
        bool state = n.size() > 10 && n.compare(n.size() - 10, 10, ".pov-state") == 0;
        if (n.rfind(".zefd_", 0) == 0 || (n.rfind("out", 0) == 0 && n != "out.txt" && !state))
            v.push_back(n);
    }
    closedir(d);
    return v;
}

// True once POV-Ray traces frame 1 (its state file exists, here or in a
// job directory), and so has its own SIGTERM handling in place.
bool povray_tracing()
{
    if (file_exists("out0001.pov-state")) return true;
    bool found = false;
    DIR *d = opendir(".");
    while (struct dirent *e = readdir(d))
        if (strncmp(e->d_name, ".zefd_", 6) == 0 &&
            file_exists((std::string(e->d_name) + "/out0001.pov-state").c_str()))
            found = true;
    closedir(d);
    return found;
}

// Sends `sig` once `started` exists (and, with `povray`, POV-Ray traces)
// and checks the clean end; the frame that `not_started` marks must never
// have begun.
void stop_and_check(pid_t pid, int sig, const char *started, const char *not_started,
                    bool povray = false)
{
    ASSERT_TRUE(wait_for_file(started, 10));
    for (int i = 0; povray && i < 2000 && !povray_tracing(); ++i) usleep(5000);
    if (povray) {
        ASSERT_TRUE(povray_tracing());
    }
    usleep(50000);
    kill(pid, sig);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string out = read_file("out.txt");
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << out;
    EXPECT_NE(out.find("ZEFD: stopped by signal " + std::to_string(sig) +
                       "; unfinished frames removed\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("execute error"), std::string::npos) << out;
    EXPECT_EQ(out.find(" done ("), std::string::npos) << out; // no stopped frame counts as done
    EXPECT_FALSE(file_exists(not_started));
    EXPECT_FALSE(file_exists("velto.log"));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST(ZefdStop, WhatAKilledRenderLeftGoesWithTheNextRender)
{
    // zefd killed outright leaves its temporary files (its log on its way,
    // its copy of the render copy, a job directory); the next render of the
    // project removes them, one frame after another as side by side.
    for (const char *jobs : {"1", "2"}) {
        SCOPED_TRACE(jobs);
        zefd_dir z;
        write_script("zef3",
                     "echo \"echo \\$\\$ > '$LOG/tracer.pid'; exec sleep 30\" > '$TMP_BAT.BAT'");
        write_script("velto", "true");
        pid_t pid = start_zefd(z, jobs);
        ASSERT_TRUE(wait_for_file("tracer.pid", 10));
        usleep(50000);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        kill(std::stoi(read_file("tracer.pid")), SIGKILL);
        EXPECT_NE(leftovers(), std::vector<std::string>{});

        z.standard_programs();
        z.run_range("1", "2", "1");
        EXPECT_EQ(z.status, 0) << z.out << z.err;
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
}

TEST(ZefdStop, OneFrameAfterAnotherStopsTheRunningProgram)
{
    struct {
        int sig;
        const char *stage;
    } cases[] = {{SIGTERM, "raytracer"}, {SIGHUP, "raytracer"}, {SIGTERM, "generator"}};
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " " + std::to_string(c.sig));
        zefd_dir z;
        write_script("velto", "echo \"$*\" > velto.log");
        if (std::string(c.stage) == "generator") {
            // The generator itself is the running child.
            write_script("zef3", "touch \"$LOG/started.$2\"; exec sleep 30");
        } else {
            // Half an image written, then a long run under the batch file's
            // shell; the shell's status tells that the run ended first.  (The
            // run is waited for as a background job so that its status is the
            // stop's whenever the signal comes.)
            write_script(
                "zef3",
                "f=$(printf %04d \"$2\")\n"
                "echo \"printf half > out$f.png; sleep 30 & echo > '$LOG/started.$2'; wait \\$!; "
                "echo \\$? > '$LOG/tracer.status' # +oout$f.png\" > '$TMP_BAT.BAT'");
        }
        pid_t pid = start_zefd(z, "1");
        ASSERT_GT(pid, 0);
        stop_and_check(pid, c.sig, "started.1", "started.2");
        if (std::string(c.stage) == "raytracer") {
            EXPECT_EQ(read_file("tracer.status"), "143\n");
            EXPECT_NE(read_file("out.txt").find("ZEFD: removed the incomplete image out0001.png\n"),
                      std::string::npos);
        }
    }
}

// A scene that takes POV-Ray seconds, and a generator stand-in whose batch
// file runs POV-Ray on it as zef3's would, noting POV-Ray's own status.
void povray_programs()
{
    write_file("scene.pov",
               "camera { location <0, 2, -6> look_at <0, 0, 0> }\n"
               "light_source { <5, 10, -5> color rgb 1 }\n"
               "#declare I = 0;\n"
               "#while (I < 200)\n"
               "  sphere { <mod(I, 20) * 0.4 - 4, 0, div(I, 20) * 0.4>, 0.3 pigment { rgb <1, 0.5, "
               "0.2> }\n"
               "    finish { reflection 0.9 } }\n"
               "  #declare I = I + 1;\n"
               "#end\n"
               "plane { y, -0.3 pigment { checker rgb 1 rgb 0 } finish { reflection 0.5 } }\n");
    write_script(
        "zef3",
        "f=$(printf %04d \"$2\")\n"
        "echo \"touch '$LOG/started.$2'; povray +Iscene.pov +Oout$f.png +W1600 +H1200 +A0.01 "
        "+AM2 +R4 -D +FN 2>/dev/null; echo \\$? > '$LOG/povray.status'\" > '$TMP_BAT.BAT'");
    write_script("velto", "echo \"$*\" > velto.log");
}

TEST(ZefdStop, RealPovrayUnderTheBatchShellIsStoppedToo)
{
    if (system("command -v povray > /dev/null") != 0) GTEST_SKIP() << "no povray";
    // Side by side frames 1 and 2 run; frame 3 must not start.
    for (const char *jobs : {"1", "2"}) {
        SCOPED_TRACE(std::string("jobs ") + jobs);
        zefd_dir z;
        povray_programs();
        pid_t pid = start_zefd(z, jobs);
        ASSERT_GT(pid, 0);
        stop_and_check(pid, SIGTERM, "started.1", jobs[0] == '1' ? "started.2" : "started.3", true);
        // POV-Ray itself got the stop and ended (status 2) before zefd did.
        EXPECT_EQ(read_file("povray.status"), "2\n");
    }
}

} // namespace
