// List windows, their chain and the press tracking of the chain.
#include "ui/lwindow.h"

#include <new>

#include "platform/screen.h"
#include "ui/mousefnc.h"

// Keeps the list windows in a linked chain, newest first, and gives a press or wheel turn to the
// first one whose rectangle holds the pointer. The hit test in inwind also sets cur_swind, which
// the scroll functions need because a scroll bar passes them only a line count. A window is linked
// when constructed, gets its geometry in make and its provider in init_data. After that, each
// change of selection or top line ends in the virtual refresh, which draws the text.
swindow *first_swind = nullptr;
swindow *cur_swind = nullptr;
int lrh = 13;

swindow::swindow()
{
    // Insertion at the head means that where list windows overlap, the one made last gets the
    // press.
    next_swind = first_swind;
    first_swind = this;
    sb = nullptr;
    get_line = nullptr;
    button2 = nullptr;
    button_up = nullptr;
    button_down = nullptr;
    nlines = 0;
    sel_line = 0;
    top_line = 0;
    first_line = 0;
    data_cnt = 0;
    bar_align = 0;
}

swindow::~swindow()
{
    // Leave the chain, so that track_swind never reaches a window that is gone.
    for (swindow **w = &first_swind; *w; w = &(*w)->next_swind) {
        // w points at the link that leads to the window, so removing the head updates first_swind
        // through the same assignment as removing a later window.
        if (*w == this) {
            *w = next_swind;
            break;
        }
    }
    // The scroll functions return at once on a null cur_swind, so a late call does not touch the
    // deleted window.
    if (cur_swind == this) cur_swind = nullptr;
    delete sb;
    sb = nullptr;
}

void swindow::show() {}

void swindow::refresh() {}

int swindow::make(int topx, int topy, int botx, int boty, int barpos)
{
    simplewindow::make("", BLACK, LIGHTGRAY, topx, topy, botx, boty);
    if (barpos != 0) {
        // A repeated make with a bar frees the earlier one first, since the window owns it.
        delete sb;
        sb = new (std::nothrow) ScrollBar;
        if (sb == nullptr) {
            keep_ui_error("Failed to allocate scrollbar\n");
            return 0;
        }
        sb->up_act = swind_scroll_up;
        sb->dwn_act = swind_scroll_down;
    }
    lrh = textheight("H") + 5;
    if (barpos == 1 && sb != nullptr) {
        rightmargin = 15;
        sb->setdim(bx - 12, ty + 2, 10, by - ty - 4);
    } else if (barpos == 2 && sb != nullptr) {
        botmargin = 15;
        sb->setdim(tx + 2, by - 12, bx - tx - 4, 10);
    }
    // Integer division drops a partly fitting line: with "H" 8 high, a window 135 high gets 135 /
    // 13 = 10 lines.
    nlines = (by - ty) / (textheight("H") + 5);
    return 1;
}

void swindow::init_data(char *(*get_func)(int, int))
{
    bordstyle = 1;
    get_line = get_func;
    // show is virtual, and in lwindow it leads straight to refresh, so the provider must already
    // be able to answer when init_data is called.
    show();
}

void swindow::set_sel(int new_sel)
{
    sel_line = new_sel;
    // Moves the window down just far enough to make the selection the bottom line: with 10 lines
    // shown from 0, selecting 12 gives a top_line of 3, showing 3 to 12.
    if (top_line + nlines - 1 < sel_line) top_line = sel_line - nlines + 1;
    refresh();
}

int swindow::inwind(int px, int py)
{
    int in = simplewindow::inwind(px, py);
    if (in) cur_swind = this;
    return in;
}

void swindow::hit(int px, int py)
{
    (void)px;
    int n = (py - ty) / lrh + top_line;
    if (n >= data_cnt) n = data_cnt - 1;
    // Must follow the clamp to data_cnt - 1, which yields -1 for an empty list.
    if (n < 0) n = 0;
    // While a held pointer moves within one line, this avoids a redraw on every poll.
    if (n == sel_line) return;
    sel_line = n;
    scroll_to_sel(sb != nullptr ? sb->alines : 1);
}

void swindow::scroll_to_sel(int step)
{
    // The scroll functions work on cur_swind; each step must move the
    // window or the selection cannot be reached (it then stays off view).
    cur_swind = this;
    while (sel_line < top_line) {
        int before = top_line;
        swind_scroll_up(step);
        if (top_line == before) break;
        delay(180);
    }
    while (top_line + nlines - 1 < sel_line) {
        int before = top_line;
        swind_scroll_down(step);
        if (top_line == before) break;
        delay(180);
    }
    refresh();
}

void swindow::hit2nd(int px, int py)
{
    hit(px, py);
    if (button2 != nullptr) button2();
}

