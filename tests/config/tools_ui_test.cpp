// The Configure and Render menus, their dialogs and the checks of the tool
// commands, run in the real editor on the replay screen.  Nothing here may
// reach the hand-over's exec: every path tested stops before it (a check
// fails, the command is refused, or Verify is answered "Cancel").
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "editor/commands/about.h"
#include "editor/document/config.h"
#include "editor/shell/config_menu.h"
#include "editor/document/document.h"
#include "editor/shell/macros.h"
#include "editor/shell/render.h"
#include "editor/shell/tools.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/command_table.h"
#include "model/report.h"
#include "platform/screen.h"
#include "platform/screen_replay.h"
#include "tests/editor/editor_fixture.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"

static std::vector<std::string> shown;
static report_fn editor_message;

static void record(const char *text)
{
    shown.push_back(text);
    if (editor_message) editor_message(text);
}

class ToolsTest : public EditorTest {
protected:
    void begin(const std::vector<std::string> &input = {})
    {
        start(input);
        editor_message = message_fn;
        message_fn = record;
        shown.clear();
        gdata = gbl_data();
        g_cur_frame = 12;
        last_frm = 30;
    }
    void TearDown() override
    {
        message_fn = editor_message;
        EditorTest::TearDown();
    }
    static bool exists(const char *name) { return access(name, F_OK) == 0; }
    // The hand-over never got as far as writing the swap file.
    static bool nothing_handed_over() { return !exists("$velto.swp") && !exists("$RENDER.ZEF"); }
    std::string last() { return shown.empty() ? "" : shown.back(); }
};

// Replay lines that pick line k of the pick list opened at the group-1
// button name.
static std::vector<std::string> pick(const char *name, int k)
{
    Control *c = cfind(name, 1);
    int x = c->x1 + 12;
    int y = c->y1 - 2 + 3 + (k - 1) * 12 + 6;
    std::string at = std::to_string(x) + " " + std::to_string(y);
    return {"move " + at, "wait 5", "click " + at, "wait 50"};
}

TEST_F(ToolsTest, MissingConfigurationRefusesRender)
{
    begin();
    read_globals(); // there is no velto.cfg here
    queue(pick("Render", 3));
    RenderBtn();
    EXPECT_EQ(last(), "!Configure raytrace program first");
    EXPECT_TRUE(nothing_handed_over());
}

TEST_F(ToolsTest, ToolChecksAndTheirMessages)
{
    begin();
    {
        std::ofstream out("there.pov");
        out << "x";
    }
    struct {
        void (*setup)();
        void (*run)();
        const char *text;
    } table[] = {
        {[] {}, ViewFrame, "!No view program set up"},
        {[] {
             strcpy(gdata.viewer, "feh %I%");
             strcpy(gdata.ifile, "IMG%F%.TGA");
         },
         ViewFrame, "!Image file IMG0012.TGA not found"},
        {[] {}, EditSource, "!No edit program set up"},
        {[] {
             strcpy(gdata.editor, "vi");
             pov_in[0] = '\0';
         },
         EditSource, "!No source file defined"},
        {[] {
             strcpy(gdata.editor, "vi");
             strcpy(pov_in, "gone.pov");
         },
         EditSource, "!Source file gone.pov not found"},
        {[] {}, BuildAnim, "!No build program set up"},
        {[] {}, PlayAnim, "!No player program set up"},
        {[] {
             strcpy(gdata.player, "mpv %A%");
             strcpy(gdata.afile, "%P%.mp4");
         },
         PlayAnim, "!Animation file UNTITLED.mp4 not found"},
        {[] {}, [] { UserProgram(gdata.usr1cmd); }, "!Program not defined"},
        {[] {
             strcpy(gdata.viewer, "feh %I%");
             strcpy(gdata.ifile, "%NOPE%");
         },
         ViewFrame, "!Unknown variable: NOPE"},
    };
    for (auto &c : table) {
        gdata = gbl_data();
        shown.clear();
        c.setup();
        c.run();
        EXPECT_EQ(last(), c.text);
        EXPECT_TRUE(nothing_handed_over()) << c.text;
    }
}

