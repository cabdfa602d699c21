// Template line expansion and the frame's command, on a loaded animation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "generator/frame.h"
#include "generator/template.h"
#include "model/model.h"
#include "motion/motion_context.h"
#include "run_program.h"

// Feeds single template lines to the generator's expansion code and checks the text, the messages
// and the error flag that come out. SetUp writes a syntax file and an animation into a fresh
// directory and loads them, so the tests start with one object, ball, in the generator's global
// state. expand then puts a line into the global buf, runs process_input on it until nothing is
// left to do, and returns buf, with what was printed kept in printed. A test needing other
// settings calls load again, which replaces the objects.
class TemplateTest : public ::testing::Test {
protected:
    std::string dir, syn;
    std::string printed; // what the last expansion printed
    motion_context mc;   // the frame expanded, 1 unless a test sets it

    void SetUp() override
    {
        dir = make_dir();
        g_err_flg = 0;
        load("location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\n",
             "width 640\nheight 480\ninput scene.pov\n"
             "object ball (1,1,1)\n1 location (1,2,3)\n1 rotate (0.5, 0, 1.0)\n1 radius (0.25)\n"
             "1 scale (2, 3, 4)\nend\n");
    }
    void TearDown() override
    {
        // The objects and syntax_file are globals that outlive the fixture. syntax_file points
        // into the member syn, so it goes back to a literal before syn is destroyed.
        free_objects();
        syntax_file = "velto.syn";
        remove_dir(dir);
    }
    void load(const std::string &syntax, const std::string &anim)
    {
        // Drops the objects of an earlier load, since SetUp has already loaded once when a test
        // calls this itself.
        free_objects();
        syn = dir + "/velto.syn";
        write_file(syn, syntax);
        write_file(dir + "/a.zef", anim);
        // Holds a pointer, not a copy: syn is a member so that its text stays valid after load
        // returns.
        syntax_file = syn.c_str();
        std::string name = dir + "/a.zef";
        testing::internal::CaptureStdout();
        ASSERT_EQ(load_file(name.c_str()), 0);
        testing::internal::GetCapturedStdout();
        g_err_flg = 0;
    }
    // Expands one template line as the frame run does.
    std::string expand(const char *line)
    {
        std::snprintf(buf, LINE_SIZE, "%s", line);
        testing::internal::CaptureStdout();
        // process_input returns nonzero while the line needs another pass. The bound of 1000 turns
        // an expansion that never settles into a failed comparison instead of a hang.
        int passes = 0;
        while (process_input(&mc) && passes < 1000) passes++;
        printed = testing::internal::GetCapturedStdout();
        return buf;
    }
    static std::string error(const std::string &text)
    {
        return "  ERROR: \"" + text + "\" in scene.pov\n\n";
    }
};

TEST_F(TemplateTest, MarkersAndMacros)
{
    // Rotations are given in radians and written in degrees with first and last components
    // exchanged: (0.5, 0, 1.0) becomes 57.295780, 0, 28.647890. A trailing // comment goes but the
    // blank before it stays, an object without a path gives empty text, and percent signs that
    // form no marker are left alone.
    struct Case {
        int frame;
        const char *line, *result;
    } cases[] = {
        {1, "Translate <%Ball Location%> // moves", "translate <1.000000, 2.000000, 3.000000> "},
        {1, "rotate <%ball rotate%>", "rotate <57.295780, 0.000000, 28.647890>"},
        {1, "scale <%ball   scale%>", "scale <2.000000, 3.000000, 4.000000>"},
        {1, "r %ball radius%;", "r 0.250000;"},
        {1, "p(%ball path%)", "p()"},
        {3, "image_%f%.tga", "image_3.tga"},
        {5, "%ball radius% %f% %f%", "0.250000 5 5"},
        {1, "50% off, 30% on", "50% off, 30% on"},
        {1, "100%", "100%"},
        {1, "no markers at all", "no markers at all"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        mc.frame = c.frame;
        EXPECT_EQ(expand(c.line), c.result);
        EXPECT_EQ(printed, "");
        EXPECT_EQ(g_err_flg, 0);
    }
}

TEST_F(TemplateTest, CommasOff)
{
    load("commas off\nlocation 0\n",
         "input scene.pov\nobject ball (1,1,1)\n1 location (1,2,3)\nend\n");
    EXPECT_EQ(expand("<%ball location%>"), "<1.000000 2.000000 3.000000>");
}

// With "case keep" a line is written as it stands, identifiers and
// strings in their own case, while macros and markers match in any case;
// without it the same lines are lower-cased as always.
TEST_F(TemplateTest, CaseKeptOrLowered)
{
    struct Case {
        const char *line, *kept, *lowered;
    } cases[] = {
        {"pigment { color Gray60 * %Ball Radius% } // Grey", "pigment { color Gray60 * 0.250000 } ",
         "pigment { color gray60 * 0.250000 } "},
        {"text { ttf \"timrom.ttf\" \"Frame %F% of Velto\" 0.1, 0 }",
         "text { ttf \"timrom.ttf\" \"Frame 4 of Velto\" 0.1, 0 }",
         "text { ttf \"timrom.ttf\" \"frame 4 of velto\" 0.1, 0 }"},
        {"Translate <%BALL LOCATION%> Size %w%x%H% %f%",
         "Translate <1.000000, 2.000000, 3.000000> Size 640x480 4",
         "translate <1.000000, 2.000000, 3.000000> size 640x480 4"},
        {"#declare T_Mine = texture { T_Stone1 scale %ball SCALE% }",
         "#declare T_Mine = texture { T_Stone1 scale 2.000000, 3.000000, 4.000000 }",
         "#declare t_mine = texture { t_stone1 scale 2.000000, 3.000000, 4.000000 }"},
    };
    const char *syntax = "location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\n";
    const char *anim =
        "width 640\nheight 480\ninput scene.pov\n"
        "object ball (1,1,1)\n1 location (1,2,3)\n1 radius (0.25)\n1 scale (2, 3, 4)\nend\n";
    // The setting comes from the syntax file, so each round reloads; the second puts "case keep"
    // in front of the same syntax.
    for (int keep = 0; keep < 2; keep++) {
        load(std::string(keep ? "case keep\n" : "") + syntax, anim);
        mc.frame = 4;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.line);
            EXPECT_EQ(expand(c.line), keep ? c.kept : c.lowered);
            EXPECT_EQ(printed, "");
            EXPECT_EQ(g_err_flg, 0);
        }
    }
}

