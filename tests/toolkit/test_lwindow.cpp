// Scroll bars and list windows: geometry, repeat while held, scrolling
// limits, selection by click and drag, and the callbacks of a press.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "tests/toolkit/toolkit_screen.h"
#include "ui/lwindow.h"
#include "ui/mousefnc.h"

static int lines_in_list;
static char line_text[32];
static char *numbered(int index, int selected)
{
    (void)selected;
    if (index >= lines_in_list) return nullptr;
    snprintf(line_text, sizeof line_text, "item %d", index);
    return line_text;
}

static std::string events;
static void on_button2() { events += "2"; }
static void on_up() { events += "u"; }
static int down_x, down_y, down_b;
static void on_down(int x, int y, int b)
{
    down_x = x;
    down_y = y;
    down_b = b;
    events += "d";
}

TEST(ScrollBarGeometry, ArrowsAndTrough)
{
    ScrollBar v;
    v.setdim(100, 20, 10, 200);
    EXPECT_EQ(v.bar_align, 2);
    int vr[] = {v.r1tx, v.r1ty, v.r1bx, v.r1by, v.r2tx, v.r2ty,
                v.r2bx, v.r2by, v.r3tx, v.r3ty, v.r3bx, v.r3by};
    int vexp[] = {100, 20, 109, 30, 100, 209, 109, 219, 100, 32, 109, 207};
    for (int i = 0; i < 12; i++) EXPECT_EQ(vr[i], vexp[i]) << i;
    ScrollBar h;
    h.setdim(10, 100, 200, 10);
    EXPECT_EQ(h.bar_align, 1);
    int hr[] = {h.r1tx, h.r1ty, h.r1bx, h.r1by, h.r2tx, h.r2ty,
                h.r2bx, h.r2by, h.r3tx, h.r3ty, h.r3bx, h.r3by};
    int hexp[] = {10, 100, 20, 109, 199, 100, 209, 109, 22, 100, 197, 109};
    for (int i = 0; i < 12; i++) EXPECT_EQ(hr[i], hexp[i]) << i;

    struct {
        int x, y, in, area;
    } cases[] = {
        {105, 25, 1, 2},  {105, 215, 1, 1}, {105, 100, 1, 0}, {100, 20, 1, 2},
        {110, 220, 1, 0}, {111, 100, 0, 0}, {105, 221, 0, 0},
    };
    for (auto &t : cases) {
        EXPECT_EQ(v.InControl(t.x, t.y), t.in) << t.x << "," << t.y;
        EXPECT_EQ(v.hit_area, t.area) << t.x << "," << t.y;
    }
    v.active = 0;
    EXPECT_EQ(v.InControl(105, 25), 0);
    EXPECT_EQ(in_rect(10, 10, 0, 0, 0, 10), 1);
    EXPECT_EQ(in_rect(10, 10, 0, 0, 11, 5), 0);
}

class ListTest : public ::testing::Test {
protected:
    lwindow *lw = nullptr;
    void TearDown() override
    {
        delete lw;
        first_swind = nullptr;
        cur_swind = nullptr;
        close_screen();
    }
    // A list at (100, 100)-(250, 240) with a vertical bar: 10 lines fit,
    // line k (from the top) at screen y 103 + 13 k; the bar's first arrow
    // is (238, 102)-(247, 112), its second (238, 227)-(247, 237).
    void make_list(std::vector<const char *> input, int count, int top = 0)
    {
        open_screen(input);
        first_swind = nullptr;
        lines_in_list = count;
        lw = new lwindow;
        lw->make(100, 100, 250, 240, 1);
        lw->init_data(numbered);
        lw->top_line = top;
        lw->refresh();
        events.clear();
    }
    // Waits for the press of the queued input and tracks it.
    void press_and_track()
    {
        int x, y;
        while (m_status(&x, &y) == 0) ASSERT_FALSE(quit_forced());
        track_swind(x, y);
    }
};