TEST_F(ToolsTest, HandOverRefusesBadCommandsAndHonoursCancel)
{
    begin();
    // Verify on: bad commands are refused before the question (no input
    // is queued that could answer it).
    gdata.cmd_verify = 1;
    std::string words;
    for (int i = 0; i < 28; i++) words += "w ";
    snprintf(shell.cmd, CMD_SIZE, "%s", words.c_str());
    EXPECT_EQ(ChainProgram(0), 1);
    EXPECT_EQ(last(), "!Command has more than 27 words");

    snprintf(shell.cmd, CMD_SIZE, "%s", "viewer %NOPE%");
    EXPECT_EQ(ChainProgram(0), 1);
    EXPECT_EQ(last(), "!Unknown variable: NOPE");

    // "Cancel" (here Esc) starts nothing.  A user program is expanded
    // twice, so %M% ends up as the frame number.
    strcpy(gdata.usr2cmd, "echo %M% %P%");
    queue({"wait 20", "key Esc"});
    UserProgram(gdata.usr2cmd);
    EXPECT_STREQ(shell.cmd, "echo 0012 UNTITLED");
    queue({"wait 20", "key Esc"});
    help_program();
    EXPECT_TRUE(nothing_handed_over());
}

TEST_F(ToolsTest, RenderDialogFrameButtonsAndSliders)
{
    begin();
    strcpy(gdata.raytracer, "povray +W%W%");
    gdata.prev2.resx = 320;
    gdata.prev2.step_frm = 3;
    strcpy(pov_in, "demo.pov");
    // Buttons of Dialog (75, 75): row 4 from y 155, raised by 2 pixels;
    // "All" at column 0, start at 8, end at 12, step at 16.
    auto at = [](int col, int dy) {
        return std::to_string(75 + 16 + col * 16 + 20) + " " + std::to_string(159 + dy);
    };
    queue({"wait 20", "click " + at(12, 0),
           "wait 50", "move " + at(12, -50),
           "wait 20", "click " + at(12, -50),
           "wait 50", "click " + at(8, 0),
           "wait 50", "move " + at(8, -100),
           "wait 20", "click " + at(8, -100),
           "wait 50", "click " + at(12, 0),
           "wait 50", "move " + at(12, 200),
           "wait 20", "click " + at(12, 200),
           "wait 50", "click " + at(16, 0),
           "wait 50", "move " + at(16, -150),
           "wait 20", "click " + at(16, -150),
           "wait 50", "key Esc"});
    render(&gdata.prev2);
    // The end went up 10 to 22; the start up to at most the end; the end
    // back down to at least the start; the step up to at most 20.
    EXPECT_EQ(shell.current_render.start_frm, 22);
    EXPECT_EQ(shell.current_render.stop_frm, 22);
    EXPECT_EQ(shell.current_render.step_frm, 20);
    // Cancelled: the preset and the animation's range are as before.
    EXPECT_EQ(gdata.prev2.step_frm, 3);
    EXPECT_EQ(gdata.prev2.start_frm, 0);
    EXPECT_TRUE(nothing_handed_over());
    EXPECT_FALSE(exists("velto.cfg"));

    // "All", then Ok with the source file field emptied.
    queue({"wait 20", "click " + at(0, 0), "wait 50", "key Ctrl+D", "key CtrlEnter"});
    render(&gdata.prev2);
    EXPECT_EQ(shell.current_render.start_frm, 1);
    EXPECT_EQ(shell.current_render.stop_frm, 30);
    EXPECT_EQ(shell.current_render.step_frm, 1);
    EXPECT_EQ(last(), "!No source file entered");
    EXPECT_TRUE(nothing_handed_over());
}

// The render dialog's source file field shows the name upper-cased, as
// DOS names are, unless the syntax file says "case keep": then the name
// goes to the render copy as the user wrote it.
TEST_F(ToolsTest, RenderDialogSourceFileCase)
{
    begin();
    strcpy(gdata.raytracer, "povray +I%N%.pov");
    struct Case {
        int keep;
        const char *shown;
    } cases[] = {{0, "SCENES/STONE.POV"}, {1, "Scenes/Stone.pov"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keep);
        g_case_keep = c.keep;
        strcpy(pov_in, "Scenes/Stone.pov");
        queue({"wait 20", "key Esc"});
        render(&gdata.prev2);
        EXPECT_STREQ(gdata.pov_in, c.shown);
    }
    g_case_keep = 0;
    EXPECT_TRUE(nothing_handed_over());
}

