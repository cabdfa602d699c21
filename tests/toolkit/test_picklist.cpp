// Pick lists and sliders: layout, keeping on screen, choosing, cancelling
// and putting the screen back exactly.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/toolkit/toolkit_screen.h"
#include "ui/mousefnc.h"
#include "ui/picklist.h"
#include "ui/window.h"

static const char *FILE_MENU = " New \r Open \r Save \r About \r Help \r Quit \r";
static const char *SLIDER = " cancel \r 0 \r 50 \r 90 \r 100 \r 0 \r";

// A busy background, so that a restore that misses a pixel shows.
static void paint_stripes()
{
    set_full_window();
    for (int y = 0; y <= MaxY; y++) {
        setcolor(y % 16);
        line(0, y, MaxX, y);
    }
    for (int x = 0; x <= MaxX; x += 7) {
        setcolor((x / 7) % 16);
        line(x, 0, x, MaxY);
    }
}

class PickListTest : public ::testing::Test {
protected:
    void TearDown() override { close_screen(); }
};

TEST_F(PickListTest, TextAreaMeasuresReturnEndedLines)
{
    open_screen({});
    int w, h, n;
    text_area(&w, &h, FILE_MENU, &n);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(h, 77);
    EXPECT_EQ(w, textwidth(" About ") + 10);
    text_area(&w, &h, " One \r trailing text without end", &n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(h, 17);
}

// Where the box lands for a button corner, and that it stays on screen.
TEST_F(PickListTest, BoxIsKeptOnScreen)
{
    struct {
        int lft, tp;
        const char *text;
        int left, top;
    } cases[] = {
        {1, 1, FILE_MENU, 5, 5},
        {100, 50, FILE_MENU, 98, 48},
        {630, 100, FILE_MENU, -1, 98}, // moved left
        {100, 470, FILE_MENU, 98, -1}, // moved up
    };
    for (auto &t : cases) {
        open_screen({"key Esc"});
        PickList pl(t.lft, t.tp, t.text, nullptr, 0);
        if (t.left >= 0) {
            EXPECT_EQ(pl.left, t.left);
        }
        if (t.top >= 0) {
            EXPECT_EQ(pl.top, t.top);
        }
        EXPECT_LE(pl.left + pl.width + 4, MaxX);
        EXPECT_LE(pl.top + pl.height + 4, MaxY);
        EXPECT_GE(pl.left, 1);
        EXPECT_GE(pl.top, 1);
        EXPECT_EQ(pl.TrackList(), -1);
        close_screen();
    }
}

// A list longer and wider than the screen is cut to it; nothing outside the
// box is drawn and the screen comes back whole.
TEST_F(PickListTest, OversizedListIsCutToTheScreen)
{
    std::string text;
    for (int i = 0; i < 60; i++) text += " line " + std::to_string(i) + std::string(80, 'w') + "\r";
    open_screen({"key Esc"});
    paint_stripes();
    auto before = grab(0, 0, MaxX, MaxY);
    PickList pl(300, 300, text.c_str(), nullptr, 0);
    EXPECT_GE(pl.left, 1);
    EXPECT_GE(pl.top, 1);
    EXPECT_LE(pl.left + pl.width + 2, MaxX);
    EXPECT_LE(pl.top + pl.height + 2, MaxY);
    EXPECT_LT(pl.line_cnt, 60);
    auto during = grab(0, 0, MaxX, MaxY);
    for (int y = 0; y <= MaxY; y++)
        for (int x = 0; x <= MaxX; x++) {
            bool in_box = x >= pl.left && x <= pl.left + pl.width + 2 && y >= pl.top &&
                          y <= pl.top + pl.height + 2;
            if (!in_box) {
                ASSERT_EQ(during[y * (MaxX + 1) + x], before[y * (MaxX + 1) + x]) << x << "," << y;
            }
        }
    EXPECT_EQ(pl.TrackList(), -1);
    EXPECT_EQ(grab(0, 0, MaxX, MaxY), before);
}

TEST_F(PickListTest, ClickChoosesLineAndRestoresScreen)
{
    // The list opens at (100, 50): box at (98, 48), line k at y 51 + 12 (k - 1).
    open_screen(
        {"move 120 70", "wait 20", "move 120 80", "wait 20", "press", "wait 20", "release"});
    paint_stripes();
    auto before = grab(0, 0, MaxX, MaxY);
    PickList pl(100, 50, FILE_MENU, nullptr, 0);
    EXPECT_EQ(pl.line_cnt, 6);
    EXPECT_NE(grab(0, 0, MaxX, MaxY), before);
    EXPECT_EQ(pl.TrackList(), 3); // y 80: (80 - 48 - 3) / 12 + 1
    EXPECT_EQ(save_screen_ptr, nullptr);
    EXPECT_EQ(grab(0, 0, MaxX, MaxY), before);
}

// A press whose move the list has not seen yet (a quick move and click)
// chooses the line under the press, not the one highlighted before it.
TEST_F(PickListTest, QuickMoveAndClickChoosesTheLineUnderThePress)
{
    open_screen({"move 120 58", "wait 20", "click 120 80"});
    PickList list(100, 50, FILE_MENU, nullptr, 0);
    EXPECT_EQ(list.TrackList(), 3);
    close_screen();
    // The slider's preset lines: line 4 is the preset 90, smin - 4.
    open_screen({"move 120 58", "wait 20", "click 120 92"});
    PickList slider(100, 50, SLIDER, nullptr, 0);
    EXPECT_EQ(slider.TrackSlider(0, 100, 50), -4);
}

TEST_F(PickListTest, KeyCancelsAndMarginClickGivesZero)
{
    struct {
        std::vector<const char *> input;
        int result;
    } cases[] = {
        {{"move 120 70", "wait 10", "key Esc"}, -1},
        {{"move 120 70", "wait 10", "key a"}, -1},
        {{"move 120 50", "press", "wait 10", "release"}, 0},  // frame margin above line 1
        {{"move 400 300", "press", "wait 10", "release"}, 0}, // outside the list
    };
    for (auto &t : cases) {
        open_screen(t.input);
        paint_stripes();
        auto before = grab(0, 0, MaxX, MaxY);
        PickList pl(100, 50, FILE_MENU, nullptr, 0);
        EXPECT_EQ(pl.TrackList(), t.result);
        EXPECT_EQ(grab(0, 0, MaxX, MaxY), before);
        close_screen();
    }
}

TEST_F(PickListTest, StarredLineIsBrownAndBandsInvert)
{
    open_screen({"key Esc"});
    PickList pl(100, 50, " plain \r*marked \r", nullptr, 0);
    int brown = 0;
    for (int y = 48 + 17; y < 48 + 29; y++)
        for (int x = 100; x < 170; x++) brown += pixel(x, y) == 6;
    EXPECT_GT(brown, 10);
    // Band of line 2 spans (left + 2, top + 15)-(left + width - 2, top + 27):
    // the grey face under it turns 7 ^ 15 = 8, and a second band restores it.
    int x = pl.left + pl.width - 3, y = pl.top + 16;
    ASSERT_EQ(pixel(x, y), 7);
    pl.band(2);
    EXPECT_EQ(pixel(x, y), 8);
    EXPECT_EQ(pl.line_at(x, y, pl.height), 2);
    pl.band(2);
    EXPECT_EQ(pixel(x, y), 7);
    EXPECT_EQ(pl.TrackList(), -1);
}

static int slider_value(std::vector<const char *> input, int smin, int smax, int current,
                        char *(*act)(int) = nullptr)
{
    open_screen(input);
    paint_stripes();
    auto before = grab(0, 0, MaxX, MaxY);
    PickList pl(200, 200, SLIDER, act, act ? 22 : 0);
    int r = pl.TrackSlider(smin, smax, current);
    EXPECT_EQ(grab(0, 0, MaxX, MaxY), before);
    close_screen();
    return r;
}

TEST_F(PickListTest, SliderFollowsThePointerAndClamps)
{
    // Box at (198, 198); x 400 is outside it, so a click there takes the value.
    EXPECT_EQ(
        slider_value({"move 400 300", "move 400 288", "wait 10", "press", "wait 10", "release"}, 0,
                     20, 5),
        7);
    EXPECT_EQ(
        slider_value({"move 400 300", "move 400 100", "wait 10", "press", "wait 10", "release"}, 0,
                     20, 5),
        20);
    EXPECT_EQ(
        slider_value({"move 400 300", "move 400 420", "wait 10", "press", "wait 10", "release"}, 0,
                     20, 5),
        0);
    EXPECT_EQ(
        slider_value({"move 400 300", "move 400 310", "wait 10", "press", "wait 10", "release"}, 0,
                     20, 5),
        3);
}

TEST_F(PickListTest, SliderLinesKeysAndEmptyRange)
{
    // Line 1 (cancel) at y 202..213, line 3 at 226..237; the value line is no item.
    EXPECT_EQ(slider_value({"move 210 205", "wait 10", "press", "wait 10", "release"}, 0, 20, 5),
              -1);
    EXPECT_EQ(slider_value({"move 210 230", "wait 10", "press", "wait 10", "release"}, 0, 20, 5),
              -3);
    EXPECT_EQ(slider_value({"move 210 265", "wait 10", "press", "wait 10", "release"}, 0, 20, 5),
              5);
    EXPECT_EQ(slider_value({"move 400 300", "wait 10", "key Esc"}, 10, 20, 15), 9);
    EXPECT_EQ(
        slider_value({"move 400 300", "move 400 100", "press", "wait 10", "release"}, 4, 4, 4), 4);
    EXPECT_EQ(
        slider_value({"move 400 300", "move 400 100", "press", "wait 10", "release"}, 4, 1, 4), 4);
}

static int act_calls;
static char act_text[32];
static char *speed_name(int v)
{
    act_calls++;
    snprintf(act_text, sizeof act_text, "delay %d", v);
    return act_text;
}

TEST_F(PickListTest, SliderShowsTheActionText)
{
    act_calls = 0;
    EXPECT_EQ(
        slider_value({"move 400 300", "move 400 290", "wait 10", "press", "wait 10", "release"}, 0,
                     9, 2, speed_name),
        4);
    EXPECT_GE(act_calls, 2);
    EXPECT_STREQ(act_text, "delay 4");
}
