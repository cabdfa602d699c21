// Drawing speed of the toolkit on the headless replay screen.
#include <cstdio>

#include <benchmark/benchmark.h>

#include "platform/screen_replay.h"
#include "ui/lwindow.h"
#include "ui/mousefnc.h"
#include "ui/picklist.h"
#include "ui/window.h"
#include "ui/xwindow.h"

static void open_screen()
{
    static int open = 0;
    if (open) return;
    replay_push("wait 1000000");
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    MaxX = getmaxx();
    MaxY = getmaxy();
    m_reset();
    changetextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    open = 1;
}

// The File menu: save the screen under it, draw it, put the screen back.
static void BM_PickListOpenClose(benchmark::State &state)
{
    open_screen();
    for (auto _ : state) {
        PickList pl(421, 19, " New \r Open \r Save \r About \r Help \r Quit \r", nullptr, 0);
        pl.restore();
    }
}
BENCHMARK(BM_PickListOpenClose);

static char *line_of(int index, int selected)
{
    (void)selected;
    static char text[21];
    if (index >= 40) return nullptr;
    snprintf(text, sizeof text, "object %d", index);
    return text;
}

// The object list of the editor's layout: 40 lines, 8 visible.
static void BM_ListRefresh(benchmark::State &state)
{
    open_screen();
    static lwindow lw;
    lw.make(421, 40, 634, 150, 1);
    lw.init_data(line_of);
    for (auto _ : state) lw.refresh();
}
BENCHMARK(BM_ListRefresh);

// The editor's 3D view cleared with its grid: top view at 1:1 and the
// perspective view with its ground square.
static void BM_ViewClear(benchmark::State &state)
{
    open_screen();
    static xwindow xw;
    xw.make("", 15, 0, 62, 2, 415, 306);
    xw.p_r1 = xw.p_r2 = 20;
    xw.load_persp_ta();
    xw.cur_view = (int)state.range(0);
    for (auto _ : state) xw.clrscr();
}
BENCHMARK(BM_ViewClear)->Arg(VIEW_TOP)->Arg(VIEW_PERSP);

// Projecting 1000 points through the perspective matrix.
static void BM_Map3dPerspective(benchmark::State &state)
{
    open_screen();
    static xwindow xw;
    xw.make("", 15, 0, 62, 2, 415, 306);
    xw.p_r1 = xw.p_r2 = 20;
    xw.load_persp_ta();
    xw.cur_view = VIEW_PERSP;
    point3D p[1000];
    for (int i = 0; i < 1000; i++) {
        p[i].n[0] = (float)(i % 37) * 5;
        p[i].n[1] = (float)(i % 23) * 7;
        p[i].n[2] = (float)(i % 11) * 3;
    }
    long sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; i++) {
            point2D s = xw.map3d(xw.persp_ta, p[i]);
            sum += s.x + s.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Map3dPerspective);

BENCHMARK_MAIN();
