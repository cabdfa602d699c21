// The command-line step: a project file, "UNTITLED", and the "/s" restart.
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/command_ids.h"
#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/document/fileio_write.h"
#include "editor/views/views.h"
#include "editor/views/panel.h"
#include "editor/shell/startup.h"
#include "editor/commands/view_commands.h"
#include "editor/shell/fileio_swap.h"
#include "editor/shell/shutdown.h"
#include "model/report.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "tests/editor/editor_fixture.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"
#include "ui/xwindow.h"

static void step(const char *arg)
{
    char prog[] = "velto";
    char a[80];
    snprintf(a, sizeof a, "%s", arg);
    char *argv[] = {prog, a, nullptr};
    command_line_step(2, argv);
}

TEST_F(EditorTest, FileArgumentIsUpperCasedAndOpened)
{
    start();
    step("scene");
    EXPECT_STREQ(file_nm, "SCENE.ZEF");
    EXPECT_NE(start_object, nullptr);
    EXPECT_EQ(last_frm, 12);
    EXPECT_STREQ(control_by_id(CMD_LAST_FRAME)->title, "12");
    EXPECT_EQ(g_cur_frame, 1);
}

TEST_F(EditorTest, UntitledOpensNothingButLowerCaseUntitledIsAFile)
{
    start();
    step("UNTITLED");
    EXPECT_STREQ(file_nm, "UNTITLED");
    // "untitled" names a file, here a new project of that name.
    step("untitled");
    EXPECT_STREQ(file_nm, "UNTITLED.ZEF");
    EXPECT_EQ(start_object, nullptr);
}

// A project named on the command line that is not saved yet starts empty
// under its name, with a word on the message line and no alert (there was
// "Unable to open file PRIM.ZEF line 0" in a box); a file that is there but
// cannot be read is still an error, without the "line 0" of a file of which
// no line was read.  A project opened shows its name on the message line.
TEST_F(EditorTest, NewProjectFromTheCommandLineIsNoError)
{
    start();
    step("prim");
    EXPECT_STREQ(file_nm, "PRIM.ZEF");
    EXPECT_EQ(start_object, nullptr);
    EXPECT_EQ(diag, nullptr);
    EXPECT_EQ(message_line_text(), "New project PRIM.ZEF");
    EXPECT_EQ(access("PRIM.ZEF", F_OK), -1);

    std::vector<std::string> alerts;
    mkdir("DIR.ZEF", 0755);
    static std::vector<std::string> *seen;
    seen = &alerts;
    report_fn before = err_report_fn;
    err_report_fn = [](const char *text) { seen->push_back(text); };
    step("dir");
    err_report_fn = before;
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Unable to open file DIR.ZEF");

    step("scene");
    EXPECT_EQ(message_line_text(), "SCENE.ZEF - VELTO Animator 1.4");
}

// A name longer than the project name holds is refused whole: cut to fit,
// it would name another file (here the 79 characters that fit do).
TEST_F(EditorTest, FileArgumentTooLongForTheProjectNameIsRefused)
{
    start();
    std::string fits = std::string(75, 's') + ".ZEF";
    FILE *f = fopen(fits.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("object ball (1,1,1)\nend\n", f);
    fclose(f);
    std::string arg = std::string(75, 's') + ".zef.extra";
    char prog[] = "velto";
    char *argv[] = {prog, &arg[0], nullptr};
    queue({"key Esc"});
    command_line_step(2, argv);
    remove(fits.c_str());
    EXPECT_STREQ(file_nm, "UNTITLED");
    EXPECT_EQ(start_object, nullptr);
    EXPECT_NE(strstr(doc.file_msg, "File name too long"), nullptr) << doc.file_msg;
}

TEST_F(EditorTest, RestartWithSwapFileRestoresViewFrameAndName)
{
    start();
    step("scene");
    setview(1);
    ToggleGrid();
    g_cur_frame = 7;
    ASSERT_EQ(write_swapfile(), 0);
    CleanUp();
    started = false;

    start();
    EXPECT_EQ(views.pxw1->cur_view, 2);
    step("/s");
    EXPECT_EQ(views.pxw1->cur_view, 1);
    EXPECT_EQ(views.pxw1->grid_on, 0);
    EXPECT_EQ(g_cur_frame, 7);
    EXPECT_STREQ(file_nm, "SCENE.ZEF");
    // The message line names the project at once (not only after a click).
    EXPECT_EQ(message_line_text(), "SCENE.ZEF - VELTO Animator 1.4");
    EXPECT_NE(start_object, nullptr);
    EXPECT_EQ(doc.display_enabled, 1u);
    // The buttons show the restored view and toggles.
    EXPECT_EQ(button("Rght")->enhanced, 1u);
    EXPECT_EQ(button("Top")->enhanced, 0u);
    EXPECT_EQ(button("Grid")->enhanced, 0u);
    EXPECT_EQ(button("Obj")->enhanced, 1u);
}

// Pixels of colour c on the message line.
static int message_line_count(int c)
{
    int n = 0;
    for (int y = views.tw1.ty; y <= views.tw1.by; y++)
        for (int x = views.tw1.tx; x <= views.tw1.bx; x++) n += frame_buffer[y][x] == c;
    return n;
}

TEST_F(EditorTest, RestartShowsTheHandedBackMessageInRedOnce)
{
    // The text of "$velto.msg" ("" for no file), and whether the message
    // line turns red.
    static const std::string long_line(400, 'x');
    struct row {
        const char *text;
        bool red;
    } rows[] = {
        {nullptr, false},
        {"", false},
        {"Render stopped at frame 5: execute error: exit status 1\n", true},
        {"Tool viewer.exe failed to start: No such file or directory\r\nsecond line\n", true},
        {long_line.c_str(), true},
    };
    for (const row &r : rows) {
        std::string what = r.text ? std::string(r.text).substr(0, 30) : "(no file)";
        start();
        open_scene();
        ASSERT_EQ(write_swapfile(), 0);
        CleanUp();
        started = false;
        if (r.text) {
            FILE *fp = fopen("$velto.msg", "w");
            ASSERT_NE(fp, nullptr);
            fputs(r.text, fp);
            fclose(fp);
        }
        start();
        step("/s");
        EXPECT_EQ(message_line_count(RED) > 0, r.red) << what;
        EXPECT_NE(access("$velto.msg", F_OK), 0) << what;
        CleanUp();
        started = false;
    }
}
