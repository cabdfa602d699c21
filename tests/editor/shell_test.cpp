// Start-up state, screen layout, panel, keyboard table, view switching and
// display toggles of the editor, run in this process on the replay screen.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>

#include "editor/views/alerts.h"
#include "editor/command_ids.h"
#include "editor/document/document.h"
#include "editor/shell/fatal.h"
#include "editor/commands/fileio.h"
#include "editor/commands/ftools.h"
#include "editor/shell/main_loop.h"
#include "editor/views/views.h"
#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/shell/startup.h"
#include "editor/views/status.h"
#include "editor/views/timeline.h"
#include "editor/document/undo.h"
#include "editor/commands/view_commands.h"
#include "editor/commands/undo_commands.h"
#include "editor/document/frame.h"
#include "editor/shell/quit.h"
#include "editor/shell/tools.h"
#include "editor/views/listprov.h"
#include "model/lists.h"
#include "model/report.h"
#include "motion/bezier2.h"
#include "motion/motion_context.h"
#include "platform/screen.h"
#include "tests/editor/editor_fixture.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/lwindow.h"
#include "ui/mousefnc.h"
#include "ui/xwindow.h"

TEST_F(EditorTest, StartsInTopViewWithAddToolAndTitleLine)
{
    start();
    EXPECT_EQ(quit_flag, 0);
    EXPECT_EQ(views.pxw1, &views.main_wind);
    EXPECT_EQ(views.pxw1->cur_view, 2);
    EXPECT_EQ(views.frmwind.tool, 1u);
    EXPECT_EQ(cid, PANEL_BUTTONS);
    EXPECT_EQ(ctl_msk, 3);
    EXPECT_STREQ(file_nm, "UNTITLED");
    EXPECT_EQ(g_cur_frame, 1);
    EXPECT_EQ(last_frm, 30);

    struct {
        const char *name;
        unsigned active, lit;
    } expect[] = {
        {"Top", 1, 1},  {"Frnt", 1, 0}, {"Rght", 1, 0}, {"Prsp", 1, 0}, {"Cam", 1, 0},
        {"Angl", 0, 1}, {"Zoom", 0, 0}, {"Dist", 0, 0}, {"Pan", 0, 0},  {"In", 1, 0},
        {"Out", 1, 0},  {"Grid", 1, 1}, {"Path", 1, 1}, {"Obj", 1, 1},  {"Link", 1, 0},
        {"+Pnt", 0, 0}, {"-Pnt", 0, 0}, {"Add", 1, 1},  {"Edit", 1, 0}, {"Delete", 1, 0},
        {"Drag", 0, 0}, {"Size", 0, 0}, {"Spin", 0, 0}, {"X", 0, 0},    {"Y", 0, 0},
        {"Z", 0, 0},    {"Play", 1, 0},
    };
    for (auto &e : expect) {
        Control *c = button(e.name);
        ASSERT_NE(c, nullptr) << e.name;
        EXPECT_EQ(c->active, e.active) << e.name;
        EXPECT_EQ(c->enhanced, e.lit) << e.name;
    }
    EXPECT_STREQ(control_by_id(CMD_LAST_FRAME)->title, "30");

    char line[80];
    compose_title_line(line, sizeof line);
    EXPECT_STREQ(line, "UNTITLED - VELTO Animator 1.4");
    // The whole screen as it comes up: every window, the panel with its
    // lit and disabled buttons, and the title line.
    expect_snapshot("startup.png");
}

