// Real POV-Ray scenes through zefd: the stones example on the standard
// include files, a command with Linux paths, and a stock POV-Ray sample
// scene made into a template, which must render the very picture POV-Ray
// makes of the original.
#include "render_dir.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

// Attribute words of the scenes written here, after the two settings.
const char *const SYNTAX = "case keep\nslash keep\nlocation 0\nrotate 0\nscale 0\nclock 1\n";

TEST(PovrayScenes, StonesExampleRendersItsFirstAndLastFrames)
{
    render_dir r(STONES_DIR, "stones.zef");
    // A quarter of the size, to keep the test quick.
    ASSERT_EQ(system("sed -i 's/+W320 +H240/+W80 +H60/' '$RENDER.ZEF'"), 0);
    r.run("1", "24", "23");
    ASSERT_EQ(read_file("velto.log"), "/s\n") << r.out << r.err;
    EXPECT_TRUE(r.said(" done (2 of 2)")) << r.out;
    EXPECT_EQ(r.err.find("Parse Error"), std::string::npos) << r.err;
    png_image_gray first, last;
    ASSERT_EQ(read_png_gray("stones0001.png", &first), 0) << r.out << r.err;
    ASSERT_EQ(read_png_gray("stones0024.png", &last), 0) << r.out << r.err;
    EXPECT_EQ(first.width, 80);
    EXPECT_EQ(first.height, 60);
    EXPECT_NE(first.pixels, last.pixels);
}

// With "slash keep" the command may write into a subdirectory and name an
// include directory by its absolute path; the scene includes a file found
// only there.
TEST(PovrayScenes, SlashKeepCommandRendersIntoASubdirectory)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    ASSERT_EQ(mkdir("frames", 0755), 0);
    ASSERT_EQ(mkdir("own_lib", 0755), 0);
    write_file("own_lib/ball_colour.inc", "#declare Ball_Colour = color rgb 1;\n");
    write_file("velto.syn", SYNTAX);
    write_file("move.pov",
               "#include \"ball_colour.inc\"\n"
               "camera { location <0, 0, -10> look_at 0 }\n"
               "light_source { <0, 0, -10> color rgb 1 }\n"
               "sphere { <%ball location%>, 1 pigment { Ball_Colour } finish { ambient 1 } }\n");
    std::string zef = "width 80\nheight 60\ninput move.pov\noutput tmp_rndr\n"
                      "command povray +I%N%.pov +Oframes/Move%F%.png +W80 +H60 -D +L" +
                      r.dir.at("own_lib") +
                      "\nobject ball (1,1,1)\n1 location (-2, 0, 0)\n3 location (2, 0, 0)\nend\n";
    write_file("$RENDER.ZEF", zef.c_str());
    r.run("1", "3", "2");
    EXPECT_TRUE(r.said(" done (2 of 2)")) << r.out << r.err;
    for (const char *name : {"frames/Move0001.png", "frames/Move0003.png"}) {
        png_image_gray img;
        ASSERT_EQ(read_png_gray(name, &img), 0) << name << "\n" << r.out << r.err;
        double x, y;
        EXPECT_GT(bright_centroid(&img, 128, &x, &y), 50) << name;
    }
    EXPECT_FALSE(file_exists("Move0001.png"));
}

