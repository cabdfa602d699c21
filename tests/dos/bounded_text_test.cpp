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
        memset(dst, 'x', sizeof dst);
        copy_cut(dst, c.src, c.size);
        EXPECT_STREQ(dst, c.want) << c.src << " into " << c.size;
        EXPECT_EQ(dst[c.size], 'x') << "wrote past the field";
    }
}

TEST(BoundedText, CopyLeavesAFieldOfNoSizeAlone)
{
    char dst[4] = "old";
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
    append_cut(dst, "fghij", sizeof dst);
    EXPECT_STREQ(dst, "abcdefg");
    append_cut(dst, "k", sizeof dst);
    EXPECT_STREQ(dst, "abcdefg");
}

} // namespace
