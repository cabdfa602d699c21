// Animation files with numbers at and beyond every limit, opened in the
// editor: the reader holds them, and the views and the timeline draw with
// them from the first frame to the last (the sanitizer build checks the
// arithmetic of the timeline and the projection).
#include <string>

#include "editor/document/document.h"
#include "editor/views/views.h"
#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/views/timeline.h"
#include "editor/commands/view_commands.h"
#include "editor/views/grobj.h"
#include "model/held.h"
#include "model/lists.h"
#include "tests/fileio/editor_run.h"
#include "ui/xwindow.h"

// Every view at the first, a middle and the last frame, then the timeline
// scrolled to its end and back.
static void draw_everything()
{
    for (int v = VIEW_FRONT; v <= VIEW_CAMERA; v++) {
        setview(v);
        for (int f : {1, last_frm / 2 + 1, last_frm}) {
            g_cur_frame = f;
            set_frame();
        }
    }
    LastFrame();
    views.frmwind.refresh();
    FirstFrame();
    views.frmwind.refresh();
}

TEST_F(EditorRun, NumbersBeyondTheLimitsAreHeldAndDrawn)
{
    const float V = VALUE_LIMIT;
    struct {
        const char *text;
        int last, key_frame; // the editor holds the last frame to 999 itself
        float x, y, z;       // the first key's value
    } cases[] = {
        {"last 2147483647\nobject a (10,10,10)\n1 location (0,0,0)\n"
         "2147483647 location (1,2,3)\nend\n",
         999, 1, 0, 0, 0},
        {"last 99999999999999999999\nobject a (10,10,10)\n99999999999 location (1,2,3)\nend\n", 999,
         FRAME_LIMIT, 1, 2, 3},
        {"last -2147483648\nobject a (10,10,10)\n1 location (4,5,6)\nend\n", 1, 1, 4, 5, 6},
        {"last 5\nobject a (1e400,-1e400,nan)\n1 location (1e400, nan, -inf)\n"
         "3 scale (inf,1e39,-1e400)\n5 rotate (nan,inf,-inf)\nend\n",
         5, 1, V, 0, -V},
        {"last 5\nobject a (10,10,10)\n2 location (0x1p200,-0x1p200,-nan)\nend\n"
         "object camera (2,5,2) linkto a yyyyyyyyyyy\n1 location (0,-1e300,0)\nend\n",
         5, 2, V, -V, 0},
    };
    start();
    for (auto &c : cases) {
        SCOPED_TRACE(c.text);
        write_file("held.zef", c.text);
        open("HELD");
        EXPECT_EQ(last_frm, c.last);
        s_object *po = find_object("a");
        ASSERT_NE(po, nullptr);
        ASSERT_NE(po->first_key, nullptr);
        EXPECT_EQ(po->first_key->frame_nbr, c.key_frame);
        EXPECT_FLOAT_EQ(po->first_key->arg1, c.x);
        EXPECT_FLOAT_EQ(po->first_key->arg2, c.y);
        EXPECT_FLOAT_EQ(po->first_key->arg3, c.z);
        draw_everything();
    }
}
