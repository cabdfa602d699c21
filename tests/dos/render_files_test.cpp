// The fixed names of a render's files, which the generator writes and the
// driver, the editor and the scripts beside them find the files by, and
// the one reading of a batch file's command line.
#include "platform/render_files.h"

#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(RenderFiles, NamesOfAFramesFiles)
{
    char name[64];
    EXPECT_EQ(scene_name(name, sizeof name, ".pov"), 0);
    EXPECT_STREQ(name, "tmp_rndr.pov");
    EXPECT_EQ(range_scene_name(name, sizeof name, 7, ".pov"), 0);
    EXPECT_STREQ(name, "tmp_rndr0007.pov");
    EXPECT_EQ(range_scene_name(name, sizeof name, 12345, ""), 0);
    EXPECT_STREQ(name, "tmp_rndr12345");
    EXPECT_EQ(range_batch_name(name, sizeof name, 7), 0);
    EXPECT_STREQ(name, "$TMP_BAT0007.BAT");
    EXPECT_STREQ(batch_name, "$TMP_BAT.BAT");
    EXPECT_STREQ(render_copy_name, "$RENDER.ZEF");
    EXPECT_STREQ(render_lock_name, ".zefd_lock");
    EXPECT_STREQ(handback_name, "$velto.msg");
    // A name that does not fit is cut and said so.
    char small[12];
    EXPECT_EQ(range_scene_name(small, sizeof small, 7, ".pov"), 1);
    EXPECT_STREQ(small, "tmp_rndr000");
    EXPECT_EQ(range_batch_name(small, sizeof small, 7), 1);
    EXPECT_EQ(scene_name(small, sizeof small, ".pov"), 1);
    EXPECT_EQ(scene_name(small, 0, ".pov"), 1);
}

TEST(RenderFiles, FrameNumbersHaveFourDigitsAtLeast)
{
    struct {
        int frame;
        const char *text;
    } cases[] = {{7, "0007"}, {1, "0001"}, {9999, "9999"}, {10000, "10000"}, {1000000, "1000000"}};
    for (auto &c : cases) {
        char text[16];
        EXPECT_EQ(frame_number(text, sizeof text, c.frame), 0);
        EXPECT_STREQ(text, c.text);
    }
    char small[4];
    EXPECT_EQ(frame_number(small, sizeof small, 7), 1);
    EXPECT_STREQ(small, "000");
}

TEST(RenderFiles, TellsTheGeneratorsFilesByTheStartOfTheirNames)
{
    struct {
        const char *name;
        int scene, batch;
    } cases[] = {
        {"tmp_rndr.pov", 1, 0},     {"TMP_RNDR0007.POV", 1, 0}, {"tmp_rndr", 1, 0},
        {"tmp_rnd.pov", 0, 0},      {"a_tmp_rndr.pov", 0, 0},   {"$TMP_BAT.BAT", 0, 1},
        {"$tmp_bat0007.bat", 0, 1}, {"TMP_BAT.BAT", 0, 0},      {"demo0007.png", 0, 0},
    };
    for (auto &c : cases) {
        EXPECT_EQ(is_scene_file(c.name), c.scene) << c.name;
        EXPECT_EQ(is_batch_file(c.name), c.batch) << c.name;
    }
}

TEST(RenderFiles, BatchFileMustHoldOneLine)
{
    scratch_dir dir;
    struct {
        const char *text;
        int result;
        const char *line;
    } cases[] = {
        {"povray +itmp_rndr.pov\n", 0, "povray +itmp_rndr.pov"},
        {"\n  povray +itmp_rndr.pov \r\n\n", 0, "povray +itmp_rndr.pov"},
        {"povray +itmp_rndr.pov", 0, "povray +itmp_rndr.pov"},
        {"povray a\npovray b\n", 1, ""},
        {"", 1, ""},
        {" \t\r\n\n", 1, ""},
    };
    for (auto &c : cases) {
        write_file("b.bat", c.text);
        char line[256];
        EXPECT_EQ(read_batch_line("b.bat", line, sizeof line), c.result) << c.text;
        if (c.result == 0) {
            EXPECT_STREQ(line, c.line);
        }
    }
    EXPECT_EQ(read_batch_line("missing.bat", nullptr, 0), 1);
}

TEST(RenderFiles, BatchLineIsFoundWhateverTheCaseAndMustFit)
{
    scratch_dir dir;
    write_file("$TMP_BAT.BAT", "povray +itmp_rndr.pov +oa.png\n");
    char line[64];
    EXPECT_EQ(read_batch_line("$tmp_bat.bat", line, sizeof line), 0);
    EXPECT_STREQ(line, "povray +itmp_rndr.pov +oa.png");
    // A line longer than the caller's room is no command to run.
    char small[8];
    EXPECT_EQ(read_batch_line("$TMP_BAT.BAT", small, sizeof small), 1);
    // Nor is one longer than any batch file's line can be.
    write_file("long.bat", ("povray " + std::string(3000, 'x') + "\n").c_str());
    char big[4096];
    EXPECT_EQ(read_batch_line("long.bat", big, sizeof big), 1);
}

} // namespace
