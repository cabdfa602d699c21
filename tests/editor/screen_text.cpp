// The real-window tests' reader of the editor's text in a 640x480 capture,
// by the editor's own 8x8 font:
//   screen_text CAPTURE X Y COLUMNS
// prints the text of COLUMNS character cells from (X, Y), in one colour on
// any background (text over the progress bar lies on two), trailing blanks
// dropped, "?" for a cell that shows no character;
//   screen_text CAPTURE X0 Y0 X1 Y1
// prints the first line of text (top-most, then left-most) whose glyphs lie
// whole inside the rectangle (best on a plain background: a button's face),
// nothing when there is none.
//   screen_text white-column CAPTURE X0 Y0 X1 Y1
// prints the left-most x inside the rectangle where a pixel is white, or
// -1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/font8x8.h"
#include "tests/screen_png.h"

namespace {

std::vector<unsigned char> px;
int width, height;

unsigned rgb(int x, int y)
{
    const unsigned char *p = &px[((size_t)y * width + x) * 3];
    return (unsigned)p[0] << 16 | (unsigned)p[1] << 8 | p[2];
}

// The character whose glyph the 8x8 cell at (x, y) shows: its pixels all
// of one colour, the cell's other pixels of any other (text over the
// progress bar lies on two); 0 when none does.  With `line` the colour of
// the text around, a cell without that colour is a blank.
char glyph_at(int x, int y, long line = -1)
{
    if (x < 0 || y < 0 || x + FONT_W > width || y + FONT_H > height) return 0;
    if (line >= 0) {
        bool any = false;
        for (int r = 0; r < FONT_H && !any; r++)
            for (int b = 0; b < FONT_W && !any; b++) any = (long)rgb(x + b, y + r) == line;
        if (!any) return ' ';
    }
    for (int c = 33; c < 127; c++) {
        const unsigned char *g = font8x8_glyph((unsigned char)c);
        long fg = line;
        bool ok = true;
        for (int r = 0; ok && r < FONT_H; r++)
            for (int b = 0; ok && b < FONT_W; b++)
                if (g[r] & (0x80 >> b)) {
                    if (fg < 0) fg = rgb(x + b, y + r);
                    ok = (long)rgb(x + b, y + r) == fg;
                }
        for (int r = 0; ok && r < FONT_H; r++)
            for (int b = 0; ok && b < FONT_W; b++)
                if (!(g[r] & (0x80 >> b))) ok = (long)rgb(x + b, y + r) != fg;
        if (ok) return (char)c;
    }
    return 0;
}

// The colour of the glyph pixels of the cell at (x, y) showing c.
long glyph_colour(int x, int y, char c)
{
    const unsigned char *g = font8x8_glyph((unsigned char)c);
    for (int r = 0; r < FONT_H; r++)
        for (int b = 0; b < FONT_W; b++)
            if (g[r] & (0x80 >> b)) return rgb(x + b, y + r);
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    int white = argc == 7 && std::strcmp(argv[1], "white-column") == 0;
    if (argc != 6 && argc != 5 && !white) {
        std::fprintf(stderr, "usage: screen_text [white-column] CAPTURE X0 Y0 X1 Y1 | "
                             "screen_text CAPTURE X Y COLUMNS\n");
        return 2;
    }
    char **a = argv + 1 + white;
    px = read_rgb(a[0], &width, &height);
    if (px.empty()) {
        std::fprintf(stderr, "screen_text: cannot read %s\n", a[0]);
        return 2;
    }
    if (argc == 5) {
        int x = std::atoi(a[1]), y = std::atoi(a[2]), n = std::atoi(a[3]);
        // The text's colour is that of its first character's pixels.
        long colour = -1;
        for (int i = 0; i < n && colour < 0; i++) {
            char c = glyph_at(x + i * FONT_W, y);
            if (c != 0) colour = glyph_colour(x + i * FONT_W, y, c);
        }
        std::string text;
        for (int i = 0; i < n; i++) {
            char c = colour < 0 ? 0 : glyph_at(x + i * FONT_W, y, colour);
            text += c ? c : '?';
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        std::printf("%s\n", text.c_str());
        return 0;
    }
    int x0 = std::atoi(a[1]), y0 = std::atoi(a[2]), x1 = std::atoi(a[3]), y1 = std::atoi(a[4]);
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 >= width) x1 = width - 1;
    if (y1 >= height) y1 = height - 1;
    if (white) {
        for (int x = x0; x <= x1; x++)
            for (int y = y0; y <= y1; y++)
                if (rgb(x, y) == 0xFFFFFF) {
                    std::printf("%d\n", x);
                    return 0;
                }
        std::printf("-1\n");
        return 0;
    }
    for (int y = y0; y + FONT_H - 1 <= y1; y++)
        for (int x = x0; x + FONT_W - 1 <= x1; x++) {
            char c = glyph_at(x, y);
            if (c == 0) continue;
            long colour = glyph_colour(x, y, c);
            std::string text;
            for (int cx = x; cx + FONT_W - 1 <= x1; cx += FONT_W) {
                char g = glyph_at(cx, y, colour);
                if (g == 0) break;
                text += g;
            }
            while (!text.empty() && text.back() == ' ') text.pop_back();
            std::printf("%s\n", text.c_str());
            return 0;
        }
    return 0;
}
