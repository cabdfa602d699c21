// The mouse driver over the pointer state the screen back ends report.
#include "platform/mouse.h"

#include <cstdlib>
#include <cstring>

#include "platform/screen.h"

// Everything the driver keeps.
struct mouse_driver {
    int x, y;                   // pointer position
    int buttons;                // mask of buttons down
    int unseen;                 // buttons pressed since the last status query
    int hide_level;             // 0 shown, below 0 hidden
    int xmin, xmax, ymin, ymax; // limits of the pointer
    int releases[3];            // releases per button since the last query
    int release_x[3], release_y[3];
    int calls[16];              // services called since the last reset
};

static mouse_driver md;

static int clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

void mouse_init(void)
{
    std::memset(&md, 0, sizeof md);
    md.x = SCREEN_W / 2;
    md.y = SCREEN_H / 2;
    md.hide_level = -1;
    md.xmax = SCREEN_W - 1;
    md.ymax = SCREEN_H - 1;
}

void mouse_event_move(int x, int y)
{
    md.x = clamp(x, md.xmin, md.xmax);
    md.y = clamp(y, md.ymin, md.ymax);
    if (md.hide_level == 0)
        frame_dirty = 1;
}

void mouse_event_button(int button, int down)
{
    if (button < 0 || button > 2)
        return;
    int bit = 1 << button;
    if (down) {
        md.buttons |= bit;
        md.unseen |= bit;
    } else if (md.buttons & bit) {
        md.buttons &= ~bit;
        md.releases[button]++;
        md.release_x[button] = md.x;
        md.release_y[button] = md.y;
    }
}

void mouse_state(int *x, int *y, int *buttons)
{
    if (x)
        *x = md.x;
    if (y)
        *y = md.y;
    if (buttons)
        *buttons = md.buttons;
}

int mouse_service_calls(int service)
{
    return service >= 0 && service < 16 ? md.calls[service] : 0;
}

int mouse_pointer_shown(void)
{
    return md.hide_level == 0;
}

// 1 when the setting VELTO_NO_MOUSE=1 hides the mouse from the program.
static int mouse_disabled(void)
{
    const char *v = std::getenv("VELTO_NO_MOUSE");
    return v && std::strcmp(v, "1") == 0;
}

void cmouses(int *m1, int *m2, int *m3, int *m4)
{
    int dummy[4] = {0, 0, 0, 0};
    int *ax = m1 ? m1 : &dummy[0];
    int *bx = m2 ? m2 : &dummy[1];
    int *cx = m3 ? m3 : &dummy[2];
    int *dx = m4 ? m4 : &dummy[3];
    if (*ax >= 0 && *ax < 16)
        md.calls[*ax]++;
    switch (*ax) {
    case 0:
        if (mouse_disabled()) {
            *ax = 0;
            break;
        }
        {
            // Reset keeps the buttons the user is holding.
            int held = md.buttons;
            mouse_init();
            md.buttons = held;
            md.calls[0] = 1;
        }
        *ax = -1;
        *bx = 3;
        frame_dirty = 1;
        break;
    case 1:
        if (md.hide_level < 0)
            md.hide_level++;
        frame_dirty = 1;
        break;
    case 2:
        md.hide_level--;
        frame_dirty = 1;
        break;
    case 3:
        screen_poll(1);
        // A press released again before anyone asked still shows once, so
        // no click is lost between two queries.
        *bx = md.buttons | md.unseen;
        md.unseen = 0;
        *cx = md.x;
        *dx = md.y;
        break;
    case 4:
        md.x = clamp(*cx, md.xmin, md.xmax);
        md.y = clamp(*dx, md.ymin, md.ymax);
        screen_warp_pointer(md.x, md.y);
        frame_dirty = 1;
        break;
    case 6: {
        screen_poll(0);
        int b = *bx;
        *ax = md.buttons;
        if (b >= 0 && b <= 2) {
            *bx = md.releases[b];
            *cx = md.release_x[b];
            *dx = md.release_y[b];
            md.releases[b] = 0;
        } else {
            *bx = 0;
        }
        break;
    }
    case 7:
    case 8: {
        int lo = *cx, hi = *dx;
        if (lo > hi) {
            int t = lo;
            lo = hi;
            hi = t;
        }
        int limit = *ax == 7 ? SCREEN_W - 1 : SCREEN_H - 1;
        lo = clamp(lo, 0, limit);
        hi = clamp(hi, 0, limit);
        if (*ax == 7) {
            md.xmin = lo;
            md.xmax = hi;
        } else {
            md.ymin = lo;
            md.ymax = hi;
        }
        md.x = clamp(md.x, md.xmin, md.xmax);
        md.y = clamp(md.y, md.ymin, md.ymax);
        break;
    }
    default:
        break;
    }
}
