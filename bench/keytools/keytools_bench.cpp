// The clash test of a key drag walks all pairs of the object's keys and
// runs once per column the rectangle enters; a path drag edits the path
// and redraws the whole view once per mouse movement.  Both must stay far
// below a frame of the display (16 ms) for the drags to follow the mouse.
// Runs in a scratch directory on the replay screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_editor.h"
#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/commands/ftools.h"
#include "editor/views/grobj.h"
#include "editor/views/panel.h"
#include "editor/commands/pathtools.h"
#include "editor/shell/startup.h"
#include "editor/commands/view_commands.h"
#include "editor/shell/shutdown.h"
#include "editor/document/key_edits.h"
#include "model/lists.h"
#include "platform/screen_replay.h"
#include "ui/xwindow.h"

// A scene of nobj objects with a location and a rotate key, the first with
// nkeys keys of five types, and an 11-point path.
static void write_scene(int nobj, int nkeys)
{
    FILE *f = fopen("BENCH.ZEF", "w");
    fprintf(f, "last 999\npath p\n");
    for (int k = 0; k < 11; k++)
        fprintf(f, "(%d,%d,%d)\n", k * 30 - 150, (k * 53) % 200 - 100, k * 5);
    fprintf(f, "end\n");
    for (int i = 0; i < nobj; i++) {
        fprintf(f, "object o%04d (8,12,6)\n", i);
        static const char *const words[5] = {"location", "rotate", "scale", "color", "radius"};
        int n = i == 0 ? nkeys : 2;
        for (int k = 0; k < n; k++) fprintf(f, "%d %s (%d,0,0)\n", k / 5 + 1, words[k % 5], k);
        fprintf(f, "end\n");
    }
    fclose(f);
}

static void start_editor(int nobj, int nkeys)
{
    write_scene(nobj, nkeys);
    start_bench_editor("location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\n");
}

static void BM_CheckTarget(benchmark::State &state)
{
    start_editor(1, (int)state.range(0));
    current_object = find_object("o0000");
    select_keys_at_frame(1);
    // Frame 1's keys dropped where no key is: no clash, so every pair of
    // keys is compared (the slowest case).
    for (auto _ : state) benchmark::DoNotOptimize(check_target(700));
}
BENCHMARK(BM_CheckTarget)->Arg(50)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_PathDragPass(benchmark::State &state)
{
    start_editor((int)state.range(0), 2);
    setview(VIEW_TOP);
    doc.current_path = start_path;
    int dx = 1;
    for (auto _ : state) {
        rotate_path(dx);
        obj_redraw();
        dx = -dx;
    }
    state.counters["passes/s"] =
        benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PathDragPass)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    char tmpl[] = "/tmp/keytools_bench_XXXXXX";
    if (!mkdtemp(tmpl) || chdir(tmpl) != 0) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    CleanUp();
    std::string rm = std::string("rm -rf ") + tmpl;
    return system(rm.c_str()) == 0 ? 0 : 1;
}
