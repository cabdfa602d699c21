// The extended-memory driver stand-in and the line store built on it.
#include "imgstore.h"
#include "xms.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Puts the driver back to its defaults after a test changed it.
struct DriverSettings : ::testing::Test {
    // gtest calls this even when an assertion ended the test early. The settings outlive the test,
    // so without it later stores would find no driver or no memory.
    void TearDown() override
    {
        xms_set_driver(1);
        xms_set_capacity(16384);
    }
};

TEST(XmsStoreGeometry, RowLengthIsRoundedUpToFourAndBlockToKilobytes)
{
    // The block is rows times the rounded row length, rounded up to kilobytes: 10 rows of 93 bytes
    // take 10 x 96 = 960 bytes, so 1 KB.
    struct {
        int rows, bytes, blklen;
        unsigned long kb;
    } cases[] = {
        {6000, 90, 92, 540}, // the viewer's store: 552000 bytes
        {6000, 92, 92, 540}, {10, 93, 96, 1}, {1, 1, 4, 1},
        {1024, 4, 4, 4},     {1025, 4, 4, 5}, // 4100 bytes need a fifth kilobyte
    };
    for (auto &c : cases) {
        // Read anew in each round, after the previous store was destroyed, so the difference is
        // the block of this store alone.
        unsigned long before = xms_free_kb();
        XmsStore s(c.rows, c.bytes);
        ASSERT_EQ(s.status, 0);
        EXPECT_EQ(s.blklen, c.blklen) << c.bytes;
        EXPECT_EQ(before - xms_free_kb(), c.kb) << c.rows << "x" << c.bytes;
        EXPECT_EQ(s.rowcnt, c.rows);
        EXPECT_EQ(s.rowbytes, c.bytes);
        EXPECT_EQ(s.flags, 0);
        // A transfer moves the rounded row, not rowbytes: 96 bytes for a row of 93. The driver
        // refuses odd lengths.
        EXPECT_EQ(s.c2x.nbytes, (unsigned long)c.blklen);
        EXPECT_EQ(s.x2c.srchandle, s.handle);
        EXPECT_EQ(s.c2x.dsthandle, s.handle);
    }
}

TEST(XmsStoreRows, RowsRoundTripAlsoBeyondSixtyFourKilobytes)
{
    XmsStore s(6000, 92);
    ASSERT_EQ(s.status, 0);
    unsigned char row[92];
    // Row 712 starts at 65504 and ends beyond 65536. With an offset cut to 16 bits, row 713 at
    // 65596 would land at 60, inside row 0. All rows are written before the first is read, so that
    // such an overlap shows.
    for (int r : {0, 1, 711, 712, 713, 5999}) { // 712 x 92 passes 64 KB
        std::memset(row, 'a' + r % 26, sizeof row);
        // The letters repeat every 26 rows, so the row number goes into the first two bytes, low
        // byte first: 5999 is 0x6F, 0x17.
        row[0] = (unsigned char)(r & 0xFF);
        row[1] = (unsigned char)(r >> 8);
        s.put(row, r);
    }
    for (int r : {0, 1, 711, 712, 713, 5999}) {
        unsigned char *p = s.get(r);
        ASSERT_NE(p, nullptr);
        // get returns the store's own buffer, so the next get replaces the row seen through an
        // earlier pointer.
        EXPECT_EQ(p, s.buffer);
        EXPECT_EQ(p[0] | (p[1] << 8), r);
        EXPECT_EQ(p[91], 'a' + r % 26);
    }
    // Must come before the get(0) below, because the structure holds the offset of the latest
    // read, here 551908.
    EXPECT_EQ(s.x2c.srcoffset, 5999UL * 92);
    EXPECT_GT(s.x2c.srcoffset, 65536UL);
    // Row 0 untouched by the writes far into the block.
    EXPECT_EQ(s.get(0)[0], 0);
}

TEST(XmsStoreRows, OutOfRangeRowsChangeNothing)
{
    XmsStore s(6000, 92);
    ASSERT_EQ(s.status, 0);
    unsigned char row[92];
    std::memset(row, 'x', sizeof row);
    // The last valid row is written first, so that a refused row clamped to the end would be
    // noticed.
    s.put(row, 5999);
    unsigned char other[92];
    std::memset(other, 'y', sizeof other);
    s.put(other, 6000);
    s.put(other, -1);
    EXPECT_EQ(s.get(5999)[0], 'x');
    EXPECT_EQ(s.get(6000), nullptr);
    EXPECT_EQ(s.get(-1), nullptr);
    unsigned char dest[92];
    std::memset(dest, 'z', sizeof dest);
    s.cpy(dest, 6000);
    EXPECT_EQ(dest[0], 'z');
}

TEST(XmsStoreRows, CpyCopiesRowbytesOnly)
{
    // Rows of 90 bytes are stored as 92. The source has 'r' in the two extra bytes as well, so
    // copying the rounded length would overwrite the '-' at dest[90].
    XmsStore s(4, 90);
    ASSERT_EQ(s.status, 0);
    unsigned char row[92];
    std::memset(row, 'r', sizeof row);
    s.put(row, 2);
    unsigned char dest[92];
    std::memset(dest, '-', sizeof dest);
    s.cpy(dest, 2);
    EXPECT_EQ(dest[89], 'r');
    EXPECT_EQ(dest[90], '-');
}