TEST_F(EditorTest, LayoutRectanglesOf640x480)
{
    start();
    struct {
        simplewindow *w;
        const char *name;
        int tx, ty, bx, by;
    } rects[] = {
        {&views.main_wind, "3D view", 62, 2, 415, 306},
        {&views.cw1, "Project", 417, 2, 637, 210},
        {&views.prvw1, "Path Editor", 417, 212, 637, 268},
        {&views.rndw1, "Render", 417, 270, 637, 306},
        {&views.cw2, "View", 2, 2, 60, 306},
        {&views.kfw1, "Key", 2, 308, 637, 461},
        {&views.tw1, "message line", 2, 463, 519, 477},
        {&views.outwind, "memory", 521, 463, 637, 477},
    };
    for (auto &r : rects) {
        EXPECT_EQ(r.w->tx, r.tx) << r.name;
        EXPECT_EQ(r.w->ty, r.ty) << r.name;
        EXPECT_EQ(r.w->bx, r.bx) << r.name;
        EXPECT_EQ(r.w->by, r.by) << r.name;
    }
    EXPECT_STREQ(views.cw1.title, "Project");
    EXPECT_STREQ(views.kfw1.title, "Key");
    EXPECT_EQ(views.cw1.xcells, 3);
    EXPECT_EQ(views.prvw1.xcells, 4);
    EXPECT_EQ(views.rndw1.xcells, 2);
    EXPECT_EQ(views.cw2.xcells, 1);
    EXPECT_EQ(views.kfw1.xcells, 9);

    // The lists and the timeline sit on their parents' cell blocks.
    struct {
        swindow *w;
        twindow *parent;
        int row, col, wd, ht;
    } cells[] = {
        {&views.objw1, &views.cw1, 1, 0, 3, 5},
        {&views.pthw1, &views.cw1, 6, 0, 3, 4},
        {&views.atrw1, &views.kfw1, 2, 0, 2, 3},
        {&views.frmwind, &views.kfw1, 0, 2, 7, 6},
    };
    for (auto &c : cells) {
        int px, py, pw, ph;
        c.parent->cellpos(c.row, c.col, c.wd, c.ht, &px, &py, &pw, &ph);
        EXPECT_EQ(c.w->tx, px);
        EXPECT_EQ(c.w->ty, py);
        EXPECT_EQ(c.w->bx, px + pw);
        EXPECT_EQ(c.w->by, py + ph);
    }
    EXPECT_EQ(views.frmwind.first_line, 1);
    EXPECT_EQ(views.pxw1->p_r1, 20);
    EXPECT_EQ(views.pxw1->p_r2, 20);
    EXPECT_EQ(views.pxw1->views[3].Yorg, 190);
}

TEST_F(EditorTest, PanelHasItsButtonsInOrderWithGroupsAndTicks)
{
    start();
    static const char *const labels[PANEL_BUTTONS] = {
        "Frnt",  "Rght",  "Top",    "In",     "Out",       "Grid", "Path", "Obj",    "Link",
        "Prsp",  "Angl",  "Zoom",   "Dist",   "Pan",       "Cam",  "File", "Object", "Path",
        "30",    "Drag",  "Size",   "Spin",   "+Pnt",      "X",    "Y",    "Z",      "-Pnt",
        "Play",  "Speed", "First",  "Last",   "Prev",      "Next", "Add",  "Edit",   "Move",
        "Shift", "Copy",  "Delete", "Render", "Configure", "Stop"};
    for (int i = 0; i < PANEL_BUTTONS; i++) {
        ASSERT_NE(ctls[i], nullptr);
        EXPECT_STREQ(ctls[i]->title, labels[i]) << i;
        int group1 = (i >= 15 && i <= 17) || i == 39 || i == 40;
        // Stop is shown only while a render runs beside the editor.
        EXPECT_EQ(ctls[i]->group_id, i == 41 ? RENDER_GROUP : group1) << labels[i];
        EXPECT_EQ(ctls[i]->tick_mark, group1 ? 1u : (i == 28 ? 2u : 0u)) << labels[i];
    }
    EXPECT_EQ(ctls[PANEL_BUTTONS], nullptr);
    // The view toggle "Path" is found first; the project button by group.
    EXPECT_EQ(cfind("Path", 0), ctls[6]);
    EXPECT_EQ(cfind("Path", 1), ctls[17]);
    EXPECT_EQ(control_by_id(CMD_PLAY), ctls[27]);
    EXPECT_EQ(control_by_id(CMD_SPEED), ctls[28]);
    EXPECT_EQ(control_by_id(CMD_AXIS_X), ctls[23]);
    EXPECT_EQ(control_by_id(CMD_LAST_FRAME), ctls[18]);
    // Buttons lie on their window's cells: "Next" is row 5, column 1 of Key.
    int px, py, pw, ph;
    views.kfw1.cellpos(5, 1, 1, 1, &px, &py, &pw, &ph);
    Control *next = button("Next");
    EXPECT_EQ(next->x1, px);
    EXPECT_EQ(next->y1, py);
    EXPECT_EQ(next->x2, px + pw);
    EXPECT_EQ(next->y2, py + ph);
}

