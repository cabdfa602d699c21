/*
 * Restarts the editor for each benchmark: a static flag marks the first start, and later calls
 * clean up and reset the replay before the files, startup and scene load follow.
 */
#include "bench_editor.h"

#include <cstdio>

#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/shell/startup.h"
#include "editor/shell/shutdown.h"
#include "platform/screen_replay.h"

void start_bench_editor(const char *syntax)
{
    static int started = 0;
    if (started) {
        CleanUp();
        replay_reset();
    }
    started = 1;
    FILE *s = fopen("velto.syn", "w");
    fprintf(s, "%s", syntax);
    fclose(s);
    replay_push("wait 1");
    Initialize();
    snprintf(file_nm, sizeof file_nm, "%s", "BENCH");
    obj_open();
    reset_winds();
}
