/*
 * Runs the editor inside the test process, where its globals outlive each test. SetUp therefore
 * resets the replay queue, quit state and flags before a test calls start(), and TearDown shuts
 * the editor down before its directory is removed. The file helpers use paths relative to that
 * directory.
 */
#include "tests/fileio/editor_run.h"

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/views/views.h"
#include "editor/commands/playback.h"
#include "editor/shell/startup.h"
#include "editor/shell/shutdown.h"
#include "model/globals.h"
#include "platform/screen.h"
#include "platform/screen_replay.h"
#include "ui/mousefnc.h"
#include "ui/window.h"

const char *const test_syntax = "location 0\n"
                                "rotate 0\n"
                                "scale 0\n"
                                "color 0\n"
                                "radius 1\n"
                                "glow 1\n"
                                "size 1\n"
                                "tint 0\n";

const char *const test_scene = "last 40\n"
                               "path alpha\n(0,0,0)\n(50,50,0)\n(100,0,0)\nend\n"
                               "path beta 0\n(0,0,0)\n(0,50,0)\n(0,100,0)\n(0,150,0)\nend\n"
                               "object ball (10,20,30)\n"
                               "1 location (0,0,0)\n"
                               "12 location (110,0,0) easeto 50\n"
                               "5 scale (1,2,1) relative\n"
                               "7 path alpha (20,0.5,0)\n"
                               "end\n"
                               "object cube (40,40,40) 0 linkto ball yyynnnnnnnn\n"
                               "3 radius 4\n"
                               "end\n";

void EditorRun::SetUp()
{
    // A fatal assertion only leaves the function it is in, so without this wrapper SetUp would
    // carry on after a failed chdir.
    ASSERT_NO_FATAL_FAILURE(enter_scratch("/tmp/velto_fileio_XXXXXX"));
    replay_reset();
    clear_quit_request();
    quit_flag = 0;
    anim_flag = 0;
    doc.save_failed = 0;
    // A fresh process: no attribute rows yet.
    for (attrib &a : attribs) a.use = -1;
}

void EditorRun::TearDown()
{
    // A test that calls CleanUp itself must clear started, or it would run twice.
    if (started) CleanUp();
    started = false;
    replay_reset();
    clear_quit_request();
    quit_flag = 0;
    leave_scratch(true);
}

void EditorRun::start()
{
    write_file("velto.syn", test_syntax);
    // Queued input makes initgraph choose the replay screen.
    queue({"wait 1"});
    Initialize();
    // Set before the check below, so that TearDown still cleans up when that check fails.
    started = true;
    ASSERT_EQ(quit_flag, 0);
}

void EditorRun::write_file(const char *name, const std::string &text)
{
    std::ofstream out(name, std::ios::binary);
    out << text;
}

std::string EditorRun::read_file(const char *name)
{
    // A missing file reads as an empty string, the same as an empty one.
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> EditorRun::listing(const char *sub)
{
    std::vector<std::string> names;
    DIR *d = opendir(sub);
    if (!d) return names;
    while (dirent *e = readdir(d))
        if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
    // readdir gives no fixed order. The sort is by byte, so capitals come first: SCENE.ZEF before
    // in.zef.
    std::sort(names.begin(), names.end());
    return names;
}

void EditorRun::open(const char *name)
{
    snprintf(file_nm, sizeof file_nm, "%s", name);
    // The result is dropped, so a test must check the loaded scene itself.
    obj_open();
    reset_winds();
}

int EditorRun::message_pixels(int c)
{
    int n = 0;
    for (int y = views.tw1.ty + 2; y < views.tw1.by - 1; y++)
        for (int x = views.tw1.tx + 2; x < views.tw1.bx - 1; x++) n += frame_buffer[y][x] == c;
    return n;
}

FileSizeLimit::FileSizeLimit(unsigned long bytes)
{
    // By default this signal ends the process; ignored, the write fails with EFBIG instead. It
    // stays ignored after the limit is lifted.
    signal(SIGXFSZ, SIG_IGN);
    rlimit now;
    getrlimit(RLIMIT_FSIZE, &now);
    old_cur = now.rlim_cur;
    // Only the soft limit drops; the untouched hard limit lets the destructor raise it again
    // without privileges.
    now.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &now);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit now;
    getrlimit(RLIMIT_FSIZE, &now);
    now.rlim_cur = old_cur;
    setrlimit(RLIMIT_FSIZE, &now);
}
