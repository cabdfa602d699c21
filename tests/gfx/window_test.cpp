// The bevelled frame, the highlight band, gprintf and the windows, pixel by
// pixel on the frame buffer.
#include <gtest/gtest.h>

#include <vector>

#include "tests/gfx/gfx_fixture.h"
#include "ui/window.h"

using Toolkit = GfxTest;

TEST_F(Toolkit, DrawFrameBevelsAndLeavesTheInside)
{
    open_screen();
    for (int sunken : {0, 1}) {
        fill_screen(CYAN);
        setviewport(300, 300, 400, 400, 1);
        DrawFrame(10, 20, 50, 40, sunken);
        int light = sunken ? DARKGRAY : WHITE, dark = sunken ? WHITE : DARKGRAY;
        for (int x = 11; x < 50; x++) {
            EXPECT_EQ(light, px(x, 20));
            EXPECT_EQ(dark, px(x, 40));
            EXPECT_EQ(BLACK, px(x, 19));
            EXPECT_EQ(BLACK, px(x, 41));
        }
        for (int y = 21; y < 40; y++) {
            EXPECT_EQ(light, px(10, y));
            EXPECT_EQ(dark, px(50, y));
            EXPECT_EQ(BLACK, px(9, y));
            EXPECT_EQ(BLACK, px(51, y));
        }
        // The bottom and right edges are drawn last and own the two corners.
        EXPECT_EQ(dark, px(10, 40));
        EXPECT_EQ(dark, px(50, 20));
        EXPECT_EQ(light, px(10, 20));
        EXPECT_EQ(BLACK, px(9, 19));
        EXPECT_EQ(BLACK, px(51, 41));
        for (int y = 21; y < 40; y++)
            for (int x = 11; x < 50; x++) ASSERT_EQ(CYAN, px(x, y));
        EXPECT_EQ(CYAN, px(8, 30));
        EXPECT_EQ(CYAN, px(52, 30));
        viewporttype vp;
        getviewsettings(&vp);
        EXPECT_EQ(0, vp.left);
        EXPECT_EQ(0, vp.top);
        EXPECT_EQ(639, vp.right);
        EXPECT_EQ(479, vp.bottom);
    }
    // The pointer is shown again afterwards.
    EXPECT_EQ(1, m_visible);
}

TEST_F(Toolkit, InvertRectTwiceRestoresTheScreen)
{
    open_screen();
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) frame_buffer[y][x] = (unsigned char)((x + 2 * y) % 16);
    std::vector<unsigned char> before(&frame_buffer[0][0],
                                      &frame_buffer[0][0] + sizeof frame_buffer);
    setviewport(100, 50, 300, 200, 1);
    invert_rect(5, 6, 250, 20);
    EXPECT_EQ(before[56 * SCREEN_W + 105] ^ 15, px(105, 56));
    EXPECT_EQ(before[70 * SCREEN_W + 300] ^ 15, px(300, 70));
    EXPECT_EQ(before[70 * SCREEN_W + 301], px(301, 70)); // clipped at the viewport
    EXPECT_EQ(before[71 * SCREEN_W + 105], px(105, 71));
    EXPECT_EQ(before[55 * SCREEN_W + 105], px(105, 55));
    linesettingstype ls;
    getlinesettings(&ls);
    invert_rect(5, 6, 250, 20);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), &frame_buffer[0][0]));
    // Write mode is copy again: a line now paints.
    setcolor(WHITE);
    line(0, 0, 0, 0);
    line(0, 0, 0, 0);
    EXPECT_EQ(WHITE, px(100, 50));
}

TEST_F(Toolkit, GprintfWritesSuccessiveLines)
{
    open_screen();
    setcolor(YELLOW);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    int x = 10, y = 10;
    EXPECT_EQ(3, gprintf(&x, &y, "H%d", 12));
    gprintf(&x, &y, "H");
    gprintf(&x, &y, "H");
    EXPECT_EQ(40, y);
    EXPECT_EQ(10, x);
    for (int row : {10, 20, 30}) {
        EXPECT_EQ(YELLOW, px(10, row));
        EXPECT_EQ(0, px(10, row - 1));
    }
    // Long text is cut to the buffer instead of overrunning it.
    std::string longtext(300, 'x');
    EXPECT_EQ(139, gprintf(&x, &y, "%s", longtext.c_str()));
}

