// The swap file: its 374-byte little-endian image, the render copy written
// with it, the "/s" restart that brings the working state back, and the
// failures that must stop a hand-over.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unistd.h>

#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/views/views.h"
#include "editor/views/listprov.h"
#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/shell/startup.h"
#include "editor/document/undo.h"
#include "editor/shell/fileio_swap.h"
#include "editor/commands/view_commands.h"
#include "editor/views/grobj.h"
#include "editor/shell/shutdown.h"
#include "model/lists.h"
#include "tests/fileio/editor_run.h"
#include "ui/controls.h"
#include "ui/lwindow.h"
#include "ui/xwindow.h"

using Bytes = std::vector<unsigned char>;

// The expected image, built from the documented offsets.
struct Image {
    Bytes b = Bytes(374, 0);
    void i16(int off, int v)
    {
        b[off] = (unsigned char)(v & 0xFF);
        b[off + 1] = (unsigned char)((v >> 8) & 0xFF);
    }
    void f32(int off, float f)
    {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        for (int i = 0; i < 4; i++) b[off + i] = (unsigned char)(u >> (8 * i));
    }
    void text(int off, const char *s)
    {
        for (int i = 0; s[i]; i++) b[off + i] = (unsigned char)s[i];
    }
};

// Gives every field of the view window a distinct value.
static void known_view(xwindow *w)
{
    w->made = 1;
    w->windid = 7;
    w->tx = 62;
    w->ty = 2;
    w->bx = 415;
    w->by = 306;
    snprintf(w->title, sizeof w->title, "%s", "VIEW");
    w->midx = 176;
    w->midy = 152;
    w->Xorg = -30;
    w->Yorg = 190;
    w->rightmargin = 3;
    w->leftmargin = 4;
    w->topmargin = 5;
    w->botmargin = 6;
    w->asp = 1.25f;
    w->backcolor = 0;
    w->forecolor = 15;
    w->bordcolor = 8;
    w->bordstyle = 1;
    w->vspace = 2;
    w->titleht = 12;
    w->cursx = 9;
    w->cursy = 10;
    w->cur_view = 4;
    w->cur_zoom = 0.75f;
    for (int i = 0; i < 5; i++) w->views[i] = view_setting{i + 3, 100 + i, -100 - i};
    w->zoom_set = 9;
    w->grid_on = 0;
    w->path_on = 1;
    w->obj_on = 1;
    w->link_on = 1;
    w->persp_tool = -1;
    w->p_r1 = 20;
    w->p_r2 = 340;
    w->p_zoom = 0.5f;
    w->p_dist = 500;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) w->persp_ta.n[r][c] = r * 4 + c + 0.5f;
}

static Image known_image(const char *oname, const char *pname)
{
    Image e;
    e.i16(0, 1);
    e.i16(2, 7);
    e.i16(4, 62);
    e.i16(6, 2);
    e.i16(8, 415);
    e.i16(10, 306);
    e.text(12, "VIEW");
    e.i16(92, 176);
    e.i16(94, 152);
    e.i16(96, -30);
    e.i16(98, 190);
    e.i16(100, 3);
    e.i16(102, 4);
    e.i16(104, 5);
    e.i16(106, 6);
    e.f32(108, 1.25f);
    e.i16(112, 0);
    e.i16(114, 15);
    e.i16(116, 8);
    e.i16(118, 1);
    e.i16(120, 2);
    e.i16(122, 12);
    e.i16(124, 9);
    e.i16(126, 10);
    e.i16(128, 4);
    e.f32(130, 0.75f);
    for (int i = 0; i < 5; i++) {
        e.i16(134 + 6 * i, i + 3);
        e.i16(136 + 6 * i, 100 + i);
        e.i16(138 + 6 * i, -100 - i);
    }
    e.i16(164, 9);
    e.i16(166, 0);
    e.i16(168, 1);
    e.i16(170, 1);
    e.i16(172, 1);
    e.i16(174, -1);
    e.i16(176, 20);
    e.i16(178, 340);
    e.f32(180, 0.5f);
    e.i16(184, 500);
    for (int k = 0; k < 16; k++) e.f32(186 + 4 * k, k + 0.5f);
    e.text(250, "C:\\ANIM\\PROJ.ZEF");
    e.i16(330, 12);
    e.text(332, oname);
    e.text(353, pname);
    return e;
}

TEST_F(EditorRun, SwapFileHoldsTheDocumentedBytes)
{
    start();
    write_file("proj.zef", test_scene);
    open("PROJ");
    struct {
        const char *oname, *pname;
    } cases[] = {{"cube", "beta"}, {"", ""}};
    for (auto &c : cases) {
        current_object = c.oname[0] ? find_object_by_name(c.oname) : nullptr;
        doc.current_path = c.pname[0] ? find_path_by_name(c.pname) : nullptr;
        known_view(views.pxw1);
        snprintf(file_nm, sizeof file_nm, "%s", "C:\\ANIM\\PROJ.ZEF");
        g_cur_frame = 12;
        ASSERT_EQ(write_swapfile(), 0);
        std::string swap = read_file("$velto.swp");
        EXPECT_EQ(Bytes(swap.begin(), swap.end()), known_image(c.oname, c.pname).b) << c.oname;
    }
    // The render copy carries the project's name in its header.
    EXPECT_NE(read_file("$RENDER.ZEF").find("// Filename : C:\\ANIM\\PROJ.ZEF\n"),
              std::string::npos);
}

