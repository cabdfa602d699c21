// Drawing speed of the frame buffer: a full redraw of the editor's panel of
// windows, and frames of 1,000 lines.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/screen.h"
#include "ui/mousefnc.h"
#include "ui/window.h"

// Kept between passes, so every redraw calls make() again on the same twelve objects.
static twindow windows[12];

// The editor's screen: twelve windows, titled and untitled, with cell
// buttons and a few text lines, like the layout the editor starts with.
static void draw_panel(void)
{
    // The row decides what a window gets: a cell count draws that many buttons, no cells and no
    // title gives text lines, and a title without cells ("Front") leaves the window empty. One
    // pass therefore draws 23 buttons and 24 text lines.
    static const struct {
        const char *title;
        int x1, y1, x2, y2, cells;
    } layout[12] = {
        {"Front", 2, 2, 415, 307, 0},
        {"Project", 418, 2, 637, 210, 3},
        {"", 424, 80, 630, 140, 0},
        {"", 424, 145, 630, 205, 0},
        {"Path Editor", 418, 213, 637, 266, 4},
        {"Render", 418, 269, 637, 307, 2},
        {"View", 2, 310, 415, 330, 5},
        {"Key", 2, 309, 637, 459, 9},
        {"", 10, 360, 200, 450, 0},
        {"", 205, 360, 630, 450, 0},
        {"", 2, 462, 519, 477, 0},
        {"", 521, 462, 637, 477, 0},
    };
    // The previous pass ended with print() calls into the last small window, so the full screen is
    // selected again before the background is filled.
    set_full_window();
    setfillstyle(SOLID_FILL, DARKGRAY);
    bar(0, 0, MaxX, MaxY);
    for (int i = 0; i < 12; i++) {
        twindow &w = windows[i];
        w.make(layout[i].title, BLACK, LIGHTGRAY, layout[i].x1, layout[i].y1, layout[i].x2,
               layout[i].y2);
        if (layout[i].cells) {
            w.setcells(layout[i].cells);
            for (int c = 0; c < layout[i].cells; c++) {
                int x, y, pw, ph;
                w.cellpos(0, c, 1, 1, &x, &y, &pw, &ph);
                set_full_window();
                setfillstyle(SOLID_FILL, LIGHTGRAY);
                bar(x, y, x + pw, y + ph);
                // The last argument is set for the second button only, so both forms of the frame
                // are part of the measured redraw.
                DrawFrame(x, y, x + pw, y + ph, c == 1);
                setcolor(BLACK);
                settextjustify(LEFT_TEXT, TOP_TEXT);
                outtextxy(x + 4, y + 4, "Btn");
            }
        } else if (!layout[i].title[0]) {
            for (int l = 0; l < 4; l++) w.print("line %d of the list", l);
        }
    }
}

static void BM_PanelRedraw(benchmark::State &state)
{
    for (auto _ : state) {
        draw_panel();
        benchmark::DoNotOptimize(frame_buffer[240][320]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelRedraw)->Unit(benchmark::kMicrosecond);

// Argument 0 times plain copying and 1 times XOR drawing, over the same set of lines.
static void BM_Lines1000(benchmark::State &state)
{
    int xor_mode = (int)state.range(0);
    static int coords[1000][4];
    // The fixed seed gives both write modes the same lines, so their times can be compared.
    std::srand(7);
    for (auto &c : coords) {
        // x runs from -80 to 719 and y from -60 to 539, so some lines start or end off the screen.
        c[0] = std::rand() % 800 - 80;
        c[1] = std::rand() % 600 - 60;
        c[2] = std::rand() % 800 - 80;
        c[3] = std::rand() % 600 - 60;
    }
    set_full_window();
    setwritemode(xor_mode ? XOR_PUT : COPY_PUT);
    for (auto _ : state) {
        for (int i = 0; i < 1000; i++) {
            setcolor(i & 15);
            line(coords[i][0], coords[i][1], coords[i][2], coords[i][3]);
        }
        benchmark::DoNotOptimize(frame_buffer[240][320]);
    }
    // The write mode outlives this function; without the reset, a benchmark run after the XOR case
    // would draw in XOR too.
    setwritemode(COPY_PUT);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Lines1000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