// A project kept in a directory beside its shared files: the template
// includes "../lib/...", the command writes "+O../frames/..." or the
// animation names the template "../common/move.pov".  Side by
// side, chunked or not, every frame must render as it does one after
// another (a job directory lies one level deeper, where "../" leads into
// the project), each image where its path names it.
TEST(PovrayScenes, PathsThroughTheParentDirectoryRenderSideBySide)
{
    render_dir r(FIXTURE_DIR, "move.zef");
    ASSERT_EQ(mkdir("lib", 0755), 0);
    ASSERT_EQ(mkdir("frames", 0755), 0);
    write_file("lib/ball_colour.inc", "#declare Ball_Colour = color rgb 1;\n");
    ASSERT_EQ(mkdir("common", 0755), 0);
    struct {
        const char *include, *image, *option, *input;
    } cases[] = {
        {"../lib/ball_colour.inc", "Move%F%.png", "", "move.pov"},
        {"../lib/ball_colour.inc", "Move%F%.png", "--per-frame", "move.pov"},
        {"ball_colour.inc", "../frames/Move%F%.png", "", "move.pov"},
        {"ball_colour.inc", "../frames/Move%F%.png", "--per-frame", "move.pov"},
        {"ball_colour.inc", "Move%F%.png", "", "../common/move.pov"},
        {"ball_colour.inc", "Move%F%.png", "--per-frame", "../common/move.pov"},
    };
    for (auto &c : cases) {
        std::string where = std::string(c.include) + " " + c.image + " " + c.option + " " + c.input;
        ASSERT_EQ(system("rm -rf shot frames/* && mkdir shot && cp lib/ball_colour.inc shot/"), 0);
        write_file("shot/velto.syn", SYNTAX);
        std::string pov = std::string("#include \"") + c.include + "\"\n" +
                          "camera { location <0, 0, -10> look_at 0 }\n"
                          "sphere { <%ball location%>, 1 pigment { Ball_Colour } "
                          "finish { ambient 1 } }\n";
        std::string template_path = std::string("shot/") + c.input;
        write_file(template_path.c_str(), pov.c_str());
        std::string zef = std::string("width 80\nheight 60\ninput ") + c.input +
                          "\noutput tmp_rndr\ncommand povray +I%N%.pov +O" + c.image +
                          " +W80 +H60 -D\nobject ball (1,1,1)\n1 location (-2, 0, 0)\n"
                          "3 location (2, 0, 0)\nend\n";
        write_file("shot/$RENDER.ZEF", zef.c_str());
        std::string cmd = "cd shot && PATH='" + r.dir.at("bin") + ":/usr/bin:/bin' ../bin/zefd " +
                          "--no-editor " + c.option +
                          " move.zef zefd.exe '$RENDER.ZEF' 1 3 1 > ../out.txt 2>&1 < /dev/null";
        int s = system(cmd.c_str());
        std::string out = read_file("out.txt");
        EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << where << "\n" << out;
        EXPECT_NE(out.find(" done (3 of 3)"), std::string::npos) << where << "\n" << out;
        const char *dir = strstr(c.image, "../frames") ? "frames/" : "shot/";
        for (int f = 1; f <= 3; ++f) {
            std::string name = std::string(dir) + "Move000" + std::to_string(f) + ".png";
            png_image_gray img;
            EXPECT_EQ(read_png_gray(name.c_str(), &img), 0) << where << ": " << name;
        }
    }
}

// POV-Ray's own sample of float functions: its clock and its camera
// position become markers, the two settings are added, and frame 3 of a
// 0..1 clock key rendered through zefd equals POV-Ray's render of the
// untouched scene at clock 0.5, pixel for pixel.
TEST(PovrayScenes, StockSampleAsTemplateRendersTheSamePicture)
{
    const char *sample = "/usr/share/doc/povray/examples/animations/float1/float1.pov";
    if (!file_exists(sample)) GTEST_SKIP() << sample << " is not installed (povray-examples)";
    render_dir r(FIXTURE_DIR, "move.zef");
    std::string copy =
        std::string("cp ") + sample +
        " original.pov && sed -e 's/^#declare A = clock;/#declare A = %dial clock%;/' "
        "-e 's/location  <0, 0, -120>/location  <%Eye Location%>/' original.pov > float1.pov";
    ASSERT_EQ(system(copy.c_str()), 0);
    ASSERT_NE(system("cmp -s original.pov float1.pov"), 0);
    ASSERT_EQ(system("grep -c '%' float1.pov | grep -qx 2"), 0) << "both markers in place";
    write_file("velto.syn", SYNTAX);
    write_file("$RENDER.ZEF", "width 160\nheight 120\ninput float1.pov\noutput tmp_rndr\n"
                              "command povray +I%N%.pov +Oframes/float1_%F%.png +W160 +H120 +FN -D "
                              "+L/usr/share/povray-3.7/include\n"
                              "object dial (1,1,1)\n1 clock (0)\n5 clock (1)\nend\n"
                              "object eye (1,1,1)\n1 location (0, 0, -120)\nend\n");
    ASSERT_EQ(mkdir("frames", 0755), 0);
    r.run("3", "3", "1");
    EXPECT_TRUE(r.said(" done (1 of 1)")) << r.out << r.err;
    ASSERT_EQ(system("povray +Ioriginal.pov +K0.5 +Ooriginal.png +W160 +H120 +FN -D 2>/dev/null"),
              0);
    ASSERT_TRUE(file_exists("original.png"));
    // ImageMagick prints the number of differing pixels on standard error
    // (and ends with status 1 when there are any).
    int same = system("compare -metric AE frames/float1_0003.png original.png null: 2> ae.txt");
    std::string ae = read_file("ae.txt");
    EXPECT_EQ(atof(ae.c_str()), 0.0) << ae;
    EXPECT_EQ(same, 0) << ae;
}

} // namespace
