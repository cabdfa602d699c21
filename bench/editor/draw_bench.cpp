// Headless drawing speed of the editor: a whole-scene redraw of 1,000
// objects and 100 paths (target: at least 60 redraws a second), and
// playback frames of 200 objects at the fastest speed, each of which must
// take less than one timer tick (54.9 ms) so that no tick is missed.
// Runs in a scratch directory with a generated syntax file and scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_editor.h"
#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/views/grobj.h"
#include "editor/views/views.h"
#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/shell/startup.h"
#include "editor/commands/view_commands.h"
#include "editor/shell/shutdown.h"
#include "model/lists.h"
#include "platform/screen_replay.h"
#include "ui/mousefnc.h"
#include "ui/xwindow.h"

// Writes a scene of nobj objects (each with two location keys and a
// rotation, every tenth linked to the one before) and npath paths.
static void write_scene(const char *name, int nobj, int npath)
{
    FILE *f = fopen(name, "w");
    fprintf(f, "last 100\n");
    for (int p = 0; p < npath; p++) {
        fprintf(f, "path p%03d\n", p);
        for (int k = 0; k < 5; k++)
            fprintf(f, "(%d,%d,%d)\n", (p * 7 + k * 40) % 300 - 150, (k * 53 + p * 11) % 300 - 150,
                    k * 5);
        fprintf(f, "end\n");
    }
    for (int i = 0; i < nobj; i++) {
        if (i % 10 == 9)
            fprintf(f, "object o%04d (8,12,6) linkto o%04d yyynnnnnnnn\n", i, i - 1);
        else
            fprintf(f, "object o%04d (8,12,6)\n", i);
        fprintf(f, "1 location (%d,%d,0)\n", (i * 37) % 400 - 200, (i * 91) % 400 - 200);
        fprintf(f, "100 location (%d,%d,50)\n", (i * 53) % 400 - 200, (i * 17) % 400 - 200);
        fprintf(f, "50 rotate (0,0,%d)\n", i % 360);
        fprintf(f, "end\n");
    }
    fclose(f);
}

static void start_editor(int nobj, int npath)
{
    write_scene("BENCH.ZEF", nobj, npath);
    start_bench_editor("location 0\nrotate 0\nscale 0\n");
}

static void BM_RedrawScene1000Objects100Paths(benchmark::State &state)
{
    start_editor(1000, 100);
    setview((int)state.range(0));
    doc.current_path = start_path;
    for (auto _ : state) obj_redraw();
    state.counters["redraws/s"] =
        benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RedrawScene1000Objects100Paths)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

static void BM_PlaybackFrame200Objects(benchmark::State &state)
{
    start_editor(200, 0);
    setview(3);
    for (auto _ : state) NextFrame();
    state.counters["frames/s"] =
        benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    state.counters["tick_ms"] = 1000.0 / 18.2;
}
BENCHMARK(BM_PlaybackFrame200Objects)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    char tmpl[] = "/tmp/velto_bench_XXXXXX";
    if (!mkdtemp(tmpl) || chdir(tmpl) != 0) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    CleanUp();
    std::string rm = std::string("rm -rf '") + tmpl + "'";
    return system(rm.c_str()) == 0 ? 0 : 1;
}