TEST_F(TemplateTest, UnknownObjectsAndAttributes)
{
    // In a line without markers a macro is replaced once. A repeated %f% is then looked up as an
    // object, whose name runs to the next blank and so includes the closing percent sign: "f%". A
    // marker that fails is cut out and the rest of the line stays; with no attribute given, the
    // message has an empty name between two blanks.
    struct Case {
        int frame;
        const char *line, *result, *message;
    } cases[] = {
        {3, "a %f% b %f% c", "a 3 b  c", "Object f% not found"},
        {3, "%w%x%h% and %W%", "640x480 and ", "Object w% not found"},
        {1, "x <%ghost location%> y", "x <> y", "Object ghost not found"},
        {1, "x <%ball colour%> y", "x <> y", "Attribute colour not found"},
        {1, "lone %ball%", "lone ", "Attribute  not found"},
        {1, "lone %ball %", "lone ", "Attribute  not found"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // The flag stays raised after an error, so without this a later case could pass on the
        // flag of an earlier one.
        g_err_flg = 0;
        mc.frame = c.frame;
        EXPECT_EQ(expand(c.line), c.result);
        EXPECT_EQ(printed, error(c.message));
        EXPECT_EQ(g_err_flg, 1);
    }
}

TEST_F(TemplateTest, LineOutgrowingItsBufferIsCutAndReported)
{
    // The coordinates take 28 characters where the marker took 15, so each expansion adds 13. The
    // line grows from 236 to 249, which fits, and then to 262, which is over the limit of 255.
    std::string line(200, 'a');
    line += " <%ball location%> <%ball location%>";
    std::string result = expand(line.c_str());
    EXPECT_EQ(result.size(), (size_t)LINE_SIZE - 1);
    EXPECT_EQ(result.substr(0, 202), std::string(200, 'a') + " <");
    EXPECT_EQ(printed, error("Line 0 longer than 255 characters at frame 1"));
    EXPECT_EQ(g_err_flg, 1);
}

TEST_F(TemplateTest, SubStr)
{
    // sub_str replaces the first match only, and returns 0 also when there is none. The last call
    // needs 6 + 10 characters and a terminator, 17 bytes in 16, so it keeps 15 characters and
    // returns 1.
    char text[16] = "a %x% b %x%";
    EXPECT_EQ(sub_str(text, sizeof text, "%x%", "1"), 0);
    EXPECT_STREQ(text, "a 1 b %x%");
    EXPECT_EQ(sub_str(text, sizeof text, "%y%", "1"), 0);
    EXPECT_STREQ(text, "a 1 b %x%");
    EXPECT_EQ(sub_str(text, sizeof text, "%x%", "0123456789"), 1);
    EXPECT_STREQ(text, "a 1 b 012345678");
}

TEST_F(TemplateTest, BuildCommand)
{
    char cmd[CMD_SIZE];
    std::strcpy(src_out, "out");
    std::strcpy(pov_cmd, "render +i tmp_rndr.pov +o %n%%f%.tga");
    EXPECT_EQ(build_command(cmd, 12), 0);
    // In a command the frame number is padded to four digits, unlike %f% in a template line, where
    // frame 3 is plain "3".
    EXPECT_STREQ(cmd, "render +i tmp_rndr.pov +o out0012.tga");
    // Held as read ("case keep"): the macros are found in either case.
    std::strcpy(pov_cmd, "Render +I tmp_rndr.pov +O %N%%F%.TGA");
    EXPECT_EQ(build_command(cmd, 12), 0);
    EXPECT_STREQ(cmd, "Render +I tmp_rndr.pov +O out0012.TGA");

    // A command that outgrows its buffer is refused, never cut silently.
    std::strcpy(src_out, std::string(49, 'o').c_str());
    // The text before the macros is 249 characters long; "0012" and the 49 letters of src_out
    // bring it to 302, past the limit of 299.
    std::strcpy(pov_cmd, ("r" + std::string(247, 'x') + " %f%%n%").c_str());
    g_err_flg = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(build_command(cmd, 12), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              error("Command longer than 299 characters at frame 12"));
    EXPECT_EQ(g_err_flg, 1);
}
