// Buttons, the registry and press tracking, through the replay screen.
#include <cstring>

#include <gtest/gtest.h>

#include "tests/toolkit/toolkit_screen.h"
#include "ui/controls.h"
#include "ui/mousefnc.h"

// Shared by all the tests here, so a test that checks it sets it to 0 first.
static int runs;
static void count_run() { runs++; }

class ControlTest : public ::testing::Test {
protected:
    // The button registry, ctl_msk and the screen are global and would carry over into the next
    // test. This also runs after tests that opened no screen.
    void TearDown() override
    {
        kill_controls();
        ctl_msk = 0;
        close_screen();
    }
};

TEST_F(ControlTest, ConstructorCutsTitleAndKeepsRectangle)
{
    Control c("a caption much longer than twenty", 10, 20, 40, 18, count_run, 2);
    // The title keeps the first 20 characters. The far corner is origin plus size: 10 + 40 = 50
    // and 20 + 18 = 38.
    EXPECT_STREQ(c.title, "a caption much longe");
    EXPECT_EQ(c.x2, 50);
    EXPECT_EQ(c.y2, 38);
    EXPECT_EQ(c.active, 1u);
    EXPECT_EQ(c.enhanced, 0u);
    c.SetName("another very long caption text");
    EXPECT_EQ(strlen(c.title), 20u);
}

TEST_F(ControlTest, InControlIsStrictAndHonoursGroupsAndState)
{
    open_screen({});
    // The button spans 100 to 140 across and 100 to 118 down, in group 2; points on those border
    // lines count as outside.
    Control c("Go", 100, 100, 40, 18, count_run, 2);
    struct {
        int x, y, mask, active, in;
    } cases[] = {
        {120, 110, 2, 1, 1}, // inside, group shown
        {100, 110, 2, 1, 0}, // on the left border line
        {140, 110, 2, 1, 0}, // on the right border line
        {120, 118, 2, 1, 0}, // on the bottom border line
        {120, 110, 1, 1, 0}, // group not in ctl_msk
        {120, 110, 3, 0, 0}, // disabled
    };
    // Groups are bits of ctl_msk: mask 1 lacks bit 2, so the button is hidden, while mask 3
    // contains it, so the last row fails on active alone.
    for (auto &t : cases) {
        ctl_msk = t.mask;
        c.active = t.active;
        EXPECT_EQ(c.InControl(t.x, t.y), t.in) << t.x << "," << t.y << " mask " << t.mask;
    }
    // Group 0 does not depend on the mask and is hit even when ctl_msk is 0.
    Control plain("Go", 100, 100, 40, 18, count_run, 0);
    ctl_msk = 0;
    EXPECT_EQ(plain.InControl(120, 110), 1);
}

TEST_F(ControlTest, RegistryFindsByIdOrCaptionAndGroupAndIsBounded)
{
    // All three share one caption, so cfind has to match the group too: asking for group 1 passes
    // over the first button and finds the second.
    Control *view_path = new_control("Path", 0, 0, 10, 10, count_run, 0, 7);
    Control *menu_path = new_control("Path", 20, 0, 10, 10, count_run, 1, 8);
    Control *no_id = new_control("Path", 40, 0, 10, 10, count_run, 2);
    EXPECT_EQ(cfind("Path", 1), menu_path);
    EXPECT_EQ(cfind("Path", 0), view_path);
    EXPECT_EQ(cfind("path", 0), nullptr);
    EXPECT_EQ(cfind("Nothing", 0), nullptr);
    // By id whatever the captions; id 0 is no button.
    EXPECT_EQ(control_by_id(8), menu_path);
    EXPECT_EQ(control_by_id(7), view_path);
    EXPECT_EQ(no_id->id, 0);
    EXPECT_EQ(control_by_id(0), nullptr);
    EXPECT_EQ(control_by_id(9), nullptr);
    control_on(9); // no button: nothing happens
    control_enable_test(0, 9);
    control_off(0);
    // Three buttons exist already, so 46 more fill the registry to its limit of 49.
    for (int i = cid; i < 49; i++) ASSERT_NE(new_control("x", 0, 0, 5, 5, count_run, 0), nullptr);
    EXPECT_EQ(cid, 49);
    EXPECT_EQ(new_control("one too many", 0, 0, 5, 5, count_run, 0), nullptr);
    // The slot after the last button stays null, which matters because track_controls receives
    // ctls without a count.
    EXPECT_EQ(ctls[49], nullptr);
    kill_controls();
    EXPECT_EQ(cid, 0);
    EXPECT_EQ(ctls[0], nullptr);
}

