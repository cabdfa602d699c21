// Opens the screen, draws a few windows and then idles the way the editor's
// input poll does (mouse status and key check, over and over) until the
// screen asks to quit.  bench/gfx/idle_cpu.sh measures its CPU use.
#include <cstdio>

#include "platform/screen.h"
#include "ui/mousefnc.h"
#include "ui/window.h"

static twindow view, panel;

int main(void)
{
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) {
        std::printf("cannot open the screen: %s\n", screen_error());
        return 1;
    }
    m_reset();
    set_full_window();
    setfillstyle(SOLID_FILL, DARKGRAY);
    bar(0, 0, getmaxx(), getmaxy());
    view.make("Front", WHITE, BLACK, 2, 2, 415, 307);
    panel.make("Project", BLACK, LIGHTGRAY, 418, 2, 637, 210);
    m_show_cursor();
    std::printf("ready\n");
    std::fflush(stdout);
    while (!quit_requested()) {
        int x, y;
        m_status(&x, &y);
        if (kbhit()) getch();
    }
    closegraph();
    return 0;
}