TEST_F(DriverSettings, NoDriverGivesStatusTwoAndNoRows)
{
    xms_set_driver(0);
    EXPECT_EQ(XMS_installed(), 0);
    XmsStore s(6000, 90);
    EXPECT_EQ(s.status, 2);
    unsigned char row[92] = {'a'};
    s.put(row, 0);
    EXPECT_EQ(s.get(0), nullptr);
}

TEST_F(DriverSettings, NoMemoryGivesStatusOneAndFreesTheBuffer)
{
    // The driver is present but has nothing to give, which tells status 1 from status 2.
    xms_set_capacity(0);
    EXPECT_EQ(XMS_installed(), 1);
    {
        XmsStore s(6000, 90);
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(s.buffer, nullptr);
        EXPECT_EQ(s.get(0), nullptr);
    }
    // Too large for the 16-bit kilobyte count: refused, never cut short.
    xms_set_capacity(1UL << 20);
    // The store needs 94208 KB. The capacity set above would cover that, but the count does not
    // fit in 16 bits; cut short it would ask for 28672 KB and get a block that is too small.
    XmsStore huge(1 << 20, 92);
    EXPECT_EQ(huge.status, 1);
}

TEST(XmsStoreLifetime, DestructorGivesTheBlockBack)
{
    unsigned long before = xms_free_kb();
    {
        XmsStore s(6000, 90);
        ASSERT_EQ(s.status, 0);
        EXPECT_EQ(xms_free_kb(), before - 540);
    }
    EXPECT_EQ(xms_free_kb(), before);
    // Far addresses are given back too: many stores in turn keep working.
    for (int i = 0; i < 100; i++) {
        XmsStore s(2, 8);
        ASSERT_EQ(s.status, 0) << i;
    }
}

TEST(XmsDriver, MoveChecksHandlesOffsetsAndLength)
{
    unsigned h = XMS_alloc(1);
    ASSERT_NE(h, 0u);
    unsigned char buf[16] = "0123456789abcde";
    // The length given here is what the driver checks moves against.
    unsigned long far = xms_far_address(buf, sizeof buf);
    ASSERT_NE(far, 0u);
    // With handle 0 the offset is a far address, otherwise a position in the 1 KB block. Offset
    // 1008 is the last that takes 16 bytes; 1010 would end at 1026. The order matters: the last
    // case reads back what the second one wrote at 1008.
    struct {
        unsigned long n;
        unsigned short sh;
        unsigned long so;
        unsigned short dh;
        unsigned long doff;
        int err;
    } cases[] = {
        {16, 0, far, (unsigned short)h, 0, 0},
        {16, 0, far, (unsigned short)h, 1024 - 16, 0},
        {16, 0, far, (unsigned short)h, 1024 - 14, XMS_ERR_BAD_DST_OFFSET},
        {15, 0, far, (unsigned short)h, 0, XMS_ERR_BAD_LENGTH},
        {16, 0, far + 2, (unsigned short)h, 0, XMS_ERR_BAD_SRC_OFFSET}, // runs past the buffer
        {16, 0, 0, (unsigned short)h, 0, XMS_ERR_BAD_SRC_OFFSET},       // null far address
        {16, (unsigned short)(h + 77), 0, 0, far, XMS_ERR_BAD_SRC_HANDLE},
        {16, (unsigned short)h, 0, (unsigned short)(h + 77), 0, XMS_ERR_BAD_DST_HANDLE},
        {16, (unsigned short)h, 1024 - 16, 0, far, 0},
    };
    for (auto &c : cases) {
        XMSmovestruct m;
        m.nbytes = c.n;
        m.srchandle = c.sh;
        m.srcoffset = c.so;
        m.dsthandle = c.dh;
        m.dstoffset = c.doff;
        EXPECT_EQ(XMS_move(&m), c.err) << c.n << " " << c.so << " " << c.doff;
    }
    EXPECT_EQ(std::memcmp(buf, "0123456789abcde", 16), 0);
    xms_far_release(far);
    EXPECT_EQ(xms_far_pointer(far, 1), nullptr);
    XMS_free(h);
}

TEST(XmsDriver, FarAddressesMapBackInsideTheirBuffer)
{
    unsigned char a[100], b[100];
    unsigned long fa = xms_far_address(a, sizeof a);
    unsigned long fb = xms_far_address(b, sizeof b);
    ASSERT_NE(fa, 0u);
    ASSERT_NE(fb, 0u);
    EXPECT_NE(fa, fb);
    EXPECT_EQ(xms_far_pointer(fa, 100), a);
    EXPECT_EQ(xms_far_pointer(fa + 10, 90), a + 10);
    // 10 + 91 = 101, one byte more than the buffer has.
    EXPECT_EQ(xms_far_pointer(fa + 10, 91), nullptr);
    // Another segment:offset form of the same address maps to the same byte.
    unsigned long alias = fa - (1UL << 16) + 16;
    // A segment step is 16 bytes, so one segment less and 16 more in the offset cancel out, as
    // 0FFF:0010 and 1000:0000 do.
    EXPECT_EQ(xms_far_pointer(alias, 1), a);
    EXPECT_EQ(xms_far_pointer(fb, 100), b);
    // 0x10001 is one byte more than the 64 KB a segment spans; the length alone makes the call
    // fail, though a is much smaller.
    EXPECT_EQ(xms_far_address(a, 0x10001), 0u);
    xms_far_release(fa);
    xms_far_release(fb);
}

} // namespace
