// The frame timeline: frame columns with their vertical numbers, key marks
// in the four rows of the attribute list, and presses that select frames
// and keys, scroll, and make the selected frame current.
#include <string>

#include "editor/document/document.h"
#include "editor/views/views.h"
#include "editor/views/listprov.h"
#include "editor/views/timeline.h"
#include "model/lists.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/fileio/editor_run.h"
#include "ui/lwindow.h"
#include "ui/mousefnc.h"

class Timeline : public EditorRun {
protected:
    void SetUp() override
    {
        EditorRun::SetUp();
        start();
        write_file("scene.zef", test_scene);
        open("SCENE");
        views.frmwind.button_down = nullptr; // the window's own press handling
    }
    // Screen position of the top-left pixel of frame f's column.
    int col_x(int f)
    {
        return views.frmwind.tx + 5 + (f - views.frmwind.top_line) * (int)views.frmwind.cw;
    }
    int top() { return views.frmwind.ty + 3; }
    // Pixels of colour c in the screen rectangle (inclusive).
    int count(int x1, int y1, int x2, int y2, int c)
    {
        int n = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) n += frame_buffer[y][x] == c;
        return n;
    }
    // Pixels of colour c in digit d (0 hundreds, 1 tens, 2 units) of frame f.
    int digit(int f, int d, int c)
    {
        int y = top() + d * (lrh - 3);
        return count(col_x(f), y, col_x(f) + 7, y + 7, c);
    }
    // Pixels of colour c in the key mark of frame f on visible row v.
    int mark(int f, int v, int c)
    {
        int y = top() + (v + 3) * lrh;
        return count(col_x(f), y - 1, col_x(f) + (int)views.frmwind.cw - 2, y + lrh - 4, c);
    }
    // Replay lines of a left click at (x, y) held for a moment, then a key
    // so that getkey returns.
    std::vector<std::string> click_at(int x, int y)
    {
        return {"move " + std::to_string(x) + " " + std::to_string(y),
                "press",
                "wait 20",
                "release",
                "wait 20",
                "key z"};
    }
    // The same at the mark of frame f on visible row v.
    std::vector<std::string> click_mark(int f, int v)
    {
        return click_at(col_x(f) + 3, top() + (v + 3) * lrh + 4);
    }
    key *find_key(s_object *po, int frame, unsigned code)
    {
        for (key *pk = po->first_key; pk; pk = pk->nxt_key)
            if (pk->frame_nbr == frame && pk->key_cd == code) return pk;
        return nullptr;
    }
};

TEST_F(Timeline, GeometryFollowsTheFont)
{
    EXPECT_EQ(views.frmwind.cw, 8u);
    EXPECT_EQ(views.frmwind.fdiv, 34u);
    // Every column that fits whole from tx + 5 to the frame's inner edge.
    EXPECT_EQ(views.frmwind.nlines, (views.frmwind.bx - views.frmwind.tx - 5) / 8);
    EXPECT_EQ(views.frmwind.sb->alines, 10);
    EXPECT_EQ(views.frmwind.data_cnt, 41);
}

TEST_F(Timeline, FrameNumbersReadDownwards)
{
    // Frame 1 is selected (white); 7 is " ", " ", "7"; 10 is black.
    EXPECT_GT(digit(1, 2, WHITE), 0);
    EXPECT_EQ(digit(7, 0, DARKGRAY) + digit(7, 1, DARKGRAY), 0);
    EXPECT_GT(digit(7, 2, DARKGRAY), 0);
    EXPECT_GT(digit(10, 1, BLACK), 0);
    EXPECT_GT(digit(10, 2, BLACK), 0);
    EXPECT_EQ(digit(10, 0, BLACK), 0);

    last_frm = 200;
    views.frmwind.top_line = 101;
    views.frmwind.refresh();
    for (int d = 0; d < 3; d++) EXPECT_GT(digit(120, d, BLACK), 0) << d;
    EXPECT_GT(digit(121, 0, DARKGRAY), 0);
}

TEST_F(Timeline, RoomRightOfTheLastFrameIsCleared)
{
    // 40 frames in 60 columns: the header beyond frame 40 is plain grey
    // above the dark separator line.
    int x1 = col_x(41), x2 = views.frmwind.bx - 6;
    EXPECT_EQ(count(x1, top(), x2, top() + 2 * lrh, LIGHTGRAY), (x2 - x1 + 1) * (2 * lrh + 1));
    int sep = top() + (int)views.frmwind.fdiv - 1;
    EXPECT_EQ(count(col_x(1), sep, x2, sep, DARKGRAY), x2 - col_x(1) + 1);
}

TEST_F(Timeline, LastFrameSixtyShowsWithoutScrolling)
{
    // The key and the number of frame 60 as they look in the middle of the
    // timeline, then at its right edge with frame 1 the first column.
    key *pk = new key;
    pk->frame_nbr = 60;
    pk->key_cd = 1;
    insert_key(pk);
    last_frm = 60;
    views.frmwind.top_line = 31;
    views.frmwind.refresh();
    int tens = digit(60, 1, BLACK), units = digit(60, 2, BLACK);
    ASSERT_GT(tens, 0);
    ASSERT_GT(units, 0);
    ASSERT_EQ(mark(60, 1, DARKGRAY), 7 * 11);
    views.frmwind.top_line = 1;
    views.frmwind.refresh();
    EXPECT_EQ(digit(60, 1, BLACK), tens);
    EXPECT_EQ(digit(60, 2, BLACK), units);
    EXPECT_EQ(mark(60, 1, DARKGRAY), 7 * 11);
    // A click there makes it current without scrolling; the bar's step
    // has nothing to scroll to.
    queue(click_at(col_x(60) + 3, top() + 5));
    EXPECT_EQ(getkey(), 'z');
    EXPECT_EQ(views.frmwind.top_line, 1);
    EXPECT_EQ(g_cur_frame, 60);
    EXPECT_GT(digit(60, 2, WHITE), 0);
    cur_swind = &views.frmwind;
    swind_scroll_down(TIMELINE_STEP);
    EXPECT_EQ(views.frmwind.top_line, 1);
}

