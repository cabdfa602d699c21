// Mouse driver calls, the input poll, formatted graphics text and the two
// drawing primitives of the toolkit.
#include "ui/mousefnc.h"

#include <cstdarg>
#include <cstdio>

#include "platform/keycodes.h"
#include "platform/screen.h"
#include "ui/controls.h"
#include "ui/hooks.h"
#include "ui/lwindow.h"

// Wraps the mouse driver entry cmouses, whose first argument selects the function, and builds the
// input poll on it. getkey loops until a key or a quit request arrives, passing presses and wheel
// turns to controls, host and lists meanwhile. The drawing helpers hide the pointer while they
// draw and show it afterwards, sharing its state through m_visible.
int MaxX = 639, MaxY = 479;
int mx, my;
int bstat;
int m_visible = 0;
int quit_flag = 0;
int anim_flag = 0;
long ticks = 0;

int m_reset(void)
{
    int m1 = 0, m2 = 0, m3 = 0, m4 = 0;
    m_visible = 0;
    cmouses(&m1, &m2, &m3, &m4);
    // The driver reports its presence as -1 in m1; only then is m2 a button count.
    return m1 == -1 ? m2 : 0;
}

void m_show_cursor(void)
{
    if (m_visible == 1) return;
    int m1 = 1, m2 = 0, m3 = 0, m4 = 0;
    cmouses(&m1, &m2, &m3, &m4);
    m_visible = 1;
}

// m_visible is a flag and does not count nested calls: after two hides, the first show brings the
// pointer back, as when gprintf is called with the pointer already hidden.
void m_hide_cursor(void)
{
    if (m_visible == 0) return;
    int m1 = 2, m2 = 0, m3 = 0, m4 = 0;
    cmouses(&m1, &m2, &m3, &m4);
    m_visible = 0;
}

int m_status(int *ix, int *iy)
{
    int m1 = 3, m2 = 0, m3 = 0, m4 = 0;
    cmouses(&m1, &m2, &m3, &m4);
    *ix = m3;
    *iy = m4;
    return m2;
}

void m_wait_release(void)
{
    int x, y;
    while (m_status(&x, &y) != 0 && !quit_forced()) {}
}

void m_cursor_set(int *ix, int *iy)
{
    int m1 = 4, m2 = 0, m3 = *ix, m4 = *iy;
    cmouses(&m1, &m2, &m3, &m4);
}

int m_release(int bs, int *ix, int *iy)
{
    int m1 = 6, m2 = bs, m3 = 0, m4 = 0;
    cmouses(&m1, &m2, &m3, &m4);
    *ix = m3;
    *iy = m4;
    return m2;
}

void m_region(int hmin, int hmax, int vmin, int vmax)
{
    int m1 = 7, m2 = 0, m3 = hmin, m4 = hmax;
    cmouses(&m1, &m2, &m3, &m4);
    // The arguments are passed by address and the driver can write to them, so all four are set
    // again for the vertical range.
    m1 = 8;
    m2 = 0;
    m3 = vmin;
    m4 = vmax;
    cmouses(&m1, &m2, &m3, &m4);
}

int m_wheel(void) { return mouse_take_wheel(); }

int getkey(void)
{
    while (!kbhit() && quit_flag == 0 && !quit_requested()) {
        int x, y;
        int buttons = m_status(&x, &y);
        // Still 1 after the inner loop only if this pass saw no press, which the wheel test below
        // relies on.
        int first = 1;
        while (buttons != 0) {
            if (first) {
                ui_host.clear_message(ui_host.ctx);
                first = 0;
            }
            track_controls(x, y, ctls);
            ui_host.track_drag(ui_host.ctx, x, y);
            // A tracker may keep control until the release, as track_swind does for a list, so one
            // pass of this loop can last a whole press.
            track_swind(x, y);
            buttons = m_status(&x, &y);
            ticks = 0;
        }
        // Turns made while a button was held are dropped with it.
        int steps = m_wheel();
        if (steps != 0 && buttons == 0 && first && !track_wheel(x, y, steps))
            ui_host.wheel(ui_host.ctx, x, y, steps);
        if (anim_flag) ui_host.tick(ui_host.ctx);
        ui_host.idle(ui_host.ctx);
    }
    // Tested before the keyboard, so a set quit_flag leaves waiting keys unread.
    if (quit_flag) return 0;
    // A quit request of the screen goes to the editor's own quit path; keys
    // that came before it are still handed out first.
    if (quit_requested() && keyboard_pending() == 0) return 0;
    int c = getch();
    // Extended keys arrive as 0 followed by the scan code: the up arrow's 72 becomes 328.
    if (c == 0) return getch() + K_EXTENDED;
    return c;
}

int input_waiting(void) { return kbhit() || quit_requested(); }

char ui_error[UI_ERROR_SIZE];

void keep_ui_error(const char *fmt, ...)
{
    if (ui_error[0]) return;
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(ui_error, sizeof ui_error, fmt, args);
    va_end(args);
}

int changetextstyle(int font, int direction, int charsize)
{
    // Reading graphresult resets it, so an error left by an earlier call is not blamed on this
    // style.
    graphresult();
    settextstyle(font, direction, charsize);
    int error = graphresult();
    if (error == grOk) return 0;
    keep_ui_error(" Graphics System Error: %s\n", grapherrormsg(error));
    return 1;
}

int gprintf(int *xloc, int *yloc, const char *fmt, ...)
{
    char buffer[140];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    // vsnprintf returns the length the full text would have had: a 200-character result is
    // reported as the 139 drawn.
    if (n > (int)sizeof buffer - 1) n = (int)sizeof buffer - 1;
    m_hide_cursor();
    outtextxy(*xloc, *yloc, buffer);
    m_show_cursor();
    *yloc += textheight("H") + 2;
    return n;
}

void DrawFrame(int x1, int y1, int x2, int y2, int in_or_out)
{
    setviewport(0, 0, MaxX, MaxY, 1);
    int top_left = in_or_out == 0 ? WHITE : DARKGRAY;
    int bottom_right = in_or_out == 0 ? DARKGRAY : WHITE;
    setwritemode(COPY_PUT);
    m_hide_cursor();
    setcolor(top_left);
    line(x1, y2, x1, y1);
    line(x1, y1, x2, y1);
    // Drawn second, so the two corners shared with the first pair of lines take this colour.
    setcolor(bottom_right);
    line(x1, y2, x2, y2);
    line(x2, y2, x2, y1);
    setcolor(BLACK);
    rectangle(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
    m_show_cursor();
}

void invert_rect(int x1, int y1, int x2, int y2)
{
    setwritemode(XOR_PUT);
    setcolor(WHITE);
    m_hide_cursor();
    // Each row is drawn once, since a pixel XORed twice would revert. Both y1 and y2 are included,
    // and y2 below y1 draws nothing.
    for (int y = y1; y <= y2; y++) line(x1, y, x2, y);
    m_show_cursor();
    setwritemode(COPY_PUT);
}