TEST_F(EditorTest, PanelButtonsAreFoundByTheirIdsWhateverTheirCaptions)
{
    start();
    // Every id names one button of its own, and every button has an id.
    int seen[PANEL_BUTTONS] = {};
    for (int id = CMD_NONE + 1; id <= CMD_STOP_RENDER; id++) {
        Control *c = control_by_id(id);
        ASSERT_NE(c, nullptr) << id;
        int i = 0;
        while (i < PANEL_BUTTONS && ctls[i] != c) i++;
        ASSERT_LT(i, PANEL_BUTTONS) << id;
        EXPECT_EQ(seen[i]++, 0) << ctls[i]->title;
    }
    for (int i = 0; i < PANEL_BUTTONS; i++) EXPECT_EQ(seen[i], 1) << ctls[i]->title;
    // The two buttons showing "Path" and the one showing the frame count.
    EXPECT_EQ(control_by_id(CMD_SHOW_PATH), ctls[6]);
    EXPECT_EQ(control_by_id(CMD_PATH), ctls[17]);
    EXPECT_EQ(control_by_id(CMD_LAST_FRAME), ctls[18]);

    // A new caption changes what the button shows, not what code finds: the
    // key tools still light their buttons and the View buttons follow the
    // view.
    control_by_id(CMD_EDIT)->SetName("Change");
    control_by_id(CMD_TOP)->SetName("Above");
    ToolButtonHit(TOOL_EDIT);
    EXPECT_EQ(control_by_id(CMD_EDIT)->enhanced, 1u);
    EXPECT_EQ(control_by_id(CMD_ADD)->enhanced, 0u);
    setview(VIEW_FRONT);
    EXPECT_EQ(control_by_id(CMD_TOP)->enhanced, 0u);
    setview(VIEW_TOP);
    EXPECT_EQ(control_by_id(CMD_TOP)->enhanced, 1u);
    EXPECT_EQ(control_by_id(CMD_FRONT)->enhanced, 0u);
}

TEST_F(EditorTest, KeyboardTableSwitchesViewsAndIgnoresOtherKeys)
{
    start();
    struct {
        int code;
        int view;
    } view_keys[] = {
        {'f', 0}, {'R', 1}, {'t', 2}, {'P', 3}, {'F', 0}, {'r', 1}, {'T', 2}, {'p', 3},
    };
    for (auto &v : view_keys) {
        EXPECT_EQ(key_command(v.code), 0);
        EXPECT_EQ(views.pxw1->cur_view, v.view) << v.code;
    }
    int view = views.pxw1->cur_view;
    for (int code : {(int)'x', (int)'z', (int)'1', 256 + 60, 256 + 72, 13, 256 + 73})
        EXPECT_EQ(key_command(code), 1) << code;
    EXPECT_EQ(views.pxw1->cur_view, view);
    EXPECT_EQ(quit_flag, 0);

    // "A" and "a" start and stop playback.
    EXPECT_EQ(key_command('A'), 0);
    EXPECT_EQ(anim_flag, 1);
    EXPECT_EQ(key_command('a'), 0);
    EXPECT_EQ(anim_flag, 0);
    // The keys that leave the editor or ask are looked up, not run here.
    struct {
        int code;
        key_fn act;
    } table[] = {
        {81, quitmain},  {113, quitmain},  {63, showhelp},   {72, showhelp},    {104, showhelp},
        {315, showhelp}, {65, PlayButton}, {97, PlayButton}, {78, new_command}, {110, new_command},
        {83, save_objs}, {115, save_objs}, {26, UndoCmd},    {25, RedoCmd},
    };
    for (auto &t : table) EXPECT_EQ(key_action(t.code), t.act) << t.code;
}

TEST_F(EditorTest, QuitAsksAndNoKeepsRunning)
{
    start();
    queue({"key Esc"}); // "No"
    EXPECT_EQ(key_command('q'), 0);
    EXPECT_EQ(quit_flag, 0);
    queue({"key CtrlEnter"}); // the default button, "Yes"
    EXPECT_EQ(key_command(27), 0);
    EXPECT_EQ(quit_flag, 1);
}

