// The argument vector of the hand-over and the text Verify shows.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "editor/shell/chain_args.h"
#include "tests/dos/scratch_dir.h"

// Checks how a command line is split into the argument vector for a hand-over, and how a long
// command is cut for display. The vector tests go through this helper, which copies the words out
// and expects a null after the last one. A negative count means the command was refused, so the
// array is then not read.
static std::vector<std::string> words_of(const char *prog, const char *project, const char *cmd,
                                         int *count)
{
    static char buf[256];
    snprintf(buf, sizeof buf, "%s", cmd);
    char *argv[CHAIN_ARGV_SIZE];
    *count = chain_argv(prog, project, buf, argv);
    std::vector<std::string> v;
    if (*count < 0) return v;
    for (int i = 0; i < *count; i++) v.push_back(argv[i]);
    EXPECT_EQ(argv[*count], nullptr);
    return v;
}

TEST(ChainArgs, RenderAndToolVectors)
{
    scratch_dir dir;
    int n;
    EXPECT_EQ(words_of("zefd.exe", "DEMO.ZEF", "zefd.exe $RENDER.ZEF 12 12 1", &n),
              (std::vector<std::string>{"zefd.exe", "DEMO.ZEF", "zefd.exe", "$RENDER.ZEF", "12",
                                        "12", "1"}));
    // Leading, trailing and repeated spaces make no empty words.
    EXPECT_EQ(words_of("vtswap.exe", "DEMO.ZEF", "  feh   frame0012.png ", &n),
              (std::vector<std::string>{"vtswap.exe", "DEMO.ZEF", "feh", "frame0012.png"}));
    // Tabs do not separate words.
    EXPECT_EQ(words_of("vtswap.exe", "P", "a\tb  c", &n),
              (std::vector<std::string>{"vtswap.exe", "P", "a\tb", "c"}));
    EXPECT_EQ(words_of("vtswap.exe", "P", "", &n), (std::vector<std::string>{"vtswap.exe", "P"}));
}

TEST(ChainArgs, AtMostTwentySevenWords)
{
    std::string cmd;
    // 27 words plus the program and project give 29, and the trailing space adds none; the "x"
    // makes a 28th word, which is refused with -1.
    for (int i = 0; i < 27; i++) cmd += "w ";
    int n;
    words_of("vtswap.exe", "P", cmd.c_str(), &n);
    EXPECT_EQ(n, 29);
    cmd += "x";
    words_of("vtswap.exe", "P", cmd.c_str(), &n);
    EXPECT_EQ(n, -1);
}

TEST(ChainArgs, FileNamesGetTheirRealCase)
{
    scratch_dir dir;
    {
        std::ofstream out("frame0007.png");
        out << "x";
    }
    {
        std::ofstream out("DEMO.mp4");
        out << "x";
    }
    int n;
    // The command's first word keeps its case even though a file matches it; later words take the
    // case found on disk, and other.png, which has no file, stays as typed.
    EXPECT_EQ(
        words_of("vtswap.exe", "DEMO.ZEF", "FRAME0007.PNG FRAME0007.PNG demo.MP4 other.png", &n),
        (std::vector<std::string>{"vtswap.exe", "DEMO.ZEF", "FRAME0007.PNG", "frame0007.png",
                                  "DEMO.mp4", "other.png"}));
}

TEST(VerifyText, ThirtyFiveCharactersThenDots)
{
    char out[VERIFY_TEXT_SIZE];
    // 35 characters fit whole; a 36th is replaced by three dots, giving 38 characters.
    const std::string c35(35, 'c');
    verify_text(c35.c_str(), out);
    EXPECT_EQ(std::string(out), c35);
    verify_text((c35 + "d").c_str(), out);
    EXPECT_EQ(std::string(out), c35 + "...");
    verify_text("zefd.exe $RENDER.ZEF 1 30 1", out);
    EXPECT_STREQ(out, "zefd.exe $RENDER.ZEF 1 30 1");
}
