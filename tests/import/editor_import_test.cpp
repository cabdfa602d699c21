// The editor's File menu, Import: the real editor (headless, from replay
// files, with the hand-over, whose editors take the replay files one after
// another) asks for the scene and the directory, runs velto-import, and the
// new project opens in the editor; a failed import leaves its message for
// the editor.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/import/import_fixture.h"

namespace {

TEST_F(ImportTest, FileMenuImportOpensTheNewProject)
{
    std::string scene = std::string(SAMPLES_DIR) + "/objects/primitiv.pov";
    if (access(scene.c_str(), R_OK) != 0) GTEST_SKIP() << scene << " is not installed";
    std::string here = dir + "/demo";
    ASSERT_EQ(run_program({"/bin/cp", "-r", EXAMPLES_DIR "/demo", here}, dir).status, 0);
    // File, Import; the two names; Ok.  The editor that opens the new
    // project takes a snapshot in its own directory and quits.
    write_file(dir + "/import.replay", "wait 200\nclick 455 26\nwait 200\nclick 445 97\nwait 300\n"
                                       "type " +
                                           scene + "\nkey Tab\ntype " + project +
                                           "\nwait 100\nclick 96 226\nwait 500\n");
    write_file(dir + "/opened.replay", "wait 300\nsnapshot opened.png\nkey q\nkey Enter\n");
    std::string path = std::string(VELTO_BIN_DIR) + ":" + getenv("PATH");
    setenv("PATH", path.c_str(), 1);
    setenv("VELTO_HANDOVER", "1", 1);
    setenv("VELTO_REPLAY", (dir + "/import.replay").c_str(), 1);
    setenv("VELTO_REPLAY_NEXT", (dir + "/opened.replay").c_str(), 1);
    ProgramRun r = run_program({std::string(VELTO_BIN_DIR) + "/velto", "demo"}, here);
    unsetenv("VELTO_HANDOVER");
    unsetenv("VELTO_REPLAY");
    unsetenv("VELTO_REPLAY_NEXT");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(file_exists(project + "/primitiv.zef")) << r.out;
    // The editor ran in the new project: its snapshot is there.
    EXPECT_TRUE(file_exists(project + "/opened.png")) << r.out;
}

TEST_F(ImportTest, AFailedImportLeavesItsMessageForTheEditor)
{
    ProgramRun r = run_program(
        {std::string(VELTO_BIN_DIR) + "/velto-import", "--editor", dir + "/missing.pov", project},
        dir);
    EXPECT_EQ(r.status, 1);
    std::string msg = read_file_text(dir + "/$velto.msg");
    EXPECT_EQ(msg.rfind("Import failed: ", 0), 0u) << msg;
    EXPECT_NE(msg.find("no such scene file"), std::string::npos) << msg;
}

} // namespace
