// The velto program itself coming back with "/s": it reloads the render
// copy under the project's own name, which a Save in the same run writes.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/views/views.h"
#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/shell/startup.h"
#include "editor/commands/view_commands.h"
#include "editor/views/grobj.h"
#include "editor/shell/fileio_swap.h"
#include "editor/shell/shutdown.h"
#include "tests/fileio/editor_run.h"
#include "ui/xwindow.h"

TEST_F(EditorRun, ProgramRestartsAndSavesUnderTheProjectName)
{
    start();
    write_file("proj.zef", test_scene);
    open("PROJ");
    setview(4);
    g_cur_frame = 12;
    set_frame();
    ASSERT_EQ(write_swapfile(), 0);
    CleanUp();
    started = false;
    ASSERT_EQ(std::remove("proj.zef"), 0);

    // S opens the Save dialog on the restored name; Ctrl+Enter saves.
    write_file("run.replay", "wait 20\nkey s\nwait 20\nkey CtrlEnter\nwait 20\n");
    std::string cmd =
        "env -u DISPLAY VELTO_REPLAY=run.replay '" VELTO_BIN "' /s > out.txt 2> err.txt";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0) << read_file("err.txt");
    std::string saved = read_file("PROJ.ZEF");
    EXPECT_NE(saved.find("// Filename : PROJ.ZEF\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("last    40\n"), std::string::npos);
    EXPECT_NE(saved.find("object cube"), std::string::npos);
}