// With unsaved changes the quit question offers "Save" (it offered only
// Yes and No): Save opens the Save dialog and the editor ends once the
// project is saved; a cancelled save keeps it running, and so does No.
TEST_F(EditorTest, QuitWithUnsavedChangesOffersSave)
{
    start();
    open_scene();
    // The box of "Exit program? The changes are not saved." (41
    // characters: 21 units) in the middle of the screen; its second button
    // at column 7, third at 13 of row 2.
    int x1 = MaxX / 2 - (21 * 16 + 16) / 2, y1 = MaxY / 2 - (3 * 16 + 16) / 2;
    auto at = [&](int col) {
        return "click " + std::to_string(x1 + 16 + col * 16 + 20) + " " +
               std::to_string(y1 + 16 + 2 * 16 + 8);
    };
    struct {
        std::vector<std::string> input;
        int quits;
        bool saved;
    } cases[] = {
        {{"key Esc"}, 0, false},
        {{"wait 20", at(13)}, 0, false},                      // No
        {{"wait 20", at(7), "wait 50", "key Esc"}, 0, false}, // Save, cancelled
        {{"wait 20", at(7), "wait 50", "key CtrlEnter", "wait 50", "key CtrlEnter"}, 1, true},
        {{"key CtrlEnter"}, 1, false}, // Yes: without saving
    };
    for (auto &c : cases) {
        open_scene();
        mark_changed();
        quit_flag = 0;
        queue(c.input);
        quitmain();
        EXPECT_EQ(quit_flag, c.quits) << c.input.back();
        EXPECT_EQ(project_changed(), c.saved ? 0 : 1) << c.input.back();
    }
    undo_reset();
}

TEST_F(EditorTest, WindowCloseAsksLikeQuit)
{
    // Front view, close the window, answer No, then the right view: the
    // close did not end the editor.  Then close again and answer Yes.
    start({"key f", "close", "wait 10", "key Esc", "wait 10", "key r", "wait 10", "close",
           "wait 10", "key CtrlEnter", "wait 10", "key t"});
    CheckEvents();
    EXPECT_EQ(quit_flag, 1);
    EXPECT_EQ(views.pxw1->cur_view, 1); // the "t" after Yes was never read
}

// The input open, then the window is closed while the menu or dialog it
// opened waits for the mouse: that must end as by Esc and "Exit program?"
// come at once; No (Esc) keeps the editor, which then takes "r" as the
// right view.
static std::vector<std::string> close_while_open(std::vector<std::string> open)
{
    for (const char *l : {"close", "wait 50", "key Esc", "wait 10", "key r", "wait 10"})
        open.push_back(l);
    return open;
}

TEST_F(EditorTest, WindowCloseOverAMenuEndsItAndAsks)
{
    start(close_while_open({"click 450 26", "wait 300"})); // File
    CheckEvents();
    EXPECT_EQ(views.pxw1->cur_view, 1);
}

TEST_F(EditorTest, WindowCloseOverADialogCancelsItAndAsks)
{
    // Object > New
    start(close_while_open({"click 525 26", "wait 300", "click 515 25", "wait 300"}));
    CheckEvents();
    EXPECT_EQ(views.pxw1->cur_view, 1);
    EXPECT_EQ(find_object_by_name("object1"), nullptr);
}

TEST_F(EditorTest, ViewSwitchingEnablesPerspectiveToolsAndKeepsEachView)
{
    start();
    setview(3);
    for (const char *n : {"Angl", "Zoom", "Dist", "Pan"}) EXPECT_EQ(button(n)->active, 1u) << n;
    for (const char *n : {"In", "Out"}) EXPECT_EQ(button(n)->active, 0u) << n;
    EXPECT_EQ(button("Prsp")->enhanced, 1u);
    EXPECT_EQ(button("Top")->enhanced, 0u);

    struct {
        int tool;
        const char *lit;
    } tools[] = {
        {1, "Zoom"}, {2, "Dist"}, {-1, "Pan"}, {0, "Angl"}, {7, nullptr},
    };
    for (auto &t : tools) {
        SetPerspTool(t.tool);
        EXPECT_EQ(views.pxw1->persp_tool, t.tool);
        for (const char *n : {"Angl", "Zoom", "Dist", "Pan"})
            EXPECT_EQ(button(n)->enhanced, t.lit && strcmp(n, t.lit) == 0 ? 1u : 0u) << n;
    }
    SetPerspTool(0);

    // Each flat view keeps its zoom step.
    setview(2);
    ZoomIn();
    ZoomIn();
    int top_zoom = views.pxw1->zoom_set;
    EXPECT_EQ(top_zoom, 10);
    setview(0);
    EXPECT_EQ(views.pxw1->zoom_set, 8);
    EXPECT_EQ(button("Frnt")->enhanced, 1u);
    EXPECT_EQ(button("In")->active, 1u);
    EXPECT_EQ(button("Angl")->active, 0u);
    setview(2);
    EXPECT_EQ(views.pxw1->zoom_set, top_zoom);
}

