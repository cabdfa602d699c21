// The mouse driver over the pointer state the screen back ends report.
#include "platform/mouse.h"

#include <cstdlib>
#include <cstring>

#include "platform/screen.h"

// A press lasts at least this long, counted from the first button query
// that reported it, and for at least this many queries (see the comment of
// mouse_event_button).  The count keeps the rule when the program is held
// up between two queries (a loaded machine): the longest hand-on in the
// editor is playback's wait, then the input poll, then the tracking loop.
static const unsigned long MIN_PRESS_MS = 40;
static const int MIN_PRESS_QUERIES = 3;
// A press kept waiting this long (for a first query, or for its count of
// queries) is let go, so a program that stops reading the mouse never
// stops the other input.
static const unsigned long HOLD_LIMIT_MS = 1000;

// Everything the driver keeps.
struct mouse_driver {
    int x, y;                    // pointer position
    int buttons;                 // mask of buttons down as the program sees them
    int seen;                    // buttons down that a button query has reported
    int release_due;             // buttons let go by the user, still shown down
    int unseen;                  // buttons let go before any query reported them
    unsigned long pressed_ms[3]; // when each press arrived
    unsigned long seen_ms[3];    // when a query first reported it
    int seen_count[3];           // queries that reported it
    int hide_level;              // 0 shown, below 0 hidden
    int xmin, xmax, ymin, ymax;  // limits of the pointer
    int releases[3];             // releases per button since the last query
    int release_x[3], release_y[3];
    int calls[16]; // services called since the last reset
    int wheel;     // notches turned since the last mouse_take_wheel
};

static mouse_driver md;

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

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
    if (md.hide_level == 0) frame_dirty = 1;
}

// Takes button b up as the program sees it.
static void release_now(int b)
{
    int bit = 1 << b;
    md.buttons &= ~bit;
    md.seen &= ~bit;
    md.release_due &= ~bit;
    md.releases[b]++;
    md.release_x[b] = md.x;
    md.release_y[b] = md.y;
}

// Carries out the releases whose press has lasted long enough.
static void settle_releases(void)
{
    if (!md.release_due) return;
    unsigned long now = screen_now_ms();
    for (int b = 0; b < 3; b++) {
        int bit = 1 << b;
        if (!(md.release_due & bit)) continue;
        if (md.seen & bit) {
            unsigned long held = now - md.seen_ms[b];
            if ((held >= MIN_PRESS_MS && md.seen_count[b] >= MIN_PRESS_QUERIES) ||
                held >= HOLD_LIMIT_MS)
                release_now(b);
        } else if (now - md.pressed_ms[b] >= HOLD_LIMIT_MS) {
            release_now(b);
            md.unseen |= bit;
        }
    }
}

// The button mask a button query reports; presses reported for the first
// time start their minimum length.
static int query_buttons(void)
{
    settle_releases();
    int mask = md.buttons | md.unseen;
    md.unseen = 0;
    unsigned long now = screen_now_ms();
    for (int b = 0; b < 3; b++) {
        int bit = 1 << b;
        if (!(md.buttons & bit)) continue;
        if (!(md.seen & bit)) {
            md.seen |= bit;
            md.seen_ms[b] = now;
            md.seen_count[b] = 0;
        }
        md.seen_count[b]++;
    }
    return mask;
}

void mouse_event_button(int button, int down)
{
    if (button < 0 || button > 2) return;
    int bit = 1 << button;
    if (down) {
        md.buttons |= bit;
        md.seen &= ~bit;
        md.release_due &= ~bit;
        md.pressed_ms[button] = screen_now_ms();
    } else if (md.buttons & bit) {
        md.release_due |= bit;
        settle_releases();
    }
}

void mouse_event_wheel(int steps)
{
    // Held far inside the range of an int however long nobody takes it.
    md.wheel = clamp(md.wheel + steps, -1000, 1000);
}

int mouse_take_wheel(void)
{
    int steps = md.wheel;
    md.wheel = 0;
    return steps;
}

void mouse_release_all(void)
{
    for (int b = 0; b < 3; b++)
        if (md.buttons & (1 << b)) release_now(b);
}

int mouse_input_held(void)
{
    // The call that carries out a release still holds: a release and the
    // input after it never come in together.
    int releasing = md.release_due;
    settle_releases();
    if (releasing) return 1;
    // A press waits for a query too, so that the query sees it where it
    // was made, not where the pointer went after it.
    unsigned long now = screen_now_ms();
    for (int b = 0; b < 3; b++) {
        int bit = 1 << b;
        if ((md.buttons & bit) && !(md.seen & bit) && now - md.pressed_ms[b] < HOLD_LIMIT_MS)
            return 1;
    }
    return 0;
}

void mouse_state(int *x, int *y, int *buttons)
{
    if (x) *x = md.x;
    if (y) *y = md.y;
    if (buttons) *buttons = md.buttons;
}

int mouse_service_calls(int service)
{
    return service >= 0 && service < 16 ? md.calls[service] : 0;
}

int mouse_pointer_shown(void) { return md.hide_level == 0; }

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
    if (*ax >= 0 && *ax < 16) md.calls[*ax]++;
    switch (*ax) {
    case 0:
        if (mouse_disabled()) {
            *ax = 0;
            break;
        }
        {
            // Reset keeps the buttons the user is holding.
            int held = md.buttons & ~md.release_due;
            mouse_init();
            md.buttons = held;
            md.calls[0] = 1;
        }
        *ax = -1;
        *bx = 3;
        frame_dirty = 1;
        break;
    case 1:
        if (md.hide_level < 0) md.hide_level++;
        frame_dirty = 1;
        break;
    case 2:
        md.hide_level--;
        frame_dirty = 1;
        break;
    case 3:
        screen_poll(1);
        *bx = query_buttons();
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
        *ax = query_buttons();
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
