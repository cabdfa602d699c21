// Renders and tools beside the editor, in the real editor on the replay
// screen with stand-ins for the render driver and the tools (scripts in
// the scratch directory, found there first): the progress, the Stop
// button and Esc, how a range or a tool ended, the offer to load a project
// file a tool changed, and the hand-over switch.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/document/config.h"
#include "editor/shell/config_menu.h"
#include "editor/command_ids.h"
#include "editor/document/document.h"
#include "editor/shell/main_loop.h"
#include "editor/views/views.h"
#include "editor/commands/playback.h"
#include "editor/shell/render.h"
#include "editor/shell/render_job.h"
#include "editor/shell/run_mode.h"
#include "editor/shell/startup.h"
#include "editor/views/status.h"
#include "editor/shell/tool_jobs.h"
#include "editor/shell/tools.h"
#include "editor/document/undo.h"
#include "editor/document/frame.h"
#include "editor/views/timeline.h"
#include "editor/shell/shutdown.h"
#include "editor/shell/quit.h"
#include "editor/shell/command_table.h"
#include "platform/keycodes.h"
#include "platform/screen.h"
#include "tests/dos/scratch_dir.h"
#include "tests/editor/editor_fixture.h"
#include "ui/controls.h"
#include "ui/mousefnc.h"
#include "ui/window.h"