TEST_F(Toolkit, TitledWindowGeometry)
{
    open_screen();
    fill_screen(CYAN);
    simplewindow w;
    EXPECT_EQ(1, w.make("Title", BLACK, LIGHTGRAY, 100, 50, 300, 200));
    EXPECT_EQ(12, w.titleht);
    EXPECT_EQ(100, w.midx);
    EXPECT_EQ((150 - 12) / 2, w.midy);
    EXPECT_EQ(w.midx, w.Xorg);
    viewporttype vp;
    getviewsettings(&vp);
    // The client area starts 14 pixels below ty, 2 inside the frame.
    EXPECT_EQ(102, vp.left);
    EXPECT_EQ(64, vp.top);
    EXPECT_EQ(298, vp.right);
    EXPECT_EQ(198, vp.bottom);
    EXPECT_EQ(WHITE, getcolor());
    EXPECT_EQ(LIGHTGRAY, px(150, 64));
    EXPECT_EQ(LIGHTGRAY, px(102, 198));
    // The ring between frame and client area is left alone.
    EXPECT_EQ(CYAN, px(150, 63));
    EXPECT_EQ(CYAN, px(101, 100));
    EXPECT_EQ(CYAN, px(299, 100));
    EXPECT_EQ(CYAN, px(150, 199));
    // Title bar rows ty+1..ty+12: light grey right column, dark grey rim,
    // a checkerboard between, dark grey round the title.
    for (int y = 51; y <= 62; y++) {
        EXPECT_EQ(LIGHTGRAY, px(299, y));
        EXPECT_EQ(DARKGRAY, px(101, y));
    }
    EXPECT_EQ(DARKGRAY, px(103, 54));
    for (int y = 54; y <= 60; y++)
        for (int x = 104; x <= 170; x++)
            ASSERT_EQ((x + y) % 2 == 0 ? LIGHTGRAY : BLACK, px(x, y)) << x << "," << y;
    // m = 98, half = 20: dark grey from 74 to 122 (client x 175..223).
    EXPECT_EQ(DARKGRAY, px(175, 56));
    EXPECT_EQ(DARKGRAY, px(223, 59));
    EXPECT_EQ(LIGHTGRAY, px(174, 56));
    EXPECT_EQ(BLACK, px(224, 57));
    // The title, centred on m, in light grey from row ty+3.
    int title_pixels = 0;
    for (int y = 51; y <= 62; y++)
        for (int x = 179; x <= 218; x++) title_pixels += px(x, y) == LIGHTGRAY;
    EXPECT_GT(title_pixels, 30);
    for (int x = 179; x <= 218; x++) EXPECT_NE(LIGHTGRAY, px(x, 52));
    // Hits: strictly inside, below the title bar.
    EXPECT_EQ(1, w.inwind(150, 100));
    EXPECT_EQ(0, w.inwind(100, 100));
    EXPECT_EQ(0, w.inwind(150, 55));
    EXPECT_EQ(0, w.inwind(150, 62));
    EXPECT_EQ(1, w.inwind(150, 63));
    EXPECT_EQ(0, w.inwind(150, 200));
    // Titles keep 79 characters.
    std::string longtitle(100, 't');
    w.settitle(longtitle.c_str());
    EXPECT_EQ(79u, std::strlen(w.title));
}

TEST_F(Toolkit, UntitledWindowAndCellGrid)
{
    open_screen();
    twindow w;
    EXPECT_EQ(0, w.xcells);
    w.make("", BLACK, LIGHTGRAY, 0, 0, 200, 100);
    EXPECT_EQ(0, w.titleht);
    viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(2, vp.top);
    EXPECT_EQ(1, w.inwind(1, 1));
    EXPECT_EQ(0, w.inwind(0, 50));
    w.setcells(3);
    struct {
        int n, m, w, h, x, y, pw, ph;
    } cells[] = {
        {0, 1, 1, 1, 69, 5, 60, 14},
        {0, 0, 3, 1, 4, 5, 190, 14},
        {2, 2, 1, 2, 134, 43, 60, 33},
    };
    for (auto &c : cells) {
        int x, y, pw, ph;
        w.cellpos(c.n, c.m, c.w, c.h, &x, &y, &pw, &ph);
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
        EXPECT_EQ(c.pw, pw);
        EXPECT_EQ(c.ph, ph);
    }
    twindow t;
    t.make("Cells", BLACK, LIGHTGRAY, 0, 0, 200, 100);
    t.setcells(3);
    int x, y, pw, ph;
    t.cellpos(0, 1, 1, 1, &x, &y, &pw, &ph);
    EXPECT_EQ(69, x);
    EXPECT_EQ(17, y);
}

TEST_F(Toolkit, PrintWritesLinesTenPixelsApart)
{
    open_screen();
    twindow w;
    w.make("", YELLOW, BLUE, 0, 0, 300, 100);
    w.clrscr();
    EXPECT_EQ(5, w.print("H%s", "ello"));
    w.print("H");
    w.print("H");
    // Client origin (2, 2); lines at cursy 2, 12, 22.
    for (int row : {4, 14, 24}) {
        EXPECT_EQ(YELLOW, px(4, row));
        EXPECT_EQ(BLUE, px(4, row - 1));
    }
    EXPECT_EQ(32, w.cursy);
    EXPECT_EQ(2, w.cursx);
    // message rewrites the first line: its band is 11 rows deep, down to
    // the first row of the second line.
    w.message("x");
    EXPECT_EQ(BLUE, px(4, 4));
    EXPECT_EQ(BLUE, px(4, 14));
    EXPECT_EQ(YELLOW, px(4, 15));
    EXPECT_EQ(2, w.cursy);
    std::string longtext(200, 'x');
    w.clrscr();
    EXPECT_EQ(99, w.print("%s", longtext.c_str()));
}

TEST_F(Toolkit, ClosePaintsOverTheOutline)
{
    open_screen();
    fill_screen(CYAN);
    simplewindow w;
    w.make("Gone", BLACK, LIGHTGRAY, 50, 60, 150, 160);
    EXPECT_EQ(BLACK, px(49, 100));
    w.close();
    for (int y = 59; y <= 161; y++)
        for (int x = 49; x <= 151; x++) ASSERT_EQ(DARKGRAY, px(x, y));
    EXPECT_EQ(CYAN, px(48, 100));
    EXPECT_EQ(CYAN, px(152, 100));
    EXPECT_EQ(CYAN, px(100, 58));
    EXPECT_EQ(CYAN, px(100, 162));
}