TEST_F(ControlTest, ShowDrawsStatesAndTickMarks)
{
    open_screen({});
    // The far corner is at 160, 118, which the pixel checks below rely on; the black outline lies
    // one pixel outside the rectangle.
    Control *b = new_control("Go", 100, 100, 60, 18, count_run, 0, 3);
    b->SetTick();
    b->Show();
    EXPECT_EQ(pixel(100, 100), 15);    // raised: white top-left
    EXPECT_EQ(pixel(160, 118), 8);     // dark bottom-right
    EXPECT_EQ(pixel(99, 99), 0);       // black outline
    EXPECT_EQ(pixel(130, 105), 7);     // grey face
    EXPECT_EQ(pixel(155, 114), 8);     // tick style 1 marker
    EXPECT_EQ(pixel(156, 100 + 5), 7); // no slider bar
    b->SetTick(2);
    b->Show();
    EXPECT_EQ(pixel(156, 105), 8); // slider bar along the right edge
    // No Show follows, so Toggle has to redraw the button itself. The light and dark edges change
    // places compared with the raised state.
    b->Toggle();                   // switched on: sunken, no tick
    EXPECT_EQ(pixel(100, 100), 8);
    EXPECT_EQ(pixel(160, 118), 15);
    EXPECT_EQ(pixel(156, 105), 7);
    // Switching off raises the button again, so its top edge is white and cannot add to the dark
    // grey count below.
    control_off(3);
    control_disable(3);
    EXPECT_EQ(b->active, 0u);
    EXPECT_EQ(b->enhanced, 0u);
    // Disabled caption is dark grey: some caption pixel has colour 8.
    int grey = 0;
    // The scan ends before the right edge, the bottom line and the tick marker, which are colour 8
    // as well.
    for (int y = 100; y < 118; y++)
        for (int x = 110; x < 150; x++) grey += pixel(x, y) == 8;
    EXPECT_GT(grey, 5);
}

// One press scenario: (press point, release point, runs expected).
TEST_F(ControlTest, TrackingRunsTheActionOnlyOnReleaseInside)
{
    struct {
        const char *name;
        std::vector<const char *> input;
        int runs;
    } cases[] = {
        {"click inside", {"move 120 110", "press", "wait 5", "release", "wait 5"}, 1},
        {"release outside", {"move 120 110", "press", "move 300 300", "wait 5", "release"}, 0},
        {"out and back in",
         {"move 120 110", "press", "move 300 300", "wait 5", "move 125 112", "release"},
         1},
    };
    // Each case opens a new screen with its own input and registers its button afresh, which is
    // why ctls[0] is always the button under test.
    for (auto &t : cases) {
        open_screen(t.input);
        new_control("Go", 100, 100, 60, 18, count_run, 0);
        show_controls();
        runs = 0;
        int x, y;
        // m_status gives 0 until the replay reaches the press, and then x and y hold the point
        // that tracking starts from.
        while (m_status(&x, &y) == 0)
            ;
        track_controls(x, y, ctls);
        // Leaving the button does not end the tracking: coming back before the release still
        // counts as a click, while a release outside runs nothing.
        EXPECT_EQ(runs, t.runs) << t.name;
        EXPECT_EQ(ctls[0]->hilighted, 0u) << t.name;
        EXPECT_EQ(pixel(100, 100), 15) << t.name; // raised again
        kill_controls();
        close_screen();
    }
}

TEST_F(ControlTest, PressOnDisabledOrHiddenGroupDoesNothing)
{
    open_screen({"move 120 110", "press", "wait 5", "release"});
    Control *b = new_control("Go", 100, 100, 60, 18, count_run, 0);
    // Both buttons cover the pressed point. The first is disabled; the second is in group 4, which
    // mask 3 (bits 1 and 2) leaves out.
    Control *g = new_control("Menu", 100, 100, 60, 18, count_run, 4);
    b->active = 0;
    ctl_msk = 3;
    show_controls();
    // The area reaches five pixels beyond the button on every side, so any redraw or highlight
    // during the press would show.
    auto before = grab(95, 95, 165, 125);
    runs = 0;
    int x, y;
    while (m_status(&x, &y) == 0)
        ;
    track_controls(x, y, ctls);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(g->hilighted, 0u);
    EXPECT_EQ(grab(95, 95, 165, 125), before);
}

TEST_F(ControlTest, TrackingKeepsTheCallersViewport)
{
    open_screen({"move 120 110", "press", "release"});
    new_control("Go", 100, 100, 60, 18, count_run, 0);
    // Set after the button is made and unlike the full screen, so a viewport changed for drawing
    // and not put back would be noticed.
    setviewport(10, 20, 200, 300, 1);
    int x, y;
    while (m_status(&x, &y) == 0)
        ;
    track_controls(x, y, ctls);
    viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(vp.left, 10);
    EXPECT_EQ(vp.bottom, 300);
}

TEST_F(ControlTest, LongCaptionIsCutAtTheButtonEdges)
{
    open_screen({});
    Control *b = new_control("twenty characters!!!", 200, 100, 40, 18, count_run, 0);
    // Taken before the first drawing. The button covers 200 to 240, and the strips stop at 198 and
    // start at 242 to leave room for its outline.
    auto left = grab(150, 90, 198, 130), right = grab(242, 90, 300, 130);
    b->Show();
    // Both the normal and the highlighted drawing have to cut the caption, so the strips are
    // compared after the two have run.
    b->HiliteControl();
    EXPECT_EQ(grab(150, 90, 198, 130), left);
    EXPECT_EQ(grab(242, 90, 300, 130), right);
    int white = 0; // the cut caption is there
    // The count starts two pixels inside the button, so its white edge lines are not mistaken for
    // caption pixels.
    for (int x = 202; x < 238; x++)
        for (int y = 103; y < 115; y++) white += pixel(x, y) == 15;
    EXPECT_GT(white, 10);
}

// The input poll hands a press to the registered buttons; the action runs
// on release and the key typed afterwards comes back.
TEST_F(ControlTest, InputPollHandsPressesToTheButtons)
{
    open_screen({"move 120 110", "press", "wait 20", "release", "wait 20", "key a"});
    new_control("Go", 100, 100, 60, 18, count_run, 0);
    show_controls();
    runs = 0;
    // getkey deals with the press while it waits and returns only at the typed key, so the action
    // has already run when the count is checked.
    EXPECT_EQ(getkey(), 'a');
    EXPECT_EQ(runs, 1);
}