TEST_F(Timeline, KeysSitOnTheirAttributeRows)
{
    // ball: path key at 7 (row 0), location at 1 and 12 (row 1), scale at 5
    // (row 2).  Frame 1 is the selected column, so its mark is white.
    const int full = 7 * 11;
    EXPECT_EQ(mark(7, 0, DARKGRAY), full);
    EXPECT_EQ(mark(12, 1, DARKGRAY), full);
    EXPECT_EQ(mark(5, 2, DARKGRAY), full);
    EXPECT_EQ(mark(1, 1, WHITE), full);
    EXPECT_EQ(mark(12, 0, DARKGRAY) + mark(12, 2, DARKGRAY), 0);

    // A selected key is drawn as an outline.
    find_key(current_object, 12, 1)->selected = 1;
    views.frmwind.refresh_keys();
    EXPECT_EQ(mark(12, 1, DARKGRAY), 2 * 7 + 2 * 9);
}

TEST_F(Timeline, KeyOfTheFifthAttributeShowsAfterScrolling)
{
    s_object *po = new s_object;
    snprintf(po->oname, sizeof po->oname, "%s", "many");
    insert_object(po);
    for (unsigned code = 1; code <= 5; code++) {
        key *pk = new key;
        pk->frame_nbr = 2;
        pk->key_cd = code;
        insert_key(pk);
    }
    set_obj();
    EXPECT_EQ(mark(2, 3, DARKGRAY), 7 * 11); // color, the fourth row
    EXPECT_EQ(views.atrw1.top_line, 0);
    cur_swind = &views.atrw1;
    atr_scroll_down(1);
    EXPECT_EQ(views.atrw1.top_line, 1);
    // Each visible row has its key; radius is now the fourth.
    for (int v = 0; v < 4; v++) EXPECT_EQ(mark(2, v, DARKGRAY), 7 * 11) << v;
    EXPECT_STREQ(get_attrb(views.atrw1.top_line + 3, 0), "radius");
}

TEST_F(Timeline, PressesSelectKeysAndTheCurrentFrame)
{
    key *scale = find_key(current_object, 5, 3);
    queue(click_mark(5, 2));
    EXPECT_EQ(getkey(), 'z');
    EXPECT_EQ(views.frmwind.hit_frame, 5);
    EXPECT_EQ(views.frmwind.hit_row, 2);
    EXPECT_EQ(views.frmwind.hit_key, scale);
    EXPECT_EQ(scale->selected, 1u);
    EXPECT_EQ(views.frmwind.sel_line, 5);
    EXPECT_EQ(g_cur_frame, 5);
    EXPECT_EQ(mark(5, 2, WHITE), 2 * 7 + 2 * 9);

    // The same frame in an empty row deselects; so does its header.
    queue(click_mark(5, 0));
    EXPECT_EQ(getkey(), 'z');
    EXPECT_EQ(views.frmwind.hit_key, nullptr);
    EXPECT_EQ(scale->selected, 0u);
    scale->selected = 1;
    queue(click_at(col_x(5) + 3, top() + 5));
    EXPECT_EQ(getkey(), 'z');
    EXPECT_EQ(views.frmwind.hit_row, -1);
    EXPECT_EQ(scale->selected, 0u);
}

TEST_F(Timeline, PressesOutsideTheColumnsAreClamped)
{
    struct {
        int x;
        int frame;
    } cases[] = {
        {views.frmwind.tx + 1, 1},
        {views.frmwind.tx - 40, 1},
        {col_x(45), 40},
        {views.frmwind.bx + 50, 40},
    };
    for (auto &c : cases) EXPECT_EQ(views.frmwind.compute_hit_frame(c.x), c.frame) << c.x;
    views.frmwind.top_line = 11;
    EXPECT_EQ(views.frmwind.compute_hit_frame(views.frmwind.tx), 11);
}

TEST_F(Timeline, DraggingPastTheRightEdgeScrollsInStepsOfTen)
{
    last_frm = 200;
    views.frmwind.refresh();
    cur_swind = &views.frmwind;
    int beyond = views.frmwind.tx + 5 + 75 * (int)views.frmwind.cw; // frame 76
    unsigned long before = screen_now_ms();
    views.frmwind.hit(beyond, top() + 5);
    EXPECT_EQ(views.frmwind.sel_line, 76);
    EXPECT_EQ(views.frmwind.top_line, 21);
    EXPECT_GE(screen_now_ms() - before, 2 * 180u);
    EXPECT_GT(digit(76, 2, WHITE), 0);
    // A press left of the columns selects the first visible frame.
    views.frmwind.hit(views.frmwind.tx - 20, top() + 5);
    EXPECT_EQ(views.frmwind.sel_line, 21);
}