TEST_F(EditorRun, DamagedViewNumbersStayInsideTheirTables)
{
    start();
    Image e = known_image("", "");
    e.i16(128, 77);
    e.i16(134, 0);
    e.i16(140, 99);
    e.i16(164, -3);
    xwindow view;
    char name[FILE_NAME_SIZE], oname[21], pname[21];
    int frame = 0;
    swap_decode(e.b.data(), &view, name, &frame, oname, pname);
    EXPECT_EQ(view.cur_view, 2);
    EXPECT_EQ(view.views[0].zoom_set, 8);
    EXPECT_EQ(view.views[1].zoom_set, 8);
    EXPECT_EQ(view.views[2].zoom_set, 5);
    EXPECT_EQ(view.zoom_set, 8);
    EXPECT_EQ(view.Xorg, -30);
    EXPECT_STREQ(name, "C:\\ANIM\\PROJ.ZEF");
    EXPECT_EQ(frame, 12);
}

// The "/s" step of the editor's start-up, as main runs it.
static void restart_step()
{
    doc.display_enabled = 0;
    read_swapfile();
    check_main_controls();
    SetPerspTool(views.pxw1->persp_tool);
    setview(views.pxw1->cur_view);
    doc.display_enabled = 1;
}

// A damaged swap file brings reals the view cannot compute with: every one
// is held where it is read (NaN as 0, an infinity at the limit on its side,
// then held to the field's range) and every view draws the scene with them
// (the sanitizer build checks the projection's arithmetic).
TEST_F(EditorRun, DamagedViewRealsAreHeldAndEveryViewDraws)
{
    const float inf = INFINITY, nan = NAN;
    struct {
        float zoom, p_zoom, asp, ta;
        int view, p_dist, p_r1;
        float want_zoom, want_p_zoom, want_asp, want_ta;
        int want_dist, want_r1;
    } cases[] = {
        {inf, nan, -inf, inf, 3, 0, 32767, 100.0f, 0.05f, 0.1f, 1.0f, 150, 359},
        {-inf, inf, nan, -inf, 4, -32768, -32768, 0.05f, 100.0f, 0.1f, -1.0f, 150, -359},
        {3.4e38f, -3.4e38f, 3.4e38f, nan, 2, 32767, 45, 100.0f, 0.05f, 10.0f, 0.0f, 10000, 45},
        {1e-40f, 0.0f, 0.0f, 1e30f, 0, 500, -90, 0.05f, 0.05f, 0.1f, 1.0f, 500, -90},
        {2.5f, 7.0f, 1.5f, 0.5f, 3, 800, 30, 2.5f, 7.0f, 1.5f, 0.5f, 800, 30},
    };
    start();
    write_file("$RENDER.ZEF", test_scene);
    for (auto &c : cases) {
        Image e = known_image("ball", "alpha");
        e.f32(108, c.asp);
        e.i16(128, c.view);
        e.f32(130, c.zoom);
        e.i16(176, c.p_r1);
        e.f32(180, c.p_zoom);
        e.i16(184, c.p_dist);
        for (int k = 0; k < 16; k++) e.f32(186 + 4 * k, c.ta);
        write_file("$velto.swp", std::string(e.b.begin(), e.b.end()));
        restart_step();
        SCOPED_TRACE(c.view);
        EXPECT_EQ(views.pxw1->cur_view, c.view);
        EXPECT_FLOAT_EQ(views.pxw1->asp, c.want_asp);
        EXPECT_FLOAT_EQ(views.pxw1->p_zoom, c.want_p_zoom);
        EXPECT_EQ(views.pxw1->p_dist, c.want_dist);
        EXPECT_EQ(views.pxw1->p_r1, c.want_r1);
        EXPECT_FLOAT_EQ(views.pxw1->persp_ta.n[1][2], c.want_ta);
        // The view's own zoom as read, before a view switch replaces it.
        xwindow view;
        char name[FILE_NAME_SIZE], oname[21], pname[21];
        int frame = 0;
        swap_decode(e.b.data(), &view, name, &frame, oname, pname);
        EXPECT_FLOAT_EQ(view.cur_zoom, c.want_zoom);
        views.pxw1->cur_zoom = view.cur_zoom;
        set_frame();
        for (int v = VIEW_FRONT; v <= VIEW_CAMERA; v++) setview(v);
    }
}