TEST_F(EditorTest, DisplayTogglesFlipFlagsAndLights)
{
    start();
    struct {
        void (*act)();
        const char *name;
        int xwindow::*flag;
    } toggles[] = {
        {ToggleGrid, "Grid", &xwindow::grid_on},
        {TogglePath, "Path", &xwindow::path_on},
        {ToggleObj, "Obj", &xwindow::obj_on},
        {ToggleLink, "Link", &xwindow::link_on},
    };
    for (auto &t : toggles) {
        int before = views.pxw1->*t.flag;
        t.act();
        EXPECT_EQ(views.pxw1->*t.flag, !before) << t.name;
        EXPECT_EQ(button(t.name)->enhanced, (unsigned)!before) << t.name;
        t.act();
        EXPECT_EQ(views.pxw1->*t.flag, before) << t.name;
        EXPECT_EQ(button(t.name)->enhanced, (unsigned)before) << t.name;
    }
    // check_main_controls relights from the flags.
    views.pxw1->grid_on = 0;
    views.pxw1->link_on = 1;
    check_main_controls();
    EXPECT_EQ(button("Grid")->enhanced, 0u);
    EXPECT_EQ(button("Link")->enhanced, 1u);
}

TEST_F(EditorTest, MessageLineRedWithoutBangAndLongNamesCutAtTheLeft)
{
    start();
    message("!Something failed");
    // Red text on the message line, nowhere black text.
    int red = 0, black = 0;
    for (int y = views.tw1.ty + 2; y < views.tw1.by - 1; y++)
        for (int x = views.tw1.tx + 2; x < views.tw1.bx - 1; x++) {
            red += frame_buffer[y][x] == RED;
            black += frame_buffer[y][x] == BLACK;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(black, 0);
    EXPECT_EQ(views.tw1.forecolor, BLACK);
    // The next mouse press (here on the desktop) puts the title back.
    queue({"click 0 0", "wait 10", "key x"});
    EXPECT_EQ(getkey(), 'x');
    red = black = 0;
    for (int y = views.tw1.ty + 2; y < views.tw1.by - 1; y++)
        for (int x = views.tw1.tx + 2; x < views.tw1.bx - 1; x++) {
            red += frame_buffer[y][x] == RED;
            black += frame_buffer[y][x] == BLACK;
        }
    EXPECT_EQ(red, 0);
    EXPECT_GT(black, 20);

    snprintf(file_nm, sizeof file_nm, "%s",
             "/VERY/LONG/DIRECTORY/NAME/THAT/GOES/ON/AND/ON/FOR/EVER/PROJECT.ZEF");
    char line[80];
    compose_title_line(line, sizeof line);
    EXPECT_EQ(strncmp(line, "...", 3), 0) << line;
    EXPECT_NE(strstr(line, "PROJECT.ZEF - VELTO Animator 1.4"), nullptr) << line;
    EXPECT_LE((int)strlen(line) * 8, views.tw1.bx - views.tw1.tx - 4);

    // Unsaved changes mark the name.
    snprintf(file_nm, sizeof file_nm, "%s", "SCENE.ZEF");
    mark_changed();
    compose_title_line(line, sizeof line);
    EXPECT_STREQ(line, "*SCENE.ZEF - VELTO Animator 1.4");
    undo_reset();
    compose_title_line(line, sizeof line);
    EXPECT_STREQ(line, "SCENE.ZEF - VELTO Animator 1.4");
}

// The window's title names the project and marks unsaved changes; the
// input poll keeps it up to date (it was always "velto").
TEST_F(EditorTest, WindowTitleShowsTheProjectAndTheUnsavedMark)
{
    start({"wait 5", "key x", "wait 5", "key x"});
    open_scene();
    EXPECT_EQ(getkey(), 'x');
    EXPECT_STREQ(screen_title(), "SCENE.ZEF - velto");
    mark_changed();
    EXPECT_EQ(getkey(), 'x');
    EXPECT_STREQ(screen_title(), "*SCENE.ZEF - velto");
    undo_reset();
}

TEST_F(EditorTest, NewCommandClearsSceneOnYesOnly)
{
    start();
    open_scene();
    ASSERT_NE(start_object, nullptr);
    queue({"key Esc"});
    key_command('n');
    EXPECT_NE(start_object, nullptr);
    EXPECT_STREQ(file_nm, "SCENE.ZEF");
    queue({"key CtrlEnter"});
    key_command('N');
    EXPECT_EQ(start_object, nullptr);
    EXPECT_EQ(start_path, nullptr);
    EXPECT_EQ(current_object, nullptr);
    EXPECT_STREQ(file_nm, "UNTITLED");
    EXPECT_STREQ(pov_in, "");
    EXPECT_EQ(g_cur_frame, 1);
}

// Standard output of a dying editor, unbuffered: every piece written says
// whether the screen was still open at that moment.
static ssize_t note_screen(void *, const char *text, size_t n)
{
    std::string piece = screen_is_open() ? "[screen open]" : "[screen closed]";
    piece.append(text, n);
    ssize_t w = write(2, piece.data(), piece.size());
    (void)w;
    return (ssize_t)n;
}

static void watch_stdout()
{
    cookie_io_functions_t io = {nullptr, note_screen, nullptr, nullptr};
    stdout = fopencookie(nullptr, "w", io);
    setvbuf(stdout, nullptr, _IONBF, 0);
}

// An error the toolkit or the path evaluator handed back ends the editor
// through its funnel: graphics mode left first, then the same message and
// exit status as when the library ended the program itself.
TEST_F(EditorTest, HandedBackErrorsLeaveGraphicsModeBeforeTheMessage)
{
    start();
    ASSERT_TRUE(screen_is_open());
    fatal_if_failed(); // nothing kept: the editor goes on
    EXPECT_TRUE(screen_is_open());
    EXPECT_EXIT(
        {
            watch_stdout();
            vector p[12];
            bezier_point(editor_motion(), 12, 0.5f, p); // a path the evaluator refuses
            fatal_if_failed();
        },
        ::testing::ExitedWithCode(1),
        "^\\[screen closed\\]n value too large \\(12\\.000000\\) in bezier calculation\n$");
    EXPECT_EXIT(
        {
            watch_stdout();
            changetextstyle(DEFAULT_FONT + 3, HORIZ_DIR, 1);
            fatal_if_failed();
        },
        ::testing::ExitedWithCode(1), "^\\[screen closed\\] Graphics System Error: .*\n$");
    EXPECT_EXIT(
        {
            watch_stdout();
            fatal(2, "No mouse driver loaded!\nProgram Terminated.");
        },
        ::testing::ExitedWithCode(2),
        "^\\[screen closed\\]No mouse driver loaded!\nProgram Terminated\\.$");
    EXPECT_TRUE(screen_is_open());
}

// The message line's pixels.
static std::vector<unsigned char> message_line()
{
    std::vector<unsigned char> px;
    for (int y = views.tw1.ty; y <= views.tw1.by; y++)
        for (int x = views.tw1.tx; x <= views.tw1.bx; x++) px.push_back(frame_buffer[y][x]);
    return px;
}

static std::string file_bytes(const char *name)
{
    std::string text;
    if (FILE *fp = fopen(name, "rb")) {
        int c;
        while ((c = fgetc(fp)) != EOF) text += (char)c;
        fclose(fp);
    }
    return text;
}

// Every alert and message-line error goes through one route, and each of
// its places looks as the form it replaced did: the box as the toolkit's
// box, the line as a "!" message (with or without the mark, also when the
// model's hooks send it), the held line gone again once no button is held.
TEST_F(EditorTest, AlertRouteShowsWhatEachFormShowedBefore)
{
    start();
    queue({"wait 5", "snapshot routed.png", "key Esc"});
    alert(ALERT_BOX, "No object selected");
    queue({"wait 5", "snapshot direct.png", "key Esc"});
    alert_diag("No object selected");
    std::string routed = file_bytes("routed.png");
    EXPECT_FALSE(routed.empty());
    EXPECT_TRUE(routed == file_bytes("direct.png"));
    queue({"wait 5", "snapshot hook.png", "key Esc"});
    alert_fn("No object selected");
    EXPECT_TRUE(routed == file_bytes("hook.png"));

    clr_message();
    std::vector<unsigned char> title = message_line();
    message("!Nothing to undo");
    std::vector<unsigned char> red = message_line();
    EXPECT_NE(red, title);
    for (const char *text : {"Nothing to undo", "!Nothing to undo"}) {
        SCOPED_TRACE(text);
        clr_message();
        alert(ALERT_LINE, text);
        EXPECT_EQ(message_line(), red);
    }
    clr_message();
    message_fn("!Nothing to undo");
    EXPECT_EQ(message_line(), red);
    message_fn("Writing file...");
    EXPECT_NE(message_line(), red);
    alert(ALERT_LINE_HELD, "Nothing to undo");
    EXPECT_EQ(message_line(), title);
}
