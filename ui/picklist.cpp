// Pop-up pick lists and mouse sliders.
#include "ui/picklist.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/screen.h"
#include "ui/mousefnc.h"
#include "ui/window.h"

void *save_screen_ptr = nullptr;

static const int LINE_TEXT = 80; // one list line: 79 characters

// Height of one pick-list line: height of "H" + 4.
static int pick_line_height() { return textheight("H") + 4; }

// Copies the line starting at s (ended by "\r") into out, cut to 79
// characters.  Returns the start of the next line, or null when s holds no
// further "\r"-ended line.
static const char *next_line(const char *s, char *out)
{
    const char *end = strchr(s, '\r');
    if (end == nullptr) return nullptr;
    size_t n = (size_t)(end - s);
    if (n > LINE_TEXT - 1) n = LINE_TEXT - 1;
    memcpy(out, s, n);
    out[n] = '\0';
    return end + 1;
}

void text_area(int *w, int *h, const char *string, int *lcnt)
{
    char line_buf[LINE_TEXT];
    int lines = 0, widest = 0;
    const char *s = string;
    while (s != nullptr && (s = next_line(s, line_buf)) != nullptr) {
        int tw = textwidth(line_buf);
        if (tw > widest) widest = tw;
        lines++;
    }
    *w = widest + 10;
    *h = pick_line_height() * (lines - 1) + 17;
    *lcnt = lines;
}

// text_lines for at most max_lines lines.
static void draw_lines(int x, int y, const char *string, int max_lines)
{
    char line_buf[LINE_TEXT];
    const char *s = string;
    settextjustify(LEFT_TEXT, TOP_TEXT);
    m_hide_cursor();
    for (int i = 0; i < max_lines && s != nullptr; i++) {
        s = next_line(s, line_buf);
        if (s == nullptr) break;
        if (line_buf[0] == '*') {
            line_buf[0] = ' ';
            setcolor(BROWN);
        } else {
            setcolor(BLACK);
        }
        outtextxy(x, y, line_buf);
        y += pick_line_height();
    }
    m_show_cursor();
}

void text_lines(int x, int y, const char *string) { draw_lines(x, y, string, 0x7fff); }

PickList::PickList(int lft, int tp, const char *text, char *(*action)(int), int w)
{
    viewporttype vp;
    list = nullptr;
    act = action;
    left = lft - 2;
    top = tp - 2;
    getviewsettings(&vp);
    text_area(&width, &height, text, &line_cnt);
    if (w > 0) width = textwidth("H") * (w + 2) + 10;
    // A box wider or taller than the screen is cut to it: the lines that do
    // not fit are neither shown nor offered.
    if (width > MaxX - 10) width = MaxX - 10;
    int most_lines = (MaxY - 10 - 17) / pick_line_height() + 1;
    if (line_cnt > most_lines) {
        line_cnt = most_lines;
        height = pick_line_height() * (line_cnt - 1) + 17;
    }
    if (left < 1) left = 5;
    if (top < 1) top = 5;
    if (left + width + 4 > MaxX) left = MaxX - width - 5;
    if (top + height + 4 > MaxY) top = MaxY - height - 5;

    set_full_window();
    if (save_screen_ptr != nullptr) // a list that was never tracked
        free(save_screen_ptr);
    save_screen_ptr = malloc(imagesize(left, top, left + width + 2, top + height + 2));
    m_hide_cursor();
    if (save_screen_ptr != nullptr)
        getimage(left, top, left + width + 2, top + height + 2, save_screen_ptr);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(left, top, left + width + 2, top + height + 2);
    DrawFrame(left + 1, top + 1, left + width + 1, top + height + 1, 0);
    m_show_cursor();
    // Text is clipped at the inner edge of the box.
    setviewport(0, 0, left + width, top + height, 1);
    draw_lines(left + 5, top + 5, text, line_cnt);
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}

void PickList::band(int k)
{
    int b = top + 3 + (k - 1) * pick_line_height();
    invert_rect(left + 2, b, left + width - 2, b + pick_line_height());
}

int PickList::line_at(int x, int y, int items)
{
    if (left < x && x < left + width && top + 3 < y && y < top + items - 3)
        return (y - top - 3) / pick_line_height() + 1;
    return 0;
}

// Moves the highlight band to the line under the pointer (or removes it);
// returns the new choice.
static int follow_band(PickList *pl, int choice, int item_height)
{
    int k = pl->line_at(mx, my, item_height);
    if (k != 0) {
        if (k != choice) {
            if (choice > 0) pl->band(choice);
            pl->band(k);
            choice = k;
        }
    } else if (choice > 0) {
        pl->band(choice);
        choice = 0;
    }
    return choice;
}

// Waits for the release of the picking press, then blinks the chosen band
// three times (it ends removed).
static void finish_pick(PickList *pl, int choice)
{
    while (m_status(&mx, &my) != 0 && !quit_forced()) {}
    if (choice > 0) {
        for (int i = 0; i < 3; i++) {
            delay(60);
            pl->band(choice);
        }
    }
}

void PickList::restore()
{
    if (save_screen_ptr == nullptr) return;
    m_hide_cursor();
    putimage(left, top, save_screen_ptr, COPY_PUT);
    m_show_cursor();
    free(save_screen_ptr);
    save_screen_ptr = nullptr;
}

int PickList::TrackList()
{
    viewporttype vp;
    getviewsettings(&vp);
    set_full_window();
    int choice = 0;
    while (m_status(&mx, &my) == 0 && !input_waiting()) choice = follow_band(this, choice, height);
    if (input_waiting()) {
        getkey();
        choice = -1;
    } else {
        // The press may come with a move the loop has not followed.
        choice = follow_band(this, choice, height);
        finish_pick(this, choice);
    }
    restore();
    m_wheel(); // the list does not scroll
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
    return choice;
}

int PickList::TrackSlider(int smin, int smax, int current)
{
    viewporttype vp;
    getviewsettings(&vp);
    set_full_window();
    if (smax < smin) // an empty range offers its one value
        smax = smin;
    int lh = pick_line_height();
    int v = (line_cnt - 1) * lh + top + 5;
    int choice = 0;
    int started = 0, start_y = 0;
    int last_x = 9999, last_y = 9999;
    int value = current;
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    while (m_status(&mx, &my) == 0 && !input_waiting()) {
        if (!started) {
            start_y = my;
            started = 1;
        }
        choice = follow_band(this, choice, height - lh);
        if (mx != last_x || my != last_y) {
            value = current + (start_y - my) / 5;
            if (value < smin) value = smin;
            if (value > smax) value = smax;
            char text[LINE_TEXT];
            if (act != nullptr) {
                const char *s = act(value);
                snprintf(text, sizeof text, " %-20s ", s != nullptr ? s : "");
            } else {
                snprintf(text, sizeof text, " %d", value);
            }
            m_hide_cursor();
            setfillstyle(SOLID_FILL, LIGHTGRAY);
            bar(left + 2, v, left + width - 2, v + lh);
            setviewport(0, 0, left + width - 1, MaxY, 1);
            setcolor(DARKGRAY);
            settextjustify(LEFT_TEXT, TOP_TEXT);
            outtextxy(left + 5, v, text);
            set_full_window();
            m_show_cursor();
            last_x = mx;
            last_y = my;
        }
    }
    int result;
    if (input_waiting()) {
        getkey();
        result = smin - 1;
    } else {
        choice = follow_band(this, choice, height - lh); // the line under the press
        finish_pick(this, choice);
        result = choice > 0 ? smin - choice : value;
    }
    restore();
    m_wheel(); // the slider follows the pointer only
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
    return result;
}