TEST_F(ListTest, MakeLaysOutWindowAndBar)
{
    make_list({}, 30);
    EXPECT_EQ(lw->nlines, 10);
    EXPECT_EQ(lrh, 13);
    EXPECT_EQ(lw->rightmargin, 15);
    EXPECT_EQ(lw->bordstyle, 1);
    EXPECT_EQ(lw->data_cnt, 30);
    ASSERT_NE(lw->sb, nullptr);
    EXPECT_EQ(lw->sb->r1tx, 238);
    EXPECT_EQ(lw->sb->r2by, 237);
    EXPECT_EQ(first_swind, lw);
    EXPECT_EQ(pixel(100, 100), 8); // sunken frame
    EXPECT_EQ(pixel(240, 105), 8); // dark arrow square
    // Line 0 is selected (white), line 1 dark grey.
    int white = 0, grey = 0;
    for (int x = 105; x < 180; x++) {
        for (int y = 103; y < 111; y++) white += pixel(x, y) == 15;
        for (int y = 116; y < 124; y++) grey += pixel(x, y) == 8;
    }
    EXPECT_GT(white, 10);
    EXPECT_GT(grey, 10);

    lwindow horizontal;
    horizontal.make(10, 300, 300, 340, 2);
    EXPECT_EQ(horizontal.botmargin, 15);
    EXPECT_EQ(horizontal.sb->bar_align, 1);
    lwindow bare;
    bare.make(10, 350, 300, 400, 0);
    EXPECT_EQ(bare.sb, nullptr);
}

TEST_F(ListTest, HoldingAnArrowRepeatsEvery180Ms)
{
    // Three steps fall into 400 ms: at once, after 180 and after 360.
    make_list({"move 242 106", "press", "wait 400", "release"}, 30, 5);
    unsigned long t0 = screen_now_ms();
    press_and_track();
    EXPECT_EQ(lw->top_line, 2);
    EXPECT_GE(screen_now_ms() - t0, 540u);
    EXPECT_EQ(lw->sb->hilighted, 0);
    EXPECT_EQ(pixel(240, 105), 8); // arrow inverted back
}

TEST_F(ListTest, ScrollingStopsAtBothEnds)
{
    make_list({"move 242 106", "press", "wait 3000", "release"}, 30, 5);
    press_and_track();
    EXPECT_EQ(lw->top_line, 0);

    cur_swind = lw;
    swind_scroll_down(100);
    EXPECT_EQ(lw->top_line, 20); // data_cnt - nlines
    swind_scroll_up(3);
    EXPECT_EQ(lw->top_line, 17);
    lines_in_list = 4; // fewer lines than fit
    lw->refresh();
    swind_scroll_down(1);
    EXPECT_EQ(lw->top_line, 0);
}

TEST_F(ListTest, TroughPressDoesNothing)
{
    make_list({"move 242 170", "press", "wait 400", "release"}, 30, 5);
    press_and_track();
    EXPECT_EQ(lw->top_line, 5);
    EXPECT_EQ(lw->sel_line, 0);
}

TEST_F(ListTest, ClickSelectsAndClampsToTheLastLine)
{
    make_list({"move 150 133", "press", "wait 20", "release"}, 30,
              5); // line (133 - 100) / 13 = 2 from the top
    press_and_track();
    EXPECT_EQ(lw->sel_line, 7);
    EXPECT_EQ(cur_swind, lw);
    lw->top_line = 0;
    close_screen();
    delete lw;
    lw = nullptr;
    make_list({"move 150 220", "press", "wait 20", "release"}, 5); // below the last of 5 lines
    press_and_track();
    EXPECT_EQ(lw->sel_line, 4);
    lines_in_list = 0; // an empty list selects line 0
    lw->refresh();
    lw->sel_line = 3;
    lw->hit(150, 220);
    EXPECT_EQ(lw->sel_line, 0);
}

TEST_F(ListTest, DraggingBelowScrollsOneLinePer180Ms)
{
    // Press on line 1, drag to 12 lines below the top: the selection becomes
    // line 12 and the list scrolls 3 lines to show it.
    make_list({"move 150 115", "press", "wait 20", "move 150 260", "wait 20", "release"}, 30);
    unsigned long t0 = screen_now_ms();
    press_and_track();
    EXPECT_EQ(lw->sel_line, 12);
    EXPECT_EQ(lw->top_line, 3);
    EXPECT_GE(screen_now_ms() - t0, 3 * 180u);
}

