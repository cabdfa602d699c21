// A screen of windows in the real window, for the test under Xvfb: draws a
// panel, writes the frame buffer to the PNG file named by the first
// argument, prints "ready", then reports every press ("press X Y MASK"),
// turn of the wheel ("wheel X Y STEPS") and key ("key CODE") on standard
// output until the screen asks to quit.
#include <cstdio>

#include "platform/screen.h"
#include "ui/hooks.h"
#include "ui/mousefnc.h"
#include "ui/window.h"

static twindow view, panel, status;
static simplewindow list;

// A raised button with a centred caption in a cell block of the panel.
static void button(int row, int col, int w, const char *caption, int pressed)
{
    int x, y, pw, ph;
    panel.cellpos(row, col, w, 1, &x, &y, &pw, &ph);
    set_full_window();
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(x, y, x + pw, y + ph);
    DrawFrame(x, y, x + pw, y + ph, pressed);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(pressed ? WHITE : BLACK);
    outtextxy(x + pw / 2 - (textwidth(caption) / 2 - 1), y + ph / 2 - (textheight("H") / 2 - 1),
              caption);
}

// Reports a press once and, as a button's tracking does, holds on until it
// is released: how often the input poll comes round while the button is
// down depends on the machine's speed, and must not change the report.
// The mask is read again here, as a tracking loop does after the poll that
// found the press: even a click of no length must still show down.
static void on_press(int x, int y)
{
    int mask, px, py;
    mask = m_status(&px, &py);
    std::printf("press %d %d %d\n", x, y, mask);
    std::fflush(stdout);
    while (m_status(&px, &py) != 0 && !quit_forced()) {}
}

int main(int argc, char **argv)
{
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    int err = graphresult();
    if (err != grOk) {
        std::printf(" Graphics System Error: %s (%s)\n", grapherrormsg(err), screen_error());
        return 1;
    }
    MaxX = getmaxx();
    MaxY = getmaxy();
    if (m_reset() == 0) {
        closegraph();
        std::printf("No mouse driver loaded!\nProgram Terminated.");
        return 2;
    }
    set_full_window();
    setfillstyle(SOLID_FILL, DARKGRAY);
    bar(0, 0, MaxX, MaxY);
    changetextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    view.make("Front", WHITE, BLACK, 2, 2, 415, 307);
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    setcolor(DARKGRAY);
    for (int x = 0; x < 410; x += 40) line(x, 0, x, 290);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(LIGHTGREEN);
    line(20, 250, 390, 30);
    setcolor(LIGHTRED);
    rectangle(100, 100, 200, 180);
    panel.make("Project", BLACK, LIGHTGRAY, 418, 2, 637, 210);
    panel.setcells(3);
    button(0, 0, 1, "File", 0);
    button(0, 1, 1, "Object", 1);
    button(0, 2, 1, "Path", 0);
    button(1, 0, 3, "Render", 0);
    list.make("", BLACK, LIGHTGRAY, 424, 80, 630, 200);
    list.bordstyle = 1;
    list.show();
    list.activate();
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(BLACK);
    int x = 4, y = 3;
    gprintf(&x, &y, "camera");
    gprintf(&x, &y, "*sphere");
    gprintf(&x, &y, "box %d", 3);
    invert_rect(2, 12, 200, 21);
    status.make("", BLACK, LIGHTGRAY, 2, 462, 519, 477);
    status.message("UNTITLED - velto test screen");
    m_show_cursor();
    if (argc > 1 && screen_write_png(argv[1]) != 0) {
        closegraph();
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    ui_host.track_drag = [](void *, int x, int y) { on_press(x, y); };
    ui_host.wheel = [](void *, int x, int y, int steps) {
        std::printf("wheel %d %d %d\n", x, y, steps);
        std::fflush(stdout);
    };
    for (;;) {
        int key = getkey();
        if (quit_requested()) break;
        std::printf("key %d\n", key);
        std::fflush(stdout);
    }
    std::printf("quit\n");
    closegraph();
    return 0;
}
