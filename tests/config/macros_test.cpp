// Macro expansion of command lines with a fake environment, the project
// base name and the FLI/FLC detection.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <sys/time.h>

#include "editor/shell/macros.h"
#include "editor/shell/shell_state.h"
#include "model/writer.h"
#include "tests/config/message_log.h"
#include "tests/dos/scratch_dir.h"

static std::map<std::string, std::string> fake_env;

static const char *lookup(const char *name)
{
    auto it = fake_env.find(name);
    return it == fake_env.end() ? nullptr : it->second.c_str();
}

class Macros : public ::testing::Test {
protected:
    void SetUp() override
    {
        log_messages();
        fake_env.clear();
        shell.macro_env = lookup;
        gdata = gbl_data();
        shell.current_render = gbl_render();
        g_cur_frame = 7;
        strcpy(file_nm, "C:\\SCENES\\MYDEMO.ZEF");
        shell.rdepth = 0;
    }
    // Expands text with capacity maxlen; the result or "FAILED".
    std::string expand(const char *text, int maxlen = 256)
    {
        char s[300];
        snprintf(s, sizeof s, "%s", text);
        int r = expand_macros(s, maxlen);
        EXPECT_EQ(shell.rdepth, 0);
        if (r != 0) {
            EXPECT_STREQ(s, text) << "a failed expansion leaves the text alone";
            return "FAILED";
        }
        return s;
    }
};

TEST_F(Macros, EveryBuiltInName)
{
    shell.current_render.resx = 320;
    shell.current_render.resy = 200;
    strcpy(gdata.ifile, "IMG%F%.TGA");
    strcpy(gdata.afile, "%p%.mp4");
    fake_env["R"] = "never used";
    struct {
        const char *in, *out;
    } table[] = {
        {"+W%W% +H%H% %R%", "+W320 +H200 "},
        {"%f% %F%", "0007 0007"},
        {"view %I%", "view IMG0007.TGA"},
        {"%T%", "IMG%F%.TGA"},
        {"%N%%M%.png", "%N%%F%.png"},
        {"%n%%m%", "%N%%F%"},
        {"play %A%", "play MYDEMO.mp4"},
        {"%P%", "MYDEMO"},
        {"%D%", "FLI"},
        {"no macros at all", "no macros at all"},
        {"", ""},
    };
    for (auto &c : table) EXPECT_EQ(expand(c.in), c.out) << c.in;
    EXPECT_TRUE(messages.empty());
}

TEST_F(Macros, EnvironmentFallback)
{
    fake_env["PATH"] = "/usr/bin:/bin";
    fake_env["EDITOR"] = "vi -n";
    fake_env["T"] = "tee";
    EXPECT_EQ(expand("%PATH%"), "/usr/bin:/bin");
    EXPECT_EQ(expand("%editor% demo.pov"), "vi -n demo.pov");
    // An empty image name falls back to the variable T, and to I, which
    // is not set.
    EXPECT_EQ(expand("%T%"), "tee");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(expand("x %I% y"), "FAILED");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "!Unknown variable: I");
    // R is empty without an environment fallback.
    EXPECT_EQ(expand("a%R%b"), "ab");
}

TEST_F(Macros, UnknownNamesAndLoneSigns)
{
    struct {
        const char *in, *name;
    } table[] = {
        {"%NOSUCH%", "NOSUCH"},
        {"50% done", " DONE"},
        {"%", ""},
        {"%%", ""},
        {"%ABCDEFGHIJKLMNOPQRST%", "ABCDEFGHIJKLMNOPQRS"}, // 20 characters
    };
    for (auto &c : table) {
        messages.clear();
        EXPECT_EQ(expand(c.in), "FAILED") << c.in;
        ASSERT_EQ(messages.size(), 1u) << c.in;
        EXPECT_EQ(messages[0], std::string("!Unknown variable: ") + c.name) << c.in;
    }
    fake_env["ABCDEFGHIJKLMNOPQRS"] = "nineteen";
    EXPECT_EQ(expand("%ABCDEFGHIJKLMNOPQRS%"), "nineteen");
}

TEST_F(Macros, TooLongResults)
{
    // The result must be shorter than the capacity.
    EXPECT_EQ(expand("%F%123456", 11), "0007123456");
    messages.clear();
    EXPECT_EQ(expand("%F%1234567", 11), "FAILED");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "!Expanded macro string too long");
    // A value that would not fit in the 256-byte output at all.
    fake_env["BIG"] = std::string(250, 'b');
    messages.clear();
    EXPECT_EQ(expand("%BIG%%BIG%"), "FAILED");
    EXPECT_EQ(messages[0], "!Expanded macro string too long");
    EXPECT_EQ(expand("%BIG%12345"), std::string(250, 'b') + "12345");
    EXPECT_EQ(expand("%BIG%123456"), "FAILED");
    // After every failure the depth is back to 0, so a good expansion
    // still expands.
    EXPECT_EQ(expand("%F%"), "0007");
}

TEST_F(Macros, NestedImageNameOneLevelDeep)
{
    strcpy(gdata.ifile, "A%I%B");
    EXPECT_EQ(expand("%I%"), "AA%I%BB");
    // The image name expanded alone (as View current frame does) takes
    // one more level, and still keeps the innermost %I%.
    EXPECT_EQ(expand(gdata.ifile, 26), "AAA%I%BBB");
    EXPECT_TRUE(messages.empty());

    // A nested expansion that fails shows its message and leaves the
    // name as configured; the outer expansion goes on.
    strcpy(gdata.ifile, "%NOPE%.TGA");
    EXPECT_EQ(expand("view %I%"), "view %NOPE%.TGA");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "!Unknown variable: NOPE");
    // An image name whose expansion does not fit 26 bytes.
    fake_env["LONG"] = std::string(30, 'l');
    strcpy(gdata.afile, "%LONG%");
    messages.clear();
    EXPECT_EQ(expand("%A%"), "%LONG%");
    EXPECT_EQ(messages[0], "!Expanded macro string too long");
}

TEST(BaseName, DriveDirectoryAndExtensionGo)
{
    struct {
        const char *in, *out;
    } table[] = {
        {"C:\\SCENES\\TEST.ZEF", "TEST"},  {"demo.zef", "DEMO"},     {"/tmp/x/Ball", "BALL"},
        {"averylongname.zef", "AVERYLON"}, {"UNTITLED", "UNTITLED"}, {"", ""},
    };
    for (auto &c : table) EXPECT_STREQ(strip_file_nm(c.in), c.out) << c.in;
}

static void touch(const char *name, time_t when)
{
    {
        std::ofstream out(name);
        out << "x";
    }
    struct timeval tv[2] = {{when, 0}, {when, 0}};
    utimes(name, tv);
}

TEST(FlxDetect, NewerFileWinsTiesGoToFlc)
{
    scratch_dir dir;
    const time_t t = 1700000000;
    EXPECT_STREQ(flx_detect("SCENE.ZEF"), "FLI");
    touch("scene.flc", t);
    EXPECT_STREQ(flx_detect("SCENE.ZEF"), "FLC");
    touch("SCENE.FLI", t + 60);
    EXPECT_STREQ(flx_detect("c:\\x\\scene.zef"), "FLI");
    touch("SCENE.FLI", t);
    EXPECT_STREQ(flx_detect("SCENE.ZEF"), "FLC");
    touch("scene.flc", t - 86400); // a day earlier, later time of day
    EXPECT_STREQ(flx_detect("SCENE.ZEF"), "FLI");
    remove("scene.flc");
    EXPECT_STREQ(flx_detect("SCENE.ZEF"), "FLI");
}