TEST_F(ListTest, RightPressSelectsThenRunsButton2ThenButtonUp)
{
    make_list({"move 150 133", "press right", "wait 20", "release right"}, 30);
    lw->button2 = on_button2;
    lw->button_up = on_up;
    struct Recorder {
        static char *line(int index, int selected)
        {
            if (selected && index == 2) events += "s";
            return numbered(index, selected);
        }
    };
    lw->get_line = Recorder::line;
    press_and_track();
    EXPECT_EQ(lw->sel_line, 2);
    EXPECT_EQ(events.substr(events.size() - 2), "2u");
    EXPECT_EQ(events.find('s') < events.find('2'), true);
}

TEST_F(ListTest, ButtonDownTakesOverThePress)
{
    make_list({"move 150 133", "press", "wait 20", "release"}, 30);
    lw->button_down = on_down;
    lw->button_up = on_up;
    press_and_track();
    EXPECT_EQ(events, "du");
    EXPECT_EQ(down_x, 150);
    EXPECT_EQ(down_y, 133);
    EXPECT_EQ(down_b, 1);
    EXPECT_EQ(lw->sel_line, 0);
}

TEST_F(ListTest, PressOutsideEveryListIsIgnored)
{
    make_list({"move 400 400", "press", "wait 20", "release"}, 30);
    lw->button_up = on_up;
    press_and_track();
    EXPECT_EQ(events, "");
    EXPECT_EQ(cur_swind, nullptr);
}

// A list window that is destroyed leaves the chain: a later press where it
// lay reaches the window under it, never the one that is gone.
TEST_F(ListTest, DestroyedWindowLeavesTheChain)
{
    make_list({"move 150 130", "press", "wait 20", "release"}, 30);
    {
        lwindow over;
        over.make(100, 100, 250, 240, 1);
        over.init_data(numbered);
        EXPECT_EQ(first_swind, &over);
        EXPECT_EQ(over.next_swind, lw);
    }
    EXPECT_EQ(first_swind, lw);
    press_and_track();
    EXPECT_EQ(lw->sel_line, 2);
    EXPECT_EQ(cur_swind, lw);
}

TEST_F(ListTest, SetSelScrollsOnlyDownwards)
{
    make_list({}, 30, 5);
    lw->set_sel(2);
    EXPECT_EQ(lw->top_line, 5);
    lw->set_sel(20);
    EXPECT_EQ(lw->top_line, 11);
    EXPECT_EQ(lw->sel_line, 20);
}

// The input poll hands a press that no button claims to the list windows.
TEST_F(ListTest, InputPollHandsPressesToTheLists)
{
    make_list({"move 150 133", "press", "wait 20", "release", "wait 20", "key Esc"}, 30);
    lw->button_up = on_up;
    EXPECT_EQ(getkey(), 27);
    EXPECT_EQ(lw->sel_line, 2);
    EXPECT_EQ(events.substr(0, 1), "u");
}

// The toolkit ends nothing itself: a rejected text style comes back to the
// caller, the screen stays open, and the first message is kept for the
// editor to end with.
TEST(ToolkitErrors, RejectedTextStyleIsHandedBack)
{
    open_screen({});
    ui_error[0] = '\0';
    EXPECT_EQ(changetextstyle(DEFAULT_FONT, HORIZ_DIR, 1), 0);
    EXPECT_STREQ(ui_error, "");
    EXPECT_EQ(changetextstyle(DEFAULT_FONT + 3, HORIZ_DIR, 1), 1);
    std::string want =
        std::string(" Graphics System Error: ") + grapherrormsg(grFontNotFound) + "\n";
    EXPECT_EQ(ui_error, want);
    EXPECT_TRUE(screen_is_open());
    EXPECT_EQ(changetextstyle(DEFAULT_FONT, 7, 1), 1);
    EXPECT_EQ(ui_error, want);
    EXPECT_EQ(graphresult(), grOk);
    ui_error[0] = '\0';
    close_screen();
}
