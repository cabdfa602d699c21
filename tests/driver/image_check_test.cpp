// The complete-image check: images POV-Ray wrote in each of its formats
// count as complete, and the same files cut short anywhere do not; hand-made
// files cover the forms POV-Ray does not write.
#include "image_check.h"

#include "../dos/scratch_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

long long file_size(const char *name)
{
    struct stat st;
    return stat(name, &st) == 0 ? (long long)st.st_size : -1;
}

void write_bytes(const char *name, const std::string &bytes)
{
    FILE *f = fopen(name, "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// `whole` cut to its first `n` bytes, written as `name`.
void write_cut(const char *name, const std::string &whole, long long n)
{
    write_bytes(name, whole.substr(0, (size_t)n));
}

TEST(ImageCheck, PovrayImagesAreCompleteAndEveryCutOfThemIsNot)
{
    if (system("command -v povray > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "povray is not installed";
    scratch_dir dir;
    write_file("s.pov", "camera { location <0, 0, -5> look_at 0 }\n"
                        "light_source { <5, 5, -5> color rgb 1 }\n"
                        "sphere { 0, 1 pigment { color rgb <1, 0.5, 0> } }\n");
    struct {
        const char *format; // POV-Ray's +F option
        const char *name;
    } cases[] = {
        {"n", "img.png"}, {"t", "img.tga"}, {"c", "rle.tga"}, {"b", "img.bmp"}, {"p", "img.ppm"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string cmd = std::string("povray +Is.pov +O") + c.name + " +W23 +H17 -D +F" +
                          c.format + " > /dev/null 2>&1";
        ASSERT_EQ(system(cmd.c_str()), 0);
        EXPECT_EQ(image_complete(c.name), 1);
        std::string whole = read_file(c.name);
        long long size = (long long)whole.size();
        ASSERT_GT(size, 40);
        // Cut in the header, in the middle of the pixels and one byte short of
        // them.  POV-Ray's TGA ends with an extension area (495 bytes) and a
        // footer (26) after the pixels, which a cut image need not hold.
        long long pixels_end = size;
        if (std::string(c.name).find(".tga") != std::string::npos) {
            ASSERT_EQ(whole.substr(whole.size() - 18), std::string("TRUEVISION-XFILE.\0", 18));
            pixels_end = size - 26 - 495;
        }
        for (long long n : {0LL, 1LL, 10LL, pixels_end / 2, pixels_end - 1}) {
            std::string cut = std::string("cut_") + c.name;
            write_cut(cut.c_str(), whole, n);
            EXPECT_EQ(image_complete(cut.c_str()), 0) << n << " of " << size << " bytes";
        }
    }
    // POV-Ray's compressed TGA really is run-length encoded: shorter than
    // the plain one.
    EXPECT_LT(file_size("rle.tga"), file_size("img.tga"));
}

TEST(ImageCheck, HandMadeFilesOfEachKind)
{
    scratch_dir dir;
    std::string bmp_header =
        std::string("BM") + std::string("\x00\x00\x00\x00", 4) +
        std::string("\x00\x00\x00\x00", 4) + std::string("\x36\x00\x00\x00", 4) +
        std::string("\x28\x00\x00\x00", 4) + std::string("\x03\x00\x00\x00", 4) +
        std::string("\xfe\xff\xff\xff", 4) /* height -2: top down */ +
        std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0');
    // 3 pixels of 24 bits: rows of 12 bytes (9 padded to 4), 2 rows.
    std::string bmp = bmp_header + std::string(24, '\x7f');
    std::string pgm16 =
        std::string("P5\n# two bytes a sample\n2 2\n65535\n") + std::string(8, '\x01');
    std::string ppm_text = "P3\n2 1\n255\n1 2 3\n4 5 6\n";
    std::string pbm_text = "P1\n3 2\n101\n0 1 0\n";
    std::string png_like_head =
        std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\x00\x00\x00\x0dIHDR", 8);
    struct {
        const char *name;
        std::string bytes;
        int complete;
    } cases[] = {
        {"top_down.bmp", bmp, 1},
        {"top_down_short.bmp", bmp.substr(0, bmp.size() - 1), 0},
        {"deep.pgm", pgm16, 1},
        {"deep_short.pgm", pgm16.substr(0, pgm16.size() - 1), 0},
        {"text.ppm", ppm_text, 1},
        {"text_short.ppm", "P3\n2 1\n255\n1 2 3\n4 5", 0},
        {"text.pbm", pbm_text, 1},
        {"text_short.pbm", "P1\n3 2\n101\n0 1", 0},
        {"header_only.ppm", "P6\n4 4\n255\n", 0},
        {"no_extension", png_like_head, 0}, // a PNG by its signature
        {"UPPER.PNG", png_like_head, 0},
        {"scene.exr", "anything", 1},
        {"empty.exr", "", 0},
        {"empty.png", "", 0},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(c.name, c.bytes);
        EXPECT_EQ(image_complete(c.name), c.complete);
    }
    mkdir("dir.png", 0755);
    EXPECT_EQ(image_complete("dir.png"), 0);
    mkfifo("fifo.png", 0644); // no writer: an open that waited would hang here
    EXPECT_EQ(image_complete("fifo.png"), 0);
    EXPECT_EQ(image_complete("missing.png"), 0);
    EXPECT_EQ(image_complete(""), 0);
}

TEST(ImageCheck, PngEndsExactlyAfterItsIendChunk)
{
    scratch_dir dir;
    std::string sig("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr =
        std::string("\x00\x00\x00\x0dIHDR", 8) + std::string(13, '\x01') + std::string(4, '\0');
    std::string iend = std::string("\x00\x00\x00\x00IEND", 8) + std::string(4, '\0');
    struct {
        std::string bytes;
        int complete;
    } cases[] = {
        {sig + ihdr + iend, 1},
        {sig + ihdr, 0},                      // no IEND
        {sig + ihdr + iend + "x", 0},         // something after it
        {sig + ihdr.substr(0, 20) + iend, 0}, // a chunk shorter than its length
        {sig + std::string("\xff\xff\xff\xffIDAT", 8) + iend, 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        write_bytes("f.png", cases[i].bytes);
        EXPECT_EQ(image_complete("f.png"), cases[i].complete) << "case " << i;
    }
}

} // namespace
