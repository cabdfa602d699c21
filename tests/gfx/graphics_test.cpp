// The graphics calls on the frame buffer: line rasterisation and XOR,
// clipping, fills, text, saved images and the start-up errors.
#include <gtest/gtest.h>

#include <vector>

#include "tests/gfx/gfx_fixture.h"

using Graphics = GfxTest;

// Lines of every direction, some reaching far off the screen.
static const int test_lines[][4] = {
    {0, 0, 10, 3},
    {10, 3, 0, 0},
    {5, 5, 5, 100},
    {100, 7, 3, 7},
    {0, 0, 639, 479},
    {639, 0, 0, 479},
    {20, 300, 27, 10},
    {-500, 40, 900, 220},
    {320, -10000, 330, 10000},
    {-2000000000, 5, 2000000000, 300},
    {50, 50, 50, 50},
};

// Erasing by redrawing works only if a shape touches the same pixels on each call, so every line
// is tried solid and dashed, thin and thick, including those that reach far off the screen.
TEST_F(Graphics, XorLineDrawnTwiceLeavesNoTrace)
{
    open_screen();
    // Small blocks running through all 16 colours form the background, so a stray write is
    // unlikely to match what was there before.
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            frame_buffer[y][x] = (unsigned char)((x / 7 + y / 5) % 16);
    // frame_buffer holds one byte per pixel, so sizeof is also the number of elements and the copy
    // takes the whole screen.
    std::vector<unsigned char> before(&frame_buffer[0][0],
                                      &frame_buffer[0][0] + sizeof frame_buffer);
    setwritemode(XOR_PUT);
    for (auto &l : test_lines) {
        for (int style : {SOLID_LINE, DASHED_LINE}) {
            for (int thick : {NORM_WIDTH, THICK_WIDTH}) {
                setlinestyle(style, 0, thick);
                setcolor(13);
                line(l[0], l[1], l[2], l[3]);
                line(l[0], l[1], l[2], l[3]);
                rectangle(l[0], l[1], l[2], l[3]);
                rectangle(l[0], l[1], l[2], l[3]);
            }
        }
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), &frame_buffer[0][0]));
}

TEST_F(Graphics, LineLightsEachPixelOnceFromEndToEnd)
{
    open_screen();
    setwritemode(XOR_PUT);
    setcolor(WHITE);
    struct {
        int x1, y1, x2, y2;
    } cases[] = {{0, 0, 10, 3}, {30, 40, 33, 90}, {200, 100, 150, 120}, {9, 9, 9, 9}};
    for (auto &c : cases) {
        fill_screen(0);
        line(c.x1, c.y1, c.x2, c.y2);
        int lit = 0;
        for (int y = 0; y < SCREEN_H; y++)
            for (int x = 0; x < SCREEN_W; x++) lit += px(x, y) == WHITE;
        // From (0,0) to (10,3) the longer axis has 10 steps, so 11 pixels are lit; the line from
        // (9,9) to itself lights one. In XOR mode a pixel drawn twice would go dark and lower the
        // count.
        int dx = std::abs(c.x2 - c.x1), dy = std::abs(c.y2 - c.y1);
        // One pixel per step of the longer axis: none is XORed away twice.
        EXPECT_EQ((dx > dy ? dx : dy) + 1, lit);
        EXPECT_EQ(WHITE, px(c.x1, c.y1));
        EXPECT_EQ(WHITE, px(c.x2, c.y2));
        // Drawn the other way round it lights the same pixels.
        line(c.x2, c.y2, c.x1, c.y1);
        for (int y = 0; y < SCREEN_H; y++)
            for (int x = 0; x < SCREEN_W; x++) ASSERT_EQ(0, px(x, y));
    }
    // An XOR rectangle keeps its corners.
    fill_screen(0);
    // If the four sides were drawn as full lines, each corner would be XORed twice and vanish, so
    // the sides must share out the corners.
    rectangle(10, 10, 20, 15);
    EXPECT_EQ(WHITE, px(10, 10));
    EXPECT_EQ(WHITE, px(20, 15));
    EXPECT_EQ(WHITE, px(15, 10));
    EXPECT_EQ(WHITE, px(10, 12));
    EXPECT_EQ(0, px(15, 12));
}

