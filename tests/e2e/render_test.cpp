// Real renders: zefd runs the real frame generator and the real POV-Ray for
// each frame, in an installed layout (zefd and zef3 side by side in bin/),
// with a stand-in editor that records the hand-back.
#include "render_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

TEST(Render, ThreeFramesShowTheBallMovingRight)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    r.run("1", "3", "1");
    ASSERT_EQ(read_file("velto.log"), "/s\n") << r.out << r.err;
    double xs[3], ys[3];
    for (int f = 1; f <= 3; ++f) {
        std::string name = "move000" + std::to_string(f) + ".png";
        png_image_gray img;
        ASSERT_EQ(read_png_gray(name.c_str(), &img), 0) << name << "\n" << r.out << r.err;
        EXPECT_EQ(img.width, 80);
        EXPECT_EQ(img.height, 60);
        ASSERT_GT(bright_centroid(&img, 128, &xs[f - 1], &ys[f - 1]), 50) << name;
    }
    // x = -2, 0, 2 in the scene: left of centre, centre, right of centre.
    EXPECT_LT(xs[0], 30);
    EXPECT_NEAR(xs[1], 39.5, 3);
    EXPECT_GT(xs[2], 49);
    for (double y : ys) EXPECT_NEAR(y, 29.5, 3);
    EXPECT_TRUE(r.said(" done (3 of 3)"));
}

TEST(Render, DemoProjectRendersItsFirstAndLastFrames)
{
    render_dir r(DEMO_DIR, "demo.zef");
    // Half the size, to keep the test quick.
    ASSERT_EQ(system("sed -i -e 's/^width .*/width 160/' -e 's/^height .*/height 120/' "
                     "-e 's/+w320 +h240/+w160 +h120/' '$RENDER.ZEF'"),
              0);
    r.run("1", "30", "29");
    ASSERT_EQ(read_file("velto.log"), "/s\n") << r.out << r.err;
    png_image_gray first, last;
    ASSERT_EQ(read_png_gray("demo0001.png", &first), 0) << r.out << r.err;
    ASSERT_EQ(read_png_gray("demo0030.png", &last), 0) << r.out << r.err;
    EXPECT_EQ(first.width, 160);
    EXPECT_EQ(first.height, 120);
    EXPECT_NE(first.pixels, last.pixels);
    EXPECT_FALSE(file_exists("demo0002.png"));
}

TEST(Render, UnknownMarkerAtFrameTwoStopsThereAndKeepsFrameOne)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    r.env = "ZEFD_JOBS=1";
    // After rendering a frame, the batch command swaps in the broken
    // template, so frame 2's scene names an object that does not exist.
    ASSERT_EQ(system("sed -i 's/ -d$/ -d \\&\\& cp broken.pov move.pov/' '$RENDER.ZEF'"), 0);
    r.run("1", "3", "1");
    EXPECT_TRUE(r.said("Object nosuch not found")) << r.out;
    EXPECT_TRUE(
        r.said("\nZEFD: frame 2: the frame generator wrote no batch file (see its messages above)\n"
               "ZEFD: frames 2 to 3 not rendered; start the range again at frame 2 to resume\n"
               "  Press any key to continue.\n"))
        << r.out;
    EXPECT_FALSE(file_exists("move0002.png"));
    png_image_gray img;
    ASSERT_EQ(read_png_gray("move0001.png", &img), 0);
    double x, y;
    ASSERT_GT(bright_centroid(&img, 128, &x, &y), 50); // still the white ball of frame 1
    EXPECT_LT(x, 30);
    EXPECT_EQ(read_file("velto.log"), "/s\n");
}

TEST(Render, BadInputStopsWithAClearMessageAndHandsBack)
{
    struct {
        const char *name;
        const char *remove; // file removed before the run
        const char *path;   // PATH after bin/
        const char *first;
        const char *out_text, *err_text;
    } cases[] = {
        {"no render copy", "$RENDER.ZEF", "/usr/bin:/bin", "1",
         "\nZEFD: no render copy $RENDER.ZEF here -- nothing rendered\n", ""},
        {"no template", "move.pov", "/usr/bin:/bin", "1", "Unable to open source file move.pov",
         ""},
        {"no raytracer", nullptr, "", "1", "\npovray +itmp_rndr.pov +omove0001.png +w80 +h60 -d\n",
         "execute error: exit status 127\n"},
        {"range not a number", nullptr, "/usr/bin:/bin", "first",
         "\nZEFD: frame range argument \"first\" is not a number -- nothing rendered\n", ""},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        render_dir r(FIXTURE_DIR, "move.zef");
        if (c.remove) unlink(c.remove);
        r.run(c.first, "3", "1", c.path);
        EXPECT_TRUE(r.said(c.out_text)) << r.out;
        EXPECT_NE(r.err.find(c.err_text), std::string::npos) << r.err;
        EXPECT_TRUE(r.said("  Press any key to continue.\n"));
        EXPECT_FALSE(file_exists("move0001.png"));
        EXPECT_FALSE(r.said("ZEFD: frame 1 done"));
        EXPECT_EQ(read_file("velto.log"), "/s\n");
    }
}