TEST_F(ToolsTest, ConfigureDialogsSaveOnOkOnly)
{
    begin();
    // Preset: width 10 (the byte 0x0A), height 7, arguments "+A0.3".
    queue({"wait 20", "key Ctrl+D", "type 10", "key Tab", "key Ctrl+D", "type 7", "key Tab",
           "type +A0.3", "key CtrlEnter"});
    rndedit(&gdata.prev1, "preview1");
    EXPECT_EQ(gdata.prev1.resx, 10);
    EXPECT_EQ(gdata.prev1.resy, 7);
    EXPECT_STREQ(gdata.prev1.rndargs, "+A0.3");

    // A command: typed and cancelled, then typed and accepted.
    shell.new_data = gdata;
    queue({"wait 20", "type feh %I%", "key Esc"});
    cmd_diag("Image viewer", shell.new_data.viewer, 1);
    EXPECT_STREQ(gdata.viewer, "");
    shell.new_data = gdata;
    queue({"wait 20", "type feh %I%", "key CtrlEnter"});
    cmd_diag("Image viewer", shell.new_data.viewer, 1);
    EXPECT_STREQ(gdata.viewer, "feh %I%");

    // A user program: label and command; the command keeps its 25 characters.
    shell.new_data = gdata;
    queue({"wait 20", "type Shell", "key Tab", "type xterm -e sh -c something-long",
           "key CtrlEnter"});
    usr_diag("User program 1", shell.new_data.usr1def, shell.new_data.usr1cmd);
    EXPECT_STREQ(gdata.usr1def, "Shell");
    EXPECT_STREQ(gdata.usr1cmd, "xterm -e sh -c something-");

    // Verify through the menu's fourth item.
    queue(pick("Configure", 4));
    ConfigBtn();
    EXPECT_EQ(gdata.cmd_verify, 1);

    // Everything accepted is in velto.cfg.
    gdata = gbl_data();
    read_globals();
    EXPECT_EQ(gdata.prev1.resx, 10);
    EXPECT_EQ(gdata.prev1.resy, 7);
    EXPECT_STREQ(gdata.viewer, "feh %I%");
    EXPECT_STREQ(gdata.usr1cmd, "xterm -e sh -c something-");
    EXPECT_EQ(gdata.cmd_verify, 1);
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(ToolsTest, AboutBoxClosesWithItsButton)
{
    begin();
    // Centred box of 12 columns at y 75: "OK" at column 1, row 3.  The key
    // after the click is still waiting when the box has closed, so it was
    // the button that closed it (not the end of the input).
    int x1 = 640 / 2 - (12 * 16 + 16) / 2 + 2;
    int before = frame_buffer[100][320];
    queue(
        {"wait 20",
         "click " + std::to_string(x1 + 16 + 16 + 20) + " " + std::to_string(75 + 3 * 16 + 16 + 8),
         "wait 20", "key x"});
    about();
    EXPECT_EQ(diag, nullptr);
    EXPECT_EQ(replay_pending(), 1);
    EXPECT_EQ(quit_requested(), 0);
    EXPECT_EQ(frame_buffer[100][320], before);
}

// Sets or (value null) removes an environment variable for one test and
// puts the old value back afterwards.
struct env_setting {
    std::string name, old;
    bool had;
    env_setting(const char *n, const char *value) : name(n)
    {
        const char *v = getenv(n);
        had = v != nullptr;
        old = v ? v : "";
        if (value)
            setenv(n, value, 1);
        else
            unsetenv(n);
    }
    ~env_setting()
    {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

static std::string env_or_none(const char *name)
{
    const char *v = getenv(name);
    return v ? v : "(none)";
}

TEST_F(ToolsTest, HelpWithoutDisplayOpensNoTerminal)
{
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))
        GTEST_SKIP() << "run from a terminal: help would use it";
    begin();
    env_setting x11("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    help_program();
    EXPECT_EQ(last().rfind("!No terminal for the help viewer", 0), 0u) << last();
    EXPECT_TRUE(nothing_handed_over());
}

TEST_F(ToolsTest, HandOverPassesNoReplayOrRecordingOn)
{
    // VELTO_REPLAY, VELTO_RECORD, VELTO_REPLAY_NEXT before a hand-over, and
    // VELTO_REPLAY, VELTO_REPLAY_NEXT after it (VELTO_RECORD never stays).
    struct row {
        const char *replay, *record, *next;
        const char *replay_after, *next_after;
    } rows[] = {
        {"run.replay", "rec.txt", nullptr, "(none)", "(none)"},
        {"run.replay", nullptr, "", "(none)", "(none)"},
        {"run.replay", nullptr, "back.replay", "back.replay", "(none)"},
        {nullptr, "rec.txt", "a.replay:b.replay:c.replay", "a.replay", "b.replay:c.replay"},
        {"run.replay", nullptr, ":b.replay", "(none)", "b.replay"},
    };
    for (const row &r : rows) {
        env_setting replay("VELTO_REPLAY", r.replay), record("VELTO_RECORD", r.record),
            next("VELTO_REPLAY_NEXT", r.next);
        handover_environment();
        std::string where = std::string("next ") + (r.next ? r.next : "(none)");
        EXPECT_EQ(env_or_none("VELTO_REPLAY"), r.replay_after) << where;
        EXPECT_EQ(env_or_none("VELTO_REPLAY_NEXT"), r.next_after) << where;
        EXPECT_EQ(env_or_none("VELTO_RECORD"), "(none)") << where;
    }
}