namespace {

// Lets the programs beside the editor run, with the editor's idle work
// between (as the input poll runs it, without taking in input), until
// done() holds or about 10 s have passed; false then.
bool run_until(const std::function<bool()> &done)
{
    for (int i = 0; i < 1000; i++) {
        if (done()) return true;
        render_idle();
        tools_idle();
        usleep(10000);
    }
    return done();
}

// The stand-in render driver: notes its arguments, reports frame 1 of 3,
// then waits for the file "more" before frames 2 and 3 and `end` (shell
// commands: its exit).  A SIGTERM ends it as the real driver ends, by the
// signal, after noting "stopped".
void standin_driver(const std::string &end)
{
    std::string body = "echo \"$@\" > args.txt\n"
                       "trap 'echo stopped > stopped.txt; trap - TERM; kill -TERM $$' TERM\n"
                       "echo 'ZEFD: frame 1 done (1 of 3), elapsed 0:01, about 0:02 left'\n"
                       "while [ ! -f more ]; do sleep 0.02; done\n"
                       "echo 'ZEFD: frame 2 done (2 of 3), elapsed 0:02, about 0:01 left'\n"
                       "echo 'ZEFD: frame 3 done (3 of 3), elapsed 0:03, about 0:00 left'\n" +
                       end;
    write_script("zefd", body.c_str());
}

class Beside : public EditorTest {
protected:
    std::string old_path;
    void begin(const std::vector<std::string> &input = {})
    {
        unsetenv("VELTO_HANDOVER");
        start(input);
        gdata = gbl_data();
        strcpy(gdata.raytracer, "povray +I%N%.pov");
        strcpy(pov_in, "scene.pov");
        write_file("scene.pov", "// the template\n");
        // The range last rendered with Preview 1, offered again.
        gdata.prev1.start_frm = 1;
        gdata.prev1.stop_frm = 3;
        gdata.prev1.step_frm = 1;
        const char *p = getenv("PATH");
        old_path = p ? p : "/usr/bin:/bin";
    }
    void TearDown() override
    {
        setenv("PATH", old_path.c_str(), 1);
        unsetenv("VELTO_HANDOVER");
        write_file("more", "");
        EditorTest::TearDown();
    }
    // Render > Preview 1 > Ok.
    void render_preview()
    {
        queue({"wait 20", "key CtrlEnter"});
        render(&gdata.prev1);
    }
};

TEST(RenderProgress, LinesAndText)
{
    render_progress p;
    start_progress(&p, 5, 14, 3); // frames 5, 8, 11, 14
    EXPECT_EQ(p.total, 4);
    char text[120];
    compose_progress(text, sizeof text, &p, 1400);
    EXPECT_STREQ(text, "Rendering frame 5, 0 of 4 done, 0:01 elapsed");
    // Side by side the frames may finish out of order; the frame being
    // rendered is the first not done.
    EXPECT_EQ(take_progress_line(&p, "ZEFD: frame 8 done (1 of 4), elapsed 0:01, about 0:03 left"),
              1);
    EXPECT_EQ(p.current, 5);
    EXPECT_EQ(take_progress_line(&p, "ZEFD: frame 5 done (2 of 4), elapsed 0:02, about 0:02 left"),
              1);
    EXPECT_EQ(p.current, 11);
    EXPECT_EQ(p.done, 2);
    compose_progress(text, sizeof text, &p, 62000);
    EXPECT_STREQ(text, "Rendering frame 11, 2 of 4 done, 1:02 elapsed, 1:02 left");
    // Other lines, frames outside the range and a frame said twice count
    // nothing.
    for (const char *line :
         {"ZEFD: executing \"zef3 $render.zef 11\"", "ZEFD: frame 9 done (3 of 4)",
          "ZEFD: frame 17 done (3 of 4)", "ZEFD: frame 5 done (3 of 4)", "frame 11 done"})
        take_progress_line(&p, line);
    EXPECT_EQ(p.done, 2);
    char d[16];
    format_duration(d, sizeof d, 3600 * 1000 + 61 * 1000);
    EXPECT_STREQ(d, "1:01:01");
}

TEST_F(Beside, RenderShowsItsProgressAndSaysDone)
{
    begin();
    standin_driver("exit 0");
    render_preview();
    ASSERT_EQ(render_running(), 1) << message_line_text();
    // The Stop button in the memory read-out's place, clickable.
    EXPECT_EQ(ctl_msk & RENDER_GROUP, RENDER_GROUP);
    ASSERT_TRUE(run_until([] { return render_job_progress().done == 1; }));
    show_render_progress();
    EXPECT_EQ(views.message_shows_progress, 1);
    // The bar: a third of the line in light green.
    int green = 0, row = views.tw1.ty + 2 * views.tw1.topmargin + 8; // the bar's row below the text
    for (int x = views.tw1.tx; x <= views.tw1.bx; x++) green += frame_buffer[row][x] == LIGHTGREEN;
    EXPECT_NEAR(green, (views.tw1.bx - views.tw1.tx) / 3, 8);
    // A click elsewhere puts the progress back, not the title.
    clr_message();
    EXPECT_EQ(views.message_shows_progress, 1);
    // Editing goes on meanwhile; a second render is refused.
    NextFrame();
    EXPECT_EQ(g_cur_frame, 2);
    render_preview();
    EXPECT_EQ(message_line_text(), "A render is running: stop it first");
    write_file("more", "");
    ASSERT_TRUE(run_until([] { return !render_running(); }));
    EXPECT_EQ(message_line_text().rfind("Render done: 3 frames (1 to 3) in ", 0), 0u)
        << message_line_text();
    EXPECT_FALSE(message_line_in(RED));
    EXPECT_EQ(ctl_msk & RENDER_GROUP, 0);
    // The editor's vector with the option before it; only the render copy
    // was written (no swap file: nothing is handed over); the output file
    // is gone.
    EXPECT_EQ(read_file("args.txt"), "--beside-editor UNTITLED zefd.exe $RENDER.ZEF 1 3 1\n");
    EXPECT_TRUE(file_exists("$RENDER.ZEF"));
    EXPECT_FALSE(file_exists("$velto.swp"));
    EXPECT_FALSE(file_exists(render_output_file));
}

TEST_F(Beside, RenderFailureIsShownInRedWithTheDriversReason)
{
    // A driver killed by a signal wrote no zefd.log: its output file stays.
    struct {
        const char *end;
        const char *shown;
        bool output_kept;
    } cases[] = {
        {"echo 'Render stopped at frame 2: execute error: exit status 3' > '$velto.msg'; exit 1",
         "Render stopped at frame 2: execute error: exit status 3", false},
        {"exit 2", "Render failed: exit status 2 (zefd.log has its output)", false},
        {"kill -KILL $$", "Render ended by signal 9 ($velto.out has its output)", true},
    };
    for (auto &c : cases) {
        begin();
        standin_driver(c.end);
        write_file("more", "");
        render_preview();
        ASSERT_TRUE(run_until([] { return !render_running(); }));
        EXPECT_EQ(message_line_text(), c.shown);
        EXPECT_TRUE(message_line_in(RED));
        EXPECT_FALSE(file_exists("$velto.msg"));
        EXPECT_EQ(file_exists(render_output_file), c.output_kept) << c.end;
        CleanUp();
        started = false;
        remove("more");
    }
    // No driver to be found.
    remove("zefd");
    begin();
    setenv("PATH", dir.c_str(), 1);
    render_preview();
    EXPECT_EQ(render_running(), 0);
    EXPECT_EQ(message_line_text(), "Render not started: zefd.exe: No such file or directory");
    EXPECT_TRUE(message_line_in(RED));
}

// While another program renders the project (it holds zefd's lock), a
// render is refused before even the render copy is written: a render from
// a terminal, frame by frame, would stop when the copy changed.
TEST_F(Beside, RenderWhileAnotherRendersTheProjectIsRefusedBeforeTheCopy)
{
    begin();
    standin_driver("exit 0");
    write_file(".zefd_lock", "zefd, process 4711, frames 1 to 60 step 1\n");
    int fd = open(".zefd_lock", O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    render_preview();
    close(fd);
    EXPECT_EQ(render_running(), 0);
    EXPECT_EQ(message_line_text(),
              "Another render of the project runs: zefd, process 4711, frames");
    EXPECT_TRUE(message_line_in(RED));
    EXPECT_FALSE(file_exists("$RENDER.ZEF"));
    EXPECT_FALSE(file_exists("args.txt"));
}

TEST_F(Beside, StopAndEscEndTheRangeAndSayWhatWasKept)
{
    for (const char *how : {"Esc", "Stop button"}) {
        SCOPED_TRACE(how);
        begin();
        standin_driver("exit 0");
        render_preview();
        ASSERT_TRUE(run_until([] { return render_job_progress().done == 1; }));
        if (std::string(how) == "Esc") {
            EXPECT_EQ(key_command(K_ESC), 0);
        } else {
            Control *stop = control_by_id(CMD_STOP_RENDER);
            ASSERT_NE(stop, nullptr);
            int x = (stop->x1 + stop->x2) / 2, y = (stop->y1 + stop->y2) / 2;
            queue({"click " + std::to_string(x) + " " + std::to_string(y), "wait 50", "key x"});
            EXPECT_EQ(getkey(), 'x');
        }
        ASSERT_TRUE(run_until([] { return !render_running(); }));
        EXPECT_EQ(read_file("stopped.txt"), "stopped\n");
        EXPECT_EQ(message_line_text(), "Render stopped at frame 2: 1 of 3 frames done and kept");
        EXPECT_FALSE(message_line_in(RED));
        EXPECT_EQ(quit_flag, 0);
        CleanUp();
        started = false;
        remove("stopped.txt");
    }
}

TEST_F(Beside, QuitDuringARenderStopsItFirst)
{
    begin();
    standin_driver("exit 0");
    render_preview();
    ASSERT_TRUE(run_until([] { return render_job_progress().done == 1; }));
    // "Stop the render and exit?" - No keeps both; Yes stops the render and
    // waits for its driver before the editor ends.
    queue({"wait 10", "key Esc", "wait 10", "key CtrlEnter"});
    quitmain();
    EXPECT_EQ(quit_flag, 0);
    EXPECT_EQ(render_running(), 1);
    quitmain();
    EXPECT_EQ(quit_flag, 1);
    EXPECT_EQ(render_running(), 0);
    EXPECT_EQ(read_file("stopped.txt"), "stopped\n");
}

TEST_F(Beside, ToolsSayHowTheyEndedAndKeepTheirOutput)
{
    begin();
    write_script("ok", "echo ok says $1");
    write_script("bad", "echo bad says it failed >&2; exit 2");
    write_script("builder", "printf 'Build: no frames to join\\n' > '$velto.msg'; exit 1");
    struct {
        const char *command;
        const char *shown;
        bool red;
    } cases[] = {
        {"ok frame", "Tool ok done", false},
        {"bad", "Tool bad failed: exit status 2 (tools.log has its output)", true},
        {"builder", "Build: no frames to join", true},
        {"nosuch", "Tool nosuch failed to start: No such file or directory", true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.command);
        strcpy(gdata.usr1cmd, c.command);
        UserProgram(gdata.usr1cmd);
        ASSERT_TRUE(run_until([] { return tools_running() == 0; }));
        EXPECT_EQ(message_line_text(), c.shown);
        EXPECT_EQ(message_line_in(RED), c.red);
    }
    EXPECT_FALSE(file_exists("$velto.msg"));
    EXPECT_FALSE(file_exists("$velto.swp")); // nothing was handed over
    // Each run alone empties the log first; it names the command.
    strcpy(gdata.usr1cmd, "bad");
    UserProgram(gdata.usr1cmd);
    ASSERT_TRUE(run_until([] { return tools_running() == 0; }));
    EXPECT_EQ(read_file("tools.log"), "--- velto runs: bad\nbad says it failed\n");
}

// Help runs the viewer in a terminal window beside the editor; how that
// window ends (an xterm closed with a signal ends with status 15) is not
// said, since the terminal's status tells nothing of the viewer.
TEST_F(Beside, HelpRunsInATerminalWindowWhoseEndIsNotSaid)
{
    begin();
    write_script("vthelp", "exit 0");
    write_script("xterm", "echo \"$@\" > xterm.txt; exit 15");
    const char *display = getenv("DISPLAY");
    std::string old_display = display ? display : "";
    setenv("DISPLAY", ":velto-test", 1); // nothing connects to it
    message("before help");
    help_program();
    ASSERT_TRUE(run_until([] { return tools_running() == 0; }));
    if (display)
        setenv("DISPLAY", old_display.c_str(), 1);
    else
        unsetenv("DISPLAY");
    EXPECT_EQ(read_file("xterm.txt"), "-geometry 80x25 -e " + dir + "/vthelp\n");
    EXPECT_EQ(message_line_text(), "before help");
}

TEST_F(Beside, ProjectFileChangedByAToolIsOfferedToBeLoadedAgain)
{
    begin();
    open_scene();
    strcpy(pov_in, "scene.pov");
    int last = last_frm;
    // The text editor of Edit source, here one that changes the project's
    // last frame.
    write_script("changer",
                 "sleep 0.1; sed -e 's/^last .*/last 40/' scene.zef > x && mv x scene.zef");
    strcpy(gdata.editor, "changer");
    // Yes: loaded again, on the frame shown before.
    go_to_frame(5);
    queue({"wait 20", "key CtrlEnter"});
    EditSource();
    ASSERT_TRUE(run_until([] { return tools_running() == 0; }));
    EXPECT_EQ(last_frm, 40) << last;
    EXPECT_EQ(g_cur_frame, 5);
    EXPECT_EQ(project_changed(), 0);
    // With unsaved changes the question says they would be lost; No keeps
    // them and the project as it is.
    write_script("changer",
                 "sleep 0.1; sed -e 's/^last .*/last 50/' scene.zef > x && mv x scene.zef");
    mark_changed();
    strcpy(pov_in, "scene.pov"); // the scene read again names no template
    queue({"wait 20", "key Esc"});
    EditSource();
    ASSERT_TRUE(run_until([] { return tools_running() == 0; }));
    EXPECT_EQ(last_frm, 40);
    EXPECT_EQ(project_changed(), 1);
    // A tool that leaves the file alone asks nothing (no input is queued).
    write_script("changer", "exit 0");
    EditSource();
    ASSERT_TRUE(run_until([] { return tools_running() == 0; }));
    EXPECT_EQ(message_line_text(), "Tool changer done");
    undo_reset();
}

TEST_F(Beside, HandOverSwitchIsKeptInTheConfigurationAndTheEnvironmentWins)
{
    begin();
    EXPECT_EQ(handover_mode(), 0); // the default
    // Configure menu, the last of its 15 lines.
    Control *c = cfind("Configure", 1);
    int x = c->x1 + 12, y = c->y1 - 2 + 3 + 14 * 12 + 6;
    // The list is kept on the screen: it opens higher when it would not fit.
    int height = 12 * 14 + 17;
    if (c->y1 - 2 + height + 4 > MaxY) y = MaxY - height - 5 + 3 + 14 * 12 + 6;
    std::string at = std::to_string(x) + " " + std::to_string(y);
    queue({"move " + at, "wait 5", "click " + at, "wait 50"});
    ConfigBtn();
    EXPECT_EQ(handover_mode(), 1);
    // Saved in the reserved bytes: the file keeps its 722 bytes.
    struct stat st;
    ASSERT_EQ(stat("velto.cfg", &st), 0);
    EXPECT_EQ(st.st_size, CFG_RECORD_SIZE);
    gdata = gbl_data();
    read_globals();
    EXPECT_EQ(cfg_handover(&gdata), 1);
    EXPECT_EQ(gdata.reserved[0], 1);
    EXPECT_EQ(gdata.reserved[1], 0);
    // VELTO_HANDOVER decides when set.
    setenv("VELTO_HANDOVER", "0", 1);
    EXPECT_EQ(handover_mode(), 0);
    setenv("VELTO_HANDOVER", "yes", 1);
    set_cfg_handover(&gdata, 0);
    EXPECT_EQ(handover_mode(), 1);
    setenv("VELTO_HANDOVER", "", 1);
    EXPECT_EQ(handover_mode(), 0);
}

} // namespace