// Redraws only if top_line changed; scroll_to_sel relies on an unchanged top_line to detect the
// end of the list.
void swind_scroll_up(int lines)
{
    swindow *w = cur_swind;
    if (w == nullptr) return;
    int old = w->top_line;
    w->top_line -= lines;
    if (w->top_line < w->first_line) w->top_line = w->first_line;
    if (w->top_line != old) w->refresh();
}

void swind_scroll_down(int lines)
{
    swindow *w = cur_swind;
    if (w == nullptr) return;
    int old = w->top_line;
    w->top_line += lines;
    // The last page stays full: with 25 lines, 10 shown and top_line 14, a step of 3 is cut from
    // 17 to 15. A list shorter than the window makes the difference negative, and first_line then
    // takes over.
    if (w->top_line > w->data_cnt - w->nlines) {
        w->top_line = w->data_cnt - w->nlines;
        if (w->top_line < w->first_line) w->top_line = w->first_line;
    }
    if (w->top_line != old) w->refresh();
}

void lwindow::show()
{
    simplewindow::show();
    if (sb != nullptr) sb->Show();
    refresh();
}

void lwindow::refresh()
{
    // Counted anew on each refresh, because the provider's list may have grown or shrunk. The
    // provider must return null at the first index past its end, or the count never stops.
    data_cnt = 0;
    if (get_line == nullptr) return;
    while (get_line(data_cnt, 0) != nullptr) data_cnt++;
    viewporttype vp;
    getviewsettings(&vp);
    setviewport(tx + 5, ty + 3, bx - 15, by - 1, 1);
    changetextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    m_hide_cursor();
    int y = 0;
    for (int i = top_line; i < top_line + nlines; i++) {
        const char *text = get_line(i, i == sel_line ? 1 : 0);
        if (text == nullptr) break;
        setfillstyle(SOLID_FILL, LIGHTGRAY);
        // Coordinates are relative to the viewport set above. Its clipping ends the bar at bx -
        // 15, short of a vertical scroll bar.
        bar(0, y - 1, bx - tx, y + lrh);
        setcolor(i == sel_line ? WHITE : DARKGRAY);
        outtextxy(0, y, text);
        y += lrh;
    }
    // Below the last line the client area is cleared as show leaves it, so
    // that a list that got shorter (a delete, an undo) keeps no stale line.
    int bottom = by - botmargin - (ty + 3);
    if (y - 1 <= bottom) {
        setfillstyle(SOLID_FILL, LIGHTGRAY);
        bar(0, y - 1, bx - tx, bottom);
    }
    m_show_cursor();
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}

void track_swind(int px, int py)
{
    swindow *w = first_swind;
    while (w != nullptr && !w->inwind(px, py)) w = w->next_swind;
    if (w == nullptr) return;
    // The inwind call of the search has already made w cur_swind, so the bar's scroll actions
    // reach this window. A press on the bar returns without calling button_up.
    if (w->sb != nullptr && w->sb->InControl(px, py)) {
        w->sb->TrackBar(px, py);
        return;
    }
    bstat = m_status(&mx, &my);
    if (w->button_down != nullptr) {
        w->button_down(mx, my, bstat);
    } else {
        // A position off the screen makes the first pass act even if the pointer never moves.
        int last_x = -999, last_y = -999;
        while (bstat != 0 && !quit_forced()) {
            if (mx != last_x || my != last_y) {
                // A mask above 1 means a button other than the left is down; leaving the loop runs
                // button2 once per press.
                if (bstat > 1) {
                    w->hit2nd(mx, my);
                    break;
                }
                w->hit(mx, my);
                last_x = mx;
                last_y = my;
            }
            bstat = m_status(&mx, &my);
        }
    }
    if (w->button_up != nullptr) w->button_up();
}

int track_wheel(int px, int py, int steps)
{
    swindow *w = first_swind;
    while (w != nullptr && !w->inwind(px, py)) w = w->next_swind;
    if (w == nullptr) return 0;
    // The bar's own actions, so that a list with scroll actions of its own
    // (the attribute list) scrolls as its arrows do.
    int lines = w->sb != nullptr ? w->sb->alines : 1;
    // Each notch is one separate action, and the sign of steps decides which loop runs: -2 with
    // alines 3 calls the down action twice with 3 lines.
    for (; steps > 0; steps--) {
        if (w->sb != nullptr && w->sb->up_act != nullptr)
            w->sb->up_act(lines);
        else
            swind_scroll_up(lines);
    }
    for (; steps < 0; steps++) {
        if (w->sb != nullptr && w->sb->dwn_act != nullptr)
            w->sb->dwn_act(lines);
        else
            swind_scroll_down(lines);
    }
    return 1;
}