TEST_F(EditorRun, RestartBringsBackViewFrameNameAndSelection)
{
    start();
    write_file("proj.zef", test_scene);
    open("PROJ");
    views.objw1.set_sel(1); // cube
    set_obj();
    views.pthw1.set_sel(1); // beta
    set_path();
    setview(4);
    ToggleGrid();
    g_cur_frame = 12;
    set_frame();
    ASSERT_EQ(write_swapfile(), 0);

    // A new editor comes up with "/s".
    CleanUp();
    started = false;
    start();
    restart_step();
    EXPECT_EQ(views.pxw1->cur_view, 4);
    EXPECT_EQ(views.pxw1->grid_on, 0);
    EXPECT_EQ(cfind("Grid", 0)->enhanced, 0u);
    EXPECT_EQ(cfind("Cam", 0)->enhanced, 1u);
    EXPECT_EQ(g_cur_frame, 12);
    EXPECT_STREQ(file_nm, "PROJ.ZEF");
    ASSERT_NE(current_object, nullptr);
    EXPECT_STREQ(current_object->oname, "cube");
    EXPECT_EQ(views.objw1.sel_line, 1);
    ASSERT_NE(doc.current_path, nullptr);
    EXPECT_STREQ(doc.current_path->pname, "beta");
    EXPECT_EQ(views.pthw1.sel_line, 1);
    // The cube's one attribute row.
    EXPECT_STREQ(get_attrb(0, 0), "radius");
}

// Unsaved changes survive a hand-over: the restarted editor still counts
// the project as changed (and asks before quitting), a saved one as saved.
TEST_F(EditorRun, RestartKeepsTheUnsavedChangesState)
{
    start();
    write_file("proj.zef", test_scene);
    open("PROJ");
    for (int changed : {1, 0, 1}) {
        if (changed)
            mark_changed();
        else
            undo_saved();
        ASSERT_EQ(write_swapfile(), 0);
        EXPECT_EQ(access("$velto.chg", F_OK) == 0, changed == 1);
        CleanUp();
        started = false;
        start();
        restart_step();
        EXPECT_EQ(project_changed(), changed);
    }
}

// An editor restarted from a hand-over and killed before saving: restarted
// from the same hand-over again, it must still count the changes as
// unsaved; once the project is saved, a restart counts it as saved.
TEST_F(EditorRun, SecondRestartFromTheSameHandOverKeepsTheChanges)
{
    start();
    write_file("proj.zef", test_scene);
    open("PROJ");
    mark_changed();
    ASSERT_EQ(write_swapfile(), 0);
    for (int run = 0; run < 2; run++) {
        CleanUp();
        started = false;
        start();
        restart_step();
        EXPECT_EQ(project_changed(), 1) << "restart " << run + 1;
    }
    queue({"key Ctrl+D", "type saved", "key CtrlEnter"});
    save_objs();
    EXPECT_EQ(project_changed(), 0);
    EXPECT_NE(access("$velto.chg", F_OK), 0);
    CleanUp();
    started = false;
    start();
    restart_step();
    EXPECT_EQ(project_changed(), 0);
}

TEST_F(EditorRun, RestartWithoutAUsableSwapFileKeepsTheEmptyScene)
{
    start();
    EXPECT_EQ(read_swapfile(), 1);
    EXPECT_STREQ(msg, "!Failed to open $velto.swp for input");
    write_file("$velto.swp", std::string(100, '\0'));
    write_file("$RENDER.ZEF", test_scene);
    EXPECT_EQ(read_swapfile(), 1);
    EXPECT_STREQ(msg, "!Failed to read $velto.swp");
    EXPECT_EQ(start_object, nullptr);
    EXPECT_STREQ(file_nm, "UNTITLED");
}

// A hand-over whose swap file or render copy cannot be written completely
// reports 1 and leaves the files of the last hand-over as they were.
TEST_F(EditorRun, FailedHandOverWritesReportFailure)
{
    start();
    write_file("proj.zef", test_scene);
    open("PROJ");
    struct {
        unsigned long limit;
        const char *failed;
        size_t swap_size;
    } cases[] = {
        {100, "!Failed to write $velto.swp: File too large", 8},    // the old swap file stays
        {400, "!Failed to write $RENDER.ZEF: File too large", 374}, // a new one, but no copy
    };
    for (auto &c : cases) {
        write_file("$velto.swp", "old swap");
        write_file("$RENDER.ZEF", "old copy");
        int result;
        {
            FileSizeLimit limit(c.limit);
            result = write_swapfile();
        }
        EXPECT_EQ(result, 1);
        EXPECT_STREQ(msg, c.failed);
        EXPECT_EQ(read_file("$RENDER.ZEF"), "old copy");
        EXPECT_EQ(read_file("$velto.swp").size(), c.swap_size);
        EXPECT_EQ(listing(),
                  (std::vector<std::string>{"$RENDER.ZEF", "$velto.swp", "proj.zef", "velto.syn"}));
    }
}
