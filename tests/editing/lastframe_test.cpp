// The last-frame dialog: rescaling the keys with its overlap refusal, and
// trimming the keys beyond the new last frame.
#include <string>
#include <vector>

#include "editor/command_ids.h"
#include "editor/document/document.h"
#include "editor/commands/lastframe.h"
#include "editor/commands/objdialog.h"
#include "model/lists.h"
#include "platform/graphics.h"
#include "tests/editing/editing_fixture.h"
#include "ui/controls.h"

// Checks what a new last frame does to last_frm and to the frames of the keys. Replay lines are
// queued before last_frame_diag() runs, because the dialog takes its input from that queue, and
// the lines for an alert or question that follows go in behind those of the dialog. The outcome is
// then read straight from last_frm and from an object's key list.
static std::vector<int> frames(const char *name)
{
    std::vector<int> f;
    for (key *pk = find_object_by_name(name)->first_key; pk; pk = pk->nxt_key)
        f.push_back(pk->frame_nbr);
    return f;
}

static void add_key(const char *name, int frame, unsigned cd)
{
    // insert_key gets just the key, so the object it belongs to must be made current first.
    current_object = find_object_by_name(name);
    key *pk = new key;
    pk->frame_nbr = frame;
    pk->key_cd = cd;
    insert_key(pk);
}

// Lines that type the last frame and choose "No" on the toggle when
// scale is false, then Ok.
std::vector<std::string> last_frame_input(const std::string &n, bool scale)
{
    std::vector<std::string> in = retype(n);
    if (!scale) {
        std::vector<std::string> c = click_dialog_button(90, 130, 16, 6, 11, 2, 4, -12);
        in.insert(in.end(), c.begin(), c.end());
    }
    in.push_back("key CtrlEnter");
    return in;
}

TEST_F(EditingTest, RescaleToHalfMovesKeysByTheFactor)
{
    start();
    queue(last_frame_input("50", true));
    last_frame_diag();
    EXPECT_EQ(last_frm, 50);
    // Frames scale about frame 1 and are rounded: 51 gives 50 * 49/99 + 1.5 = 26.2, cut to 26.
    EXPECT_EQ(frames("ball"), (std::vector<int>{1, 26, 50}));
    EXPECT_STREQ(control_by_id(CMD_LAST_FRAME)->title, "50");
    // Growing back never overlaps.
    queue(last_frame_input("100", true));
    last_frame_diag();
    EXPECT_EQ(last_frm, 100);
    EXPECT_EQ(frames("ball"), (std::vector<int>{1, 52, 100})); // 25 * 99/49 + 1.5
}

TEST_F(EditingTest, RescaleThatWouldOverlapIsRefused)
{
    start();
    // 98 * 49/99 + 1.5 = 50.005 and 99 * 49/99 + 1.5 = 50.5 are both cut to 50.
    add_key("ball", 99, 1); // 99 and 100 would both land on 50
    std::vector<int> before = frames("ball");
    queue(last_frame_input("50", true));
    queue(snap_then("overlap.png"));
    last_frame_diag();
    EXPECT_TRUE(snapshot_has("overlap.png", "Key overlap. Operation cancelled."));
    EXPECT_EQ(last_frm, 100);
    EXPECT_EQ(frames("ball"), before);
}

TEST_F(EditingTest, RescalePathKeyCountsAndFromLastFrameOne)
{
    start();
    select_object("box");
    key *pk = new key;
    pk->frame_nbr = 100;
    pk->key_cd = 0;
    pk->arg1 = 99;
    pk->arg2 = 0.25f;
    snprintf(pk->pname, sizeof pk->pname, "track");
    insert_key(pk);
    EXPECT_EQ(last_frame_resize(50), 0);
    EXPECT_EQ(pk->frame_nbr, 50);
    // Counts scale without the offset of 1 that frames have: 99 * 49/99 + 0.5 = 49.5, cut to 49.
    EXPECT_EQ(pk->arg1, 49.0f);
    EXPECT_EQ(pk->arg2, 0.0f); // 0.25 * 49/99 + 0.5, truncated
    // Asking for the last frame already set gives 1 instead of 0.
    EXPECT_EQ(last_frame_resize(last_frm), 1);
    // From a last frame of 1 the keys keep their frames.
    last_frm = 1;
    // The factor (new - 1) / (old - 1) has a zero divisor here, so this case can't be scaled.
    EXPECT_EQ(last_frame_resize(40), 0);
    EXPECT_EQ(frames("ball"), (std::vector<int>{1, 26, 50}));
}

std::vector<std::string> confirm_yes(const std::string &q)
{
    // The width must match the question box or the click misses "Yes". A text 240 pixels wide
    // gives 240 / 16 + 1 = 16 units; one of 100 pixels gives 7, raised to 12.
    int w = textwidth(q.c_str()) / 16 + 1;
    if (w < 12) w = 12;
    return click_dialog_button(0, 0, w, 3, 7, 2, 4);
}

std::vector<std::string> trim_input(const std::string &n, const std::string &q)
{
    // q has to be the exact question shown, since its width places the button.
    std::vector<std::string> in = last_frame_input(n, false);
    std::vector<std::string> yes = confirm_yes(q);
    in.insert(in.end(), yes.begin(), yes.end());
    return in;
}

TEST_F(EditingTest, TrimAsksForTheKeysBeyondAndOnlyYesDeletes)
{
    start();
    add_key("box", 70, 1);
    add_key("box", 80, 3); // ball 100, box 70, box 80 lie beyond 60
    std::string q = "Delete 3 keys?";
    queue(last_frame_input("60", false));
    queue(snap_then("ask.png")); // Esc keeps the keys
    last_frame_diag();
    EXPECT_TRUE(snapshot_has("ask.png", q));
    EXPECT_EQ(last_frm, 100);
    EXPECT_EQ(frames("box"), (std::vector<int>{1, 1, 70, 80}));

    queue(trim_input("60", q));
    last_frame_diag();
    EXPECT_EQ(last_frm, 60);
    EXPECT_EQ(frames("box"), (std::vector<int>{1, 1}));
    // With scaling off 51 stays; rescaled it would be 50 * 59/99 + 1.5, cut to 31.
    EXPECT_EQ(frames("ball"), (std::vector<int>{1, 51}));

    // Nothing beyond: no question, just the new last frame.
    queue(last_frame_input("55", false));
    last_frame_diag();
    EXPECT_EQ(last_frm, 55);
}

TEST_F(EditingTest, LastFrameFieldClampsAndCancelKeeps)
{
    // The empty project has no keys to trim, so no question interrupts the cases.
    start(false);
    struct {
        const char *typed;
        int last;
    } cases[] = {{"0", 1}, {"1234", 123}, {"", 1}, {"999", 999}};
    for (auto &c : cases) {
        last_frm = 100;
        queue(last_frame_input(c.typed, false));
        last_frame_diag();
        EXPECT_EQ(last_frm, c.last) << c.typed;
    }
    last_frm = 100;
    queue(retype("7"));
    queue({"key Esc"});
    last_frame_diag();
    EXPECT_EQ(last_frm, 100);
}