TEST(Render, OutputNameNeverReachesTheShell)
{
    // With "case keep" the name reaches the command as written; a name that
    // would run a command in the batch file's shell is refused by the
    // reader, in every way of rendering.
    for (const char *env : {"ZEFD_JOBS=1", "", "ZEFD_PER_FRAME=1"}) {
        SCOPED_TRACE(env);
        render_dir r(FIXTURE_DIR, "move.zef");
        r.env = env;
        ASSERT_EQ(
            system("printf 'case keep\\n' | cat - velto.syn > syn.tmp && mv syn.tmp velto.syn && "
                   "sed -i 's/^output .*/output  x$(touch${IFS}CANARY)/' '$RENDER.ZEF'"),
            0);
        r.run("1", "2", "1");
        EXPECT_FALSE(file_exists("CANARY"));
        EXPECT_TRUE(r.said("ERROR: Output name x$(touch${IFS}CANARY) holds a character a shell "
                           "would take ($) at line 9\n"))
            << r.out;
        EXPECT_TRUE(r.said("frames 1 to 2 not rendered")) << r.out;
    }
}

TEST(Render, LinkNamedLikeAFrameIsReplacedNotWrittenThrough)
{
    // POV-Ray itself replaces an image that exists, but writes through a
    // link whose target does not exist yet.
    for (const char *env : {"ZEFD_JOBS=1", ""}) {
        SCOPED_TRACE(env);
        render_dir r(FIXTURE_DIR, "move.zef");
        r.env = env;
        ASSERT_EQ(symlink("planted", "move0001.png"), 0);
        r.run("1", "2", "1");
        EXPECT_FALSE(file_exists("planted"));
        struct stat st;
        ASSERT_EQ(lstat("move0001.png", &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        png_image_gray img;
        EXPECT_EQ(read_png_gray("move0001.png", &img), 0) << r.out << r.err;
    }
}

TEST(Render, ProjectSavedBeforeItsFirstRenderIsRefusedBeforeTheRange)
{
    // What the editor saves before the render dialog ever ran: an empty
    // template, an empty command and no image size.  No frame is tried; the
    // editor is told what is missing.
    for (const char *env : {"ZEFD_JOBS=1", ""}) {
        SCOPED_TRACE(env);
        render_dir r(FIXTURE_DIR, "move.zef");
        r.env = env;
        write_file("$RENDER.ZEF", "last    30\nstart   1\nstop    30\nstep    1\nwidth   0\n"
                                  "height  0\ninput   \noutput  tmp_rndr\ncommand \n");
        r.run("1", "30", "1");
        const char *why = "$RENDER.ZEF names no scene template and no raytracer command (its "
                          "input and command lines are empty)";
        EXPECT_TRUE(r.said(std::string("\nZEFD: ") + why + " -- nothing rendered\n")) << r.out;
        EXPECT_FALSE(r.said("zef3 $render.zef")) << r.out;
        EXPECT_EQ(read_file("velto.log"), "/s\n");
        EXPECT_EQ(read_file("$velto.msg"), std::string("Render not started: ") + why + "\n");
    }
}

// POV-Ray that cannot write (the disk full, here its file size limit)
// aborts while rendering ("Cannot access data in file", status 134) and
// leaves its render state file, as large as the image in memory, beside
// the image it could not write.  Frame by frame, in the project itself or
// through a linked directory of a job directory, that file goes with the
// failed run.
TEST(Render, RunThatFailsWhileRenderingLeavesNoStateFile)
{
    struct {
        const char *name, *env, *image; // the image's name, as the command names it
    } cases[] = {
        {"one after another", "ZEFD_JOBS=1", "demo%f%.png"},
        {"side by side, through a linked directory", "ZEFD_JOBS=2 ZEFD_PER_FRAME=1",
         "frames/demo%f%.png"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        render_dir r(DEMO_DIR, "demo.zef");
        mkdir("frames", 0755);
        std::string sed = std::string("sed -i 's|+odemo%f%.png|+o") + c.image + "|' '$RENDER.ZEF'";
        ASSERT_EQ(system(sed.c_str()), 0);
        mkdir("full", 0755);
        write_script("full/povray",
                     "PATH=/usr/bin:/bin\ntrap '' XFSZ\nulimit -f 16\nexec povray \"$@\"");
        r.env = c.env;
        r.run("1", "2", "1", r.dir.at("full") + ":/usr/bin:/bin");
        EXPECT_NE(r.err.find("Cannot access data in file"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("execute error: exit status 134\n"), std::string::npos) << r.err;
        EXPECT_TRUE(r.said("ZEFD: removed POV-Ray's render state file ")) << r.out;
        for (const char *dir : {".", "frames"}) {
            std::string left = std::string(dir) + "/demo0001.pov-state";
            EXPECT_FALSE(file_exists(left.c_str())) << left;
            left = std::string(dir) + "/demo0001.png";
            EXPECT_FALSE(file_exists(left.c_str())) << left;
        }
        EXPECT_EQ(read_file("velto.log"), "/s\n");
    }
}

} // namespace