TEST_F(Graphics, ClippingDoesNotMoveTheLinesPixels)
{
    open_screen();
    setcolor(WHITE);
    for (int style : {SOLID_LINE, DASHED_LINE}) {
        setlinestyle(style, 0, NORM_WIDTH);
        for (auto &l : test_lines) {
            fill_screen(0);
            // The previous round left the small viewport set, so the full screen has to be
            // restored before the reference line is drawn.
            setviewport(0, 0, 639, 479, 1);
            line(l[0], l[1], l[2], l[3]);
            std::vector<unsigned char> full(&frame_buffer[0][0],
                                            &frame_buffer[0][0] + sizeof frame_buffer);
            fill_screen(0);
            setviewport(100, 50, 300, 200, 1);
            // Coordinates count from the viewport's corner, so subtracting (100, 50) puts the line
            // on the same screen pixels as the reference. For dashed lines the pattern must
            // therefore be counted from the line's true start, not from where it enters the
            // viewport.
            line(l[0] - 100, l[1] - 50, l[2] - 100, l[3] - 50);
            for (int y = 0; y < SCREEN_H; y++)
                for (int x = 0; x < SCREEN_W; x++) {
                    // Both corners belong to the viewport, hence the inclusive comparisons;
                    // outside it the screen must still be black.
                    bool inside = x >= 100 && x <= 300 && y >= 50 && y <= 200;
                    ASSERT_EQ(inside ? full[y * SCREEN_W + x] : 0, px(x, y)) << x << "," << y;
                }
        }
    }
}

TEST_F(Graphics, DashedLinesFollowTheirPattern)
{
    open_screen();
    setcolor(WHITE);
    setlinestyle(DASHED_LINE, 0, NORM_WIDTH);
    line(0, 0, 31, 0);
    // 0xF8F8 is read from its highest bit, one bit per pixel: x = 0 to 4 are lit, 5 to 7 dark, and
    // so on, starting again after 16 pixels.
    for (int x = 0; x < 32; x++)
        EXPECT_EQ((0xF8F8u & (0x8000u >> (x % 16))) ? WHITE : 0, px(x, 0)) << x;
    // The pattern 0x8001 has its first and last bits set. Starting at y = 5, step 0 is lit, step
    // 15 falls on y = 20, and step 16 at y = 21 starts the pattern again, which gives two lit
    // pixels side by side.
    setlinestyle(USERBIT_LINE, 0x8001, NORM_WIDTH);
    line(0, 5, 0, 36);
    EXPECT_EQ(WHITE, px(0, 5));
    EXPECT_EQ(0, px(0, 6));
    EXPECT_EQ(WHITE, px(0, 20));
    EXPECT_EQ(WHITE, px(0, 21));
    linesettingstype ls;
    getlinesettings(&ls);
    EXPECT_EQ(USERBIT_LINE, ls.linestyle);
    EXPECT_EQ(0x8001u, ls.upattern);
    setlinestyle(7, 0, NORM_WIDTH);
    EXPECT_EQ(grError, graphresult());
    // Reading the result clears it, so the second call returns grOk. A test that needs the code
    // twice must store it.
    EXPECT_EQ(grOk, graphresult());
}

TEST_F(Graphics, EverythingIsClippedToTheViewport)
{
    open_screen();
    fill_screen(1);
    setviewport(100, 100, 199, 149, 1);
    setcolor(WHITE);
    line(-50, 20, 300, 20);
    EXPECT_EQ(1, px(99, 120));
    EXPECT_EQ(WHITE, px(100, 120));
    EXPECT_EQ(WHITE, px(199, 120));
    EXPECT_EQ(1, px(200, 120));
    setfillstyle(SOLID_FILL, RED);
    bar(-10, -10, 500, 500);
    for (int y = 95; y < 155; y++)
        for (int x = 95; x < 205; x++) {
            bool inside = x >= 100 && x <= 199 && y >= 100 && y <= 149;
            ASSERT_EQ(inside ? RED : 1, px(x, y)) << x << "," << y;
        }
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(YELLOW);
    // Viewport (95, -4) is screen (195, 96), so four rows of the text lie above the viewport and
    // its fifth lands on row 100, while the string also runs past the right edge at 199.
    outtextxy(95, -4, "HHHHHH");
    for (int x = 0; x < SCREEN_W; x++) {
        ASSERT_NE(YELLOW, px(x, 99));
        ASSERT_NE(YELLOW, px(x, 150));
    }
    EXPECT_EQ(YELLOW, px(195, 100)); // fifth row of the first H
    // These map to screen x = 99 and x = 200, one pixel beyond each side. They must be dropped and
    // not moved to the nearest edge, so the pixel at 199 stays red.
    putpixel(-1, 0, GREEN);
    putpixel(100, 0, GREEN);
    EXPECT_EQ(RED, px(199, 100));
    // Screen pixel (200, 100) holds colour 1, so the 0 shows that reading outside the viewport
    // does not reach the screen.
    EXPECT_EQ(0u, getpixel(100, 0));
    EXPECT_EQ((unsigned)RED, getpixel(0, 0));
    // An invalid viewport is refused and the old one stays.
    setviewport(10, 10, 700, 20, 1);
    EXPECT_EQ(grError, graphresult());
    viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(100, vp.left);
    EXPECT_EQ(149, vp.bottom);
}

