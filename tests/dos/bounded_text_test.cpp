// Bounded copies into fixed fields: what does not fit is cut, the field is
// always terminated, and the source is read no further than the field holds.
#include "platform/bounded_text.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(BoundedText, CopyCutsToTheFieldAndTerminates)
{
    struct {
        const char *src;
        int size;
        const char *want;
    } cases[] = {
        {"", 8, ""},
        {"abc", 8, "abc"},
        {"abcdefg", 8, "abcdefg"},
        {"abcdefgh", 8, "abcdefg"},
        {"abcdefghij", 4, "abc"},
        {"abc", 1, ""},
    };
    for (const auto &c : cases) {
        char dst[16];
        // The fill gives the later check a known byte to look at. With size 8 the last byte a copy
        // may write is dst[7], so dst[8] must still be 'x'; the largest size here stays below the
        // 16 bytes of dst.
        memset(dst, 'x', sizeof dst);
        copy_cut(dst, c.src, c.size);
        EXPECT_STREQ(dst, c.want) << c.src << " into " << c.size;
        EXPECT_EQ(dst[c.size], 'x') << "wrote past the field";
    }
}

TEST(BoundedText, CopyLeavesAFieldOfNoSizeAlone)
{
    char dst[4] = "old";
    // A size of zero or less leaves no room even for a terminator, so the old text has to stay as
    // it was.
    copy_cut(dst, "new", 0);
    EXPECT_STREQ(dst, "old");
    copy_cut(dst, "new", -1);
    EXPECT_STREQ(dst, "old");
}

TEST(BoundedText, CopyReadsAnUnterminatedSourceOnlyAsFarAsItKeeps)
{
    // A source of exactly the field's capacity with no terminator after it:
    // under the address sanitizer a read past it would be reported.
    char *src = new char[5];
    memcpy(src, "abcde", 5);
    char dst[6];
    copy_cut(dst, src, 6);
    EXPECT_STREQ(dst, "abcde");
    delete[] src;
}

TEST(BoundedText, AppendCutsWhatDoesNotFit)
{
    char dst[8] = "abc";
    append_cut(dst, "de", sizeof dst);
    EXPECT_STREQ(dst, "abcde");
    // Five characters and the terminator leave room for two more in 8 bytes, so "fghij" adds only
    // "fg".
    append_cut(dst, "fghij", sizeof dst);
    EXPECT_STREQ(dst, "abcdefg");
    append_cut(dst, "k", sizeof dst);
    EXPECT_STREQ(dst, "abcdefg");
}

TEST(BoundedText, JoinPutsOneSeparatorBetweenDirectoryAndName)
{
    struct {
        const char *dir, *name;
        int size;
        const char *want;
        int cut;
    } cases[] = {
        {"job", "a.png", 16, "job/a.png", 0}, {"", "a.png", 16, "a.png", 0},
        {"/", "a.png", 16, "/a.png", 0},      {"job/", "a.png", 16, "job/a.png", 0},
        {"job", "", 16, "job/", 0},           {"job", "a.png", 10, "job/a.png", 0},
        {"job", "a.png", 9, "job/a.pn", 1},   {"job", "a.png", 4, "job", 1},
        {"jobs", "a.png", 4, "job", 1},       {"job", "a.png", 1, "", 1},
    };
    for (const auto &c : cases) {
        char dst[32];
        memset(dst, 'x', sizeof dst);
        EXPECT_EQ(join_path(dst, c.size, c.dir, c.name), c.cut) << c.dir << " " << c.name;
        EXPECT_STREQ(dst, c.want) << c.dir << " " << c.name << " into " << c.size;
        EXPECT_EQ(dst[c.size], 'x') << "wrote past the field";
    }
    char none[4] = "old";
    // With no room the join still reports a cut, but writes nothing.
    EXPECT_EQ(join_path(none, 0, "job", "a"), 1);
    EXPECT_STREQ(none, "old");
}

TEST(BoundedText, JoinAddsANameToThePathItHolds)
{
    char path[16];
    EXPECT_EQ(join_path(path, sizeof path, "job", "img"), 0);
    // The destination is also the directory here, so the join must not overwrite the path before
    // it has used it.
    EXPECT_EQ(join_path(path, sizeof path, path, "i01.png"), 0);
    EXPECT_STREQ(path, "job/img/i01.png");
    // The path's 15 characters and terminator fill all 16 bytes, so "/x" is dropped whole and the
    // result is 1.
    EXPECT_EQ(join_path(path, sizeof path, path, "x"), 1);
    EXPECT_STREQ(path, "job/img/i01.png");
}

} // namespace
