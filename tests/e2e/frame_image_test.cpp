// Real renders keep every frame's image whatever the raytracer command
// names it, in both ways of rendering, and find those images again when a
// range is resumed; a frame killed while POV-Ray writes its image is
// rendered again on resume.
#include "render_dir.h"

#include "image_check.h"

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Puts `command` in place of the render copy's raytracer command.
void set_command(const std::string &command)
{
    std::string zef = read_file("$RENDER.ZEF");
    size_t at = zef.find("\ncommand ");
    ASSERT_NE(at, std::string::npos);
    size_t end = zef.find('\n', at + 1);
    zef.replace(at + 1, end - at - 1, "command " + command);
    write_file("$RENDER.ZEF", zef.c_str());
}

// Entries of the current directory that a finished range must not leave.
std::vector<std::string> left_behind()
{
    std::vector<std::string> left;
    DIR *d = opendir(".");
    while (struct dirent *e = readdir(d)) {
        std::string n = e->d_name;
        if (n.rfind(".zefd_", 0) == 0 || n == "tmp_rndr.png" ||
            n.find(".pov-state") != std::string::npos)
            left.push_back(n);
    }
    closedir(d);
    return left;
}

TEST(FrameImage, EveryImageEndsInTheProjectWhateverItsNameAndIsFoundOnResume)
{
    struct {
        const char *label;
        const char *command;
        const char *image; // printf pattern of frame N's image in the project
    } cases[] = {
        {"+o with extension", "povray +itmp_rndr.pov +o%n%%f%.png +w32 +h24 -d", "move%04d.png"},
        {"+o without extension", "povray +itmp_rndr.pov +o%n%%f% +w32 +h24 -d", "move%04d.png"},
        {"+o without extension, TGA", "povray +itmp_rndr.pov +o%n%%f% +ft +w32 +h24 -d",
         "move%04d.tga"},
        {"no +o", "povray +itmp_rndr.pov +w32 +h24 -d", "tmp_rndr%04d.png"},
        {"output_file_name= in an ini file", "povray +itmp_rndr.pov shot%f%.ini +w32 +h24 -d",
         "ini_shot%04d.png"},
    };
    for (auto &c : cases) {
        for (const char *jobs : {"1", "3"}) {
            SCOPED_TRACE(std::string(c.label) + ", jobs " + jobs);
            render_dir r(FIXTURE_DIR, "move.zef");
            set_command(c.command);
            for (int f = 1; f <= 3; ++f) {
                char ini[32], line[64];
                snprintf(ini, sizeof ini, "shot%04d.ini", f);
                snprintf(line, sizeof line,
                         "; the frame's own name\nOutput_File_Name = ini_shot%04d\n", f);
                write_file(ini, line);
            }
            r.env = std::string("ZEFD_JOBS=") + jobs;
            r.run("1", "3", "1");
            EXPECT_TRUE(r.said(" done (3 of 3)")) << r.out << r.err;
            for (int f = 1; f <= 3; ++f) {
                char name[64];
                snprintf(name, sizeof name, c.image, f);
                EXPECT_EQ(image_complete(name), 1) << name << "\n" << r.out << r.err;
                if (std::string(jobs) != "1") {
                    EXPECT_TRUE(r.said("ZEFD: frame " + std::to_string(f) + ": moved " + name +
                                       " into the project directory\n"))
                        << r.out;
                }
            }
            EXPECT_EQ(left_behind(), std::vector<std::string>{});

            // Resumed: every frame is found done, none is rendered.
            r.env += " ZEFD_SKIP_DONE=1";
            r.run("1", "3", "1");
            for (int f = 1; f <= 3; ++f) {
                char line[96];
                snprintf(line, sizeof line, "ZEFD: frame %d: ", f);
                char name[64];
                snprintf(name, sizeof name, c.image, f);
                EXPECT_TRUE(r.said(line + std::string(name) + " exists -- skipped\n")) << r.out;
            }
            EXPECT_TRUE(r.said(" done (3 of 3)"));
        }
    }
}

TEST(FrameImage, FrameKilledWhileItsImageIsWrittenIsRenderedAgainOnResume)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    // A large uncompressed image takes a while to write.
    set_command("povray +itmp_rndr.pov +o%n%%f% +fp +w2500 +h2500 -d");
    fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setpgid(0, 0);
        int fd = open("killed.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        std::string path = r.dir.at("bin") + ":/usr/bin:/bin";
        setenv("PATH", path.c_str(), 1);
        execl("./bin/zefd", "zefd", "-j", "1", "--no-editor", "demo.zef", "zefd.exe", "$RENDER.ZEF",
              "1", "1", "1", (char *)nullptr);
        _exit(99);
    }
    setpgid(pid, pid);
    // Stop the whole group (zefd, the batch file's shell, POV-Ray) the
    // moment the image appears, then kill it.
    bool appeared = false;
    for (int i = 0; i < 60000 && !appeared; ++i) {
        appeared = file_exists("move0001.ppm");
        if (!appeared) usleep(500);
    }
    kill(-pid, SIGSTOP);
    kill(-pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(appeared) << read_file("killed.txt");
    if (image_complete("move0001.ppm"))
        GTEST_SKIP() << "the image was whole before the stop reached POV-Ray";

    set_command("povray +itmp_rndr.pov +o%n%%f% +fp +w32 +h24 -d");
    r.env = "ZEFD_JOBS=1 ZEFD_SKIP_DONE=1";
    r.run("1", "1", "1");
    EXPECT_TRUE(r.said("ZEFD: frame 1: move0001.ppm is incomplete -- rendered again\n")) << r.out;
    EXPECT_TRUE(r.said(" done (1 of 1)")) << r.out << r.err;
    EXPECT_EQ(image_complete("move0001.ppm"), 1);
}

} // namespace