TEST_F(Graphics, BarFillsSolidOrPatternWithoutOutline)
{
    open_screen();
    fill_screen(9);
    // The casts are needed where char is signed: 0xAA does not fit, and a braced list rejects the
    // narrowing, while 0x55 fits.
    static const char checker[8] = {(char)0xAA, 0x55, (char)0xAA, 0x55,
                                    (char)0xAA, 0x55, (char)0xAA, 0x55};
    setfillpattern(checker, LIGHTGRAY);
    setcolor(WHITE);
    bar(20, 30, 40, 50);
    // Clear bits are painted black rather than left at colour 9. At (20, 30) the sum 50 is even,
    // so the pixel is light gray, and its neighbour (21, 30) is black.
    for (int y = 30; y <= 50; y++)
        for (int x = 20; x <= 40; x++)
            ASSERT_EQ(((x + y) % 2 == 0) ? LIGHTGRAY : BLACK, px(x, y)) << x << "," << y;
    EXPECT_EQ(9, px(19, 30));
    EXPECT_EQ(9, px(41, 50));
    EXPECT_EQ(9, px(30, 51));
    // The empty style fills with the background colour, so the RED passed with it has no effect.
    setfillstyle(EMPTY_FILL, RED);
    bar(40, 30, 20, 50); // corners given the other way round
    EXPECT_EQ(BLACK, px(30, 40));
    setfillstyle(13, RED);
    EXPECT_EQ(grError, graphresult());
}

TEST_F(Graphics, TextMetricsAndJustification)
{
    open_screen();
    EXPECT_EQ(8, textheight("H"));
    EXPECT_EQ(24, textwidth("abc"));
    EXPECT_EQ(0, textwidth(""));
    setcolor(WHITE);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(100, 50, "H");
    // The H's left stem starts at the reference point.
    EXPECT_EQ(WHITE, px(100, 50));
    EXPECT_EQ(0, px(100, 49));
    EXPECT_EQ(0, px(99, 50));
    fill_screen(0);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    // "HH" is 16 pixels wide, so centring it on 100 starts it at 92 and puts the left stem of the
    // second H exactly at 100.
    outtextxy(100, 50, "HH");
    EXPECT_EQ(WHITE, px(92, 50));
    EXPECT_EQ(0, px(91, 50));
    EXPECT_EQ(WHITE, px(100, 50));
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    EXPECT_EQ(16, textheight("H"));
    EXPECT_EQ(32, textwidth("HH"));
    settextstyle(3, HORIZ_DIR, 1);
    EXPECT_NE(grOk, graphresult());
}

TEST_F(Graphics, SavedImageRestoresTheArea)
{
    open_screen();
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) frame_buffer[y][x] = (unsigned char)((x * 3 + y) % 16);
    std::vector<unsigned char> before(&frame_buffer[0][0],
                                      &frame_buffer[0][0] + sizeof frame_buffer);
    unsigned size = imagesize(10, 10, 60, 40);
    // An image is a 4-byte header followed by one byte per pixel. The corners are inclusive, so 10
    // to 60 is 51 columns and 10 to 40 is 31 rows.
    EXPECT_EQ(4u + 51u * 31u, size);
    std::vector<unsigned char> image(size);
    getimage(10, 10, 60, 40, image.data());
    // Width and height are stored as 16-bit numbers, low byte first.
    EXPECT_EQ(51, image[0] | (image[1] << 8));
    EXPECT_EQ(31, image[2] | (image[3] << 8));
    setfillstyle(SOLID_FILL, WHITE);
    // The bar covers more than the saved area, so the white pixels just outside it prove later
    // that putimage wrote no further than the image's size.
    bar(0, 0, 100, 100);
    putimage(10, 10, image.data(), COPY_PUT);
    for (int y = 10; y <= 40; y++)
        for (int x = 10; x <= 60; x++) ASSERT_EQ(before[y * SCREEN_W + x], px(x, y));
    EXPECT_EQ(WHITE, px(9, 10));
    EXPECT_EQ(WHITE, px(61, 40));
    // Viewport-relative, clipped to the viewport, XOR twice restores.
    fill_screen(0);
    // This viewport is 31 by 21 pixels, smaller than the 51 by 31 image, so the image is cut at
    // the right and at the bottom.
    setviewport(200, 200, 230, 220, 1);
    putimage(0, 0, image.data(), XOR_PUT);
    EXPECT_EQ(before[10 * SCREEN_W + 10], px(200, 200));
    EXPECT_EQ(0, px(231, 200));
    putimage(0, 0, image.data(), XOR_PUT);
    EXPECT_EQ(0, px(200, 200));
    // Parts off the screen come back black.
    setviewport(0, 0, 639, 479, 1);
    fill_screen(5);
    // The area from -2 to 1 is 4 by 4 pixels. Byte 4 is its first pixel, off the screen at (-2,
    // -2); row 3, column 3 is screen pixel (1, 1), which has the fill colour 5.
    std::vector<unsigned char> corner(imagesize(-2, -2, 1, 1));
    getimage(-2, -2, 1, 1, corner.data());
    EXPECT_EQ(0, corner[4]);
    EXPECT_EQ(5, corner[4 + 3 * 4 + 3]);
}

