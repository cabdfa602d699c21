// Start of the fuzz targets that run the real editor in their process on
// the headless replay screen: a scratch directory of the process's own as
// the current directory, with a syntax file, and Initialize once.
#ifndef TESTS_FUZZ_EDITOR_START_H
#define TESTS_FUZZ_EDITOR_START_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/shell/startup.h"
#include "model/globals.h"
#include "platform/screen.h"
#include "platform/screen_replay.h"

// The syntax file of the targets: the three motion attributes, then a
// vector, a scalar and a path attribute.
static const char FUZZ_SYNTAX[] = "location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\nalong 2\n";

// Writes size bytes to the file name (in the current directory); 0 done.
static inline int fuzz_write_file(const char *name, const void *data, size_t size)
{
    FILE *f = std::fopen(name, "wb");
    if (!f) return 1;
    int failed = std::fwrite(data, 1, size, f) != size;
    failed |= std::fclose(f) != 0;
    return failed;
}

// Makes a scratch directory (under $TMPDIR or /tmp) current and starts the editor, once per
// process; the directory is removed at exit.  0 when the editor runs.
static inline int fuzz_editor_start()
{
    static int state = -1;
    if (state >= 0) return state;
    state = 1;
    const char *tmp = std::getenv("TMPDIR");
    static std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/velto_fuzz_editor_XXXXXX";
    if (!mkdtemp(&dir[0]) || chdir(dir.c_str()) != 0) return state;
    std::atexit([] {
        if (chdir("/") == 0) std::system(("rm -rf '" + dir + "'").c_str());
    });
    if (fuzz_write_file("velto.syn", FUZZ_SYNTAX, sizeof FUZZ_SYNTAX - 1)) return state;
    // Queued input makes initgraph choose the replay screen; once the queue
    // has run out every modal loop (an alert about a bad file) ends at once.
    replay_push("wait 1");
    Initialize();
    state = 0;
    return state;
}

#endif
