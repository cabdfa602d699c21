// The scroll bar of the list windows.
#include "ui/scrolbar.h"

#include <utility>

#include "platform/screen.h"
#include "ui/mousefnc.h"
#include "ui/window.h"

// Lays out, draws and runs a two-arrow bar that leaves the scrolling itself to callbacks. setdim
// must come first, since it derives the arrow and trough rectangles that drawing and hit testing
// use. InControl then records the pressed arrow in hit_area, and TrackBar relies on that value for
// both the highlight and the repeated steps.
int in_rect(int x1, int y1, int x2, int y2, int px, int py)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return x1 <= px && px <= x2 && y1 <= py && py <= y2;
}

ScrollBar::ScrollBar()
{
    hilighted = 0;
    bar_align = 0;
    hit_area = 0;
    r1tx = r1ty = r1bx = r1by = 0;
    r2tx = r2ty = r2bx = r2by = 0;
    r3tx = r3ty = r3bx = r3by = 0;
    dwn_act = up_act = pgdwn_act = pgup_act = thumb_act = nullptr;
    active = 1;
    enhanced = 0;
    x1 = 0;
    y1 = 0;
    x2 = 12;
    y2 = 50;
    alines = 1;
    plines = 10;
}

void ScrollBar::setdim(int x, int y, int width, int height)
{
    x1 = x;
    y1 = y;
    x2 = x + width;
    y2 = y + height;
    // With x = y = 0, width 12 and height 100, the arrows span rows 0 to 12 and 87 to 99 and the
    // trough rows 14 to 85, one row clear of each. A square bar counts as horizontal.
    if (height > width) {
        bar_align = 2;
        r1tx = x1;
        r1ty = y1;
        r1bx = x2 - 1;
        r1by = y1 + width;
        r2tx = x1;
        r2ty = y2 - width - 1;
        r2bx = x2 - 1;
        r2by = y2 - 1;
        r3tx = x1;
        r3ty = r1by + 2;
        r3bx = x2 - 1;
        r3by = r2ty - 2;
    } else {
        bar_align = 1;
        r1tx = x1;
        r1ty = y1;
        r1bx = x1 + height;
        r1by = y2 - 1;
        r2tx = x2 - height - 1;
        r2ty = y1;
        r2bx = x2 - 1;
        r2by = y2 - 1;
        r3tx = r1bx + 2;
        r3ty = y1;
        r3bx = r2tx - 2;
        r3by = y2 - 1;
    }
}

void ScrollBar::Show()
{
    viewporttype vp;
    getviewsettings(&vp);
    set_full_window();
    m_hide_cursor();
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(x1 + 1, y1 + 1, x2 + 1, y2 + 1);
    setfillstyle(SOLID_FILL, DARKGRAY);
    bar(r1tx, r1ty, r1bx, r1by);
    bar(r2tx, r2ty, r2bx, r2by);
    setcolor(DARKGRAY);
    rectangle(r3tx, r3ty, r3bx, r3by);
    setfillstyle(SOLID_FILL, BLACK);
    m_show_cursor();
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}

int ScrollBar::InControl(int x, int y)
{
    // Cleared first so that a press on the trough returns 1 with no arrow chosen; TrackBar then
    // inverts and scrolls nothing.
    hit_area = 0;
    if (!active || !in_rect(x1, y1, x2, y2, x, y)) return 0;
    if (in_rect(r1tx, r1ty, r1bx, r1by, x, y))
        hit_area = 2;
    else if (in_rect(r2tx, r2ty, r2bx, r2by, x, y))
        hit_area = 1;
    return 1;
}

// Inverts the pressed arrow, inset by one pixel.
static void invert_arrow(ScrollBar *b)
{
    if (b->hit_area == 2)
        invert_rect(b->r1tx + 1, b->r1ty + 1, b->r1bx - 1, b->r1by - 1);
    else if (b->hit_area == 1)
        invert_rect(b->r2tx + 1, b->r2ty + 1, b->r2bx - 1, b->r2by - 1);
}

void ScrollBar::HiliteControl()
{
    set_full_window();
    // Inversion is its own undo, so the flag keeps the calls paired: a second highlight would
    // erase the first. hit_area must not change between the two.
    if (!hilighted) {
        invert_arrow(this);
        hilighted = 1;
    }
}

void ScrollBar::UnHiliteControl()
{
    set_full_window();
    if (hilighted) {
        invert_arrow(this);
        hilighted = 0;
    }
}

void ScrollBar::Action()
{
    if (hit_area == 1 && dwn_act != nullptr)
        dwn_act(alines);
    else if (hit_area == 2 && up_act != nullptr)
        up_act(alines);
}

void ScrollBar::TrackBar(int, int)
{
    HiliteControl();
    // Polling does not update hit_area, so sliding off the arrow keeps it scrolling until release.
    // A button held for 400 ms steps at about 0, 180 and 360 ms.
    while (m_status(&mx, &my) != 0 && !quit_forced()) {
        Action();
        delay(180);
    }
    UnHiliteControl();
}