// This test does not call open_screen: with no replay input queued and no display variables set,
// initgraph has nothing to open.
TEST_F(Graphics, StartWithoutDisplayOrReplayFailsClearly)
{
    const char *display = std::getenv("DISPLAY");
    // The value is copied because the pointer from getenv may no longer be valid once the
    // environment is changed.
    std::string saved = display ? display : "";
    const char *drv = std::getenv("SDL_VIDEODRIVER");
    std::string saved_drv = drv ? drv : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(grNotDetected, driver);
    EXPECT_EQ(grNotDetected, graphresult());
    EXPECT_NE(nullptr, std::strstr(screen_error(), "DISPLAY"));
    EXPECT_NE(nullptr, std::strstr(screen_error(), "VELTO_REPLAY"));
    EXPECT_NE(nullptr, std::strstr(grapherrormsg(grNotDetected), "set DISPLAY"));
    EXPECT_FALSE(screen_is_open());
    // A display that cannot be reached is an error too, never an invisible
    // window.
    setenv("DISPLAY", ":4321", 1);
    // The failed call overwrote driver with its error code, so detection has to be requested
    // again.
    driver = DETECT;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(grNotDetected, graphresult());
    EXPECT_NE(nullptr, std::strstr(screen_error(), ":4321"));
    EXPECT_FALSE(screen_is_open());
    unsetenv("DISPLAY");
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    if (drv) setenv("SDL_VIDEODRIVER", saved_drv.c_str(), 1);
    // Only VGA high resolution exists.
    replay_push("wait 0");
    driver = VGA;
    mode = VGALO;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(grInvalidMode, graphresult());
    EXPECT_EQ(VGA, registerbgidriver(EGAVGA_driver));
    EXPECT_EQ(grInvalidDriver, registerbgidriver(nullptr));
}

TEST_F(Graphics, ScreenFactsOfTheVgaMode)
{
    open_screen();
    EXPECT_EQ(639, getmaxx());
    EXPECT_EQ(479, getmaxy());
    EXPECT_EQ(15, getmaxcolor());
    int xa, ya;
    getaspectratio(&xa, &ya);
    // Equal factors mean square pixels, so a shape needs no correction between its width and
    // height.
    EXPECT_EQ(xa, ya);
    palettetype pal;
    getpalette(&pal);
    EXPECT_EQ(16, pal.size);
    // The colours the toolkit names.
    EXPECT_EQ(0xAA, palette_rgb[LIGHTGRAY][0]);
    EXPECT_EQ(0x55, palette_rgb[DARKGRAY][1]);
    EXPECT_EQ(0xAA, palette_rgb[RED][0]);
    EXPECT_EQ(0x55, palette_rgb[BROWN][1]);
    EXPECT_EQ(0xFF, palette_rgb[WHITE][2]);
    EXPECT_EQ(0x55, palette_rgb[LIGHTCYAN][0]);
    EXPECT_EQ(0xFF, palette_rgb[LIGHTCYAN][2]);
    EXPECT_EQ(0xFF, palette_rgb[LIGHTGREEN][1]);
    EXPECT_EQ(0x55, palette_rgb[LIGHTGREEN][0]);
    EXPECT_EQ(0xFF, palette_rgb[LIGHTRED][0]);
}
