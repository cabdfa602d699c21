// The link dialog: the parent slider, the eleven flags, Cancel, the refused
// self-link, and links acting on the evaluated transforms.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/document/document.h"
#include "editor/commands/links.h"
#include "editor/commands/playback.h"
#include "editor/views/grobj.h"
#include "model/lists.h"
#include "tests/editing/editing_fixture.h"
#include "ui/controls.h"
#include "ui/dialog.h"

// Top-left corner of the parent button as the link dialog places it.
static void parent_button(int *x, int *y)
{
    Dialog *outer = diag;
    diag = new Dialog(80, 130, 20, 8, 8, 7);
    Control *c = add_diag_control("x", 6, 1, 11, nullptr);
    *x = c->x1;
    *y = c->y1 - 2;
    delete diag;
    diag = outer;
}

static std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// Opens the parent slider with a press on the button's left end.
static std::vector<std::string> open_slider(int *px, int *py)
{
    parent_button(px, py);
    std::string p = at(*px + 6, *py + 5);
    return {"wait 20", "move " + p, "wait 5", "press", "wait 30", "release", "wait 30"};
}

// Picks slider line k (1 cancel, 2 none).
static std::vector<std::string> slider_line(int k)
{
    int x, y;
    std::vector<std::string> in = open_slider(&x, &y);
    std::string p = at(x + 12, y - 2 + 3 + (k - 1) * 12 + 6);
    // The chosen line blinks for 180 ms before the slider closes.
    in.insert(in.end(), {"move " + p, "wait 20", "press", "wait 30", "release", "wait 300"});
    return in;
}

// Picks object index n: off the box to the right, 5 pixels up per step
// from where the slider opened, then a press.
std::vector<std::string> slider_value(int n)
{
    int x, y;
    std::vector<std::string> in = open_slider(&x, &y);
    in.insert(in.end(), {"move 630 " + std::to_string(y + 5 - 5 * n), "wait 20", "press", "wait 30",
                         "release", "wait 30"});
    return in;
}

static std::vector<std::string> flag(int gx)
{
    return click_dialog_button(80, 130, 20, 8, gx, 4, 1);
}

static s_object *obj(const char *name) { return find_object_by_name(name); }

TEST_F(EditingTest, LinkDialogNeedsAnObjectAndTwoInTheList)
{
    start(false);
    queue(snap_then("none.png"));
    link_object();
    EXPECT_TRUE(snapshot_has("none.png", "No object selected"));
    s_object *po = new s_object;
    snprintf(po->oname, sizeof po->oname, "solo");
    insert_object(po);
    queue(snap_then("one.png"));
    link_object();
    EXPECT_TRUE(snapshot_has("one.png", "Must have 2 or more objects"));
}

TEST_F(EditingTest, LinkParentAndFlagsStoredOnOk)
{
    start();
    select_object("box");
    queue({"wait 20", "snapshot " + dir + "/open.png"});
    queue(slider_value(0)); // ball
    queue(flag(0));
    queue(flag(1));
    queue({"key CtrlEnter"});
    link_object();
    EXPECT_TRUE(snapshot_has("open.png", "none"));
    EXPECT_STREQ(obj("box")->link_nm, "ball");
    EXPECT_STREQ(obj("box")->link_typ, "yynnnnnnnnn");
    EXPECT_STREQ(olist_nm(1), "(can't link to self)");
    EXPECT_STREQ(olist_nm(0), "ball");
}

TEST_F(EditingTest, LinkOkUnchangedNoneAndCancel)
{
    start();
    select_object("box");
    queue({"key CtrlEnter"});
    link_object();
    EXPECT_STREQ(obj("box")->link_nm, "");
    EXPECT_STREQ(obj("box")->link_typ, "nnnnnnnnnnn");

    snprintf(obj("box")->link_nm, NAME_SIZE, "ball");
    snprintf(obj("box")->link_typ, LINK_FLAGS + 1, "yyynnnnnnnn");
    queue(slider_line(2)); // none
    queue(flag(17));       // lookat
    // Cancel (the dialog has no edit field, so Esc would be Ok).
    queue(click_dialog_button(80, 130, 20, 8, 6, 7, 4));
    link_object();
    EXPECT_STREQ(obj("box")->link_nm, "ball");
    EXPECT_STREQ(obj("box")->link_typ, "yyynnnnnnnn");

    queue(slider_line(2));
    queue({"key CtrlEnter"});
    link_object();
    EXPECT_STREQ(obj("box")->link_nm, "");
}

TEST_F(EditingTest, SelfAndObjectNamedNoneGiveNoLink)
{
    start();
    select_object("box"); // ball 0, box 1, camera 2
    queue(slider_value(1));
    queue({"key CtrlEnter"});
    link_object();
    EXPECT_STREQ(obj("box")->link_nm, "");

    s_object *none = new s_object;
    snprintf(none->oname, sizeof none->oname, "none");
    insert_object(none); // ball, box, camera, none
    select_object("box");
    queue(slider_value(3));
    queue({"key CtrlEnter"});
    link_object();
    EXPECT_STREQ(obj("box")->link_nm, "");
}

TEST_F(EditingTest, LinkFlagsChangeTheEvaluatedPosition)
{
    start();
    g_cur_frame = 100; // ball at (100, 0, 0), box at (0, 60, 0)
    select_object("box");
    queue(slider_value(0));
    queue({"key CtrlEnter"});
    link_object(); // linked, every flag off
    EXPECT_FLOAT_EQ(obj("box")->ta.n[3][0], 0.0f);
    queue(flag(0));
    queue({"key CtrlEnter"});
    link_object(); // translate X on
    EXPECT_FLOAT_EQ(obj("box")->ta.n[3][0], 100.0f);
    EXPECT_FLOAT_EQ(obj("box")->ta.n[3][1], 60.0f);
}

TEST_F(EditingTest, LoopingLinkChainIsEvaluated)
{
    start();
    snprintf(obj("ball")->link_nm, NAME_SIZE, "box");
    snprintf(obj("ball")->link_typ, LINK_FLAGS + 1, "yyyyyyyyyyn");
    select_object("box");
    queue(slider_value(0));
    queue(flag(0));
    queue({"key CtrlEnter"});
    link_object(); // box -> ball -> box
    EXPECT_STREQ(obj("box")->link_nm, "ball");
    g_cur_frame = 51;
    set_frame();
    EXPECT_EQ(obj("box")->compute_flag, 1u);
}
