// The frame timeline: columns of frames with their numbers in a header and
// the current object's keys in four rows below it.
#include "editor/views/timeline.h"

#include <cstdio>

#include "editor/views/views.h"
#include "editor/document/frame.h"
#include "editor/views/grobj.h"
#include "model/globals.h"
#include "ui/mousefnc.h"
#include "ui/scrolbar.h"

fwindow::fwindow()
{
    cw = 8;
    fdiv = 34;
    hit_frame = 1;
    hit_row = -1;
    hit_key = nullptr;
    tool = 0;
}

void fwindow::init_data(char *(*get_func)(int, int))
{
    bordstyle = 1;
    get_line = get_func;
    top_line = sel_line = 1;
    cw = textwidth("0");
    fdiv = (lrh - 3) * 3 + 4;
    // Every column that fits whole between the left inset and the frame's
    // inner edge (COLUMNS_RIGHT), so that a last frame such as 60 shows at
    // the right edge without scrolling.
    nlines = (bx - COLUMNS_RIGHT - (tx + 5) + 1) / (int)cw;
    if (sb) sb->alines = TIMELINE_STEP;
    show();
}

void fwindow::show()
{
    simplewindow::show();
    if (sb) sb->Show();
    refresh();
}

// The drawing viewport of the columns.
static void column_viewport(const fwindow *w)
{
    setviewport(w->tx + 5, w->ty + 3, w->bx - COLUMNS_RIGHT, w->by - 17, 1);
}

void fwindow::refresh()
{
    data_cnt = last_frm + 1;
    int f = top_line;
    for (; f < top_line + nlines && f <= last_frm; f++) {
        frame_nbr(f);
        one_frame(f);
    }
    int x = (f - top_line) * (int)cw;
    if (x < bx - tx) {
        viewporttype vp;
        getviewsettings(&vp);
        setviewport(tx + 5, ty + 3, bx - COLUMNS_RIGHT, by - 15, 1);
        m_hide_cursor();
        setfillstyle(SOLID_FILL, LIGHTGRAY);
        bar(x, -1, bx - tx, 2 * lrh);
        setcolor(DARKGRAY);
        line(0, (int)fdiv - 1, bx, (int)fdiv - 1);
        m_show_cursor();
        setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
    }
}

void fwindow::refresh_keys()
{
    data_cnt = last_frm + 1;
    viewporttype vp;
    getviewsettings(&vp);
    setviewport(tx + 5, ty + 8, bx - COLUMNS_RIGHT, by - 15, 1);
    m_hide_cursor();
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(0, (int)fdiv + 1, bx - tx, by - ty);
    m_show_cursor();
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
    for (int f = top_line; f < top_line + nlines && f <= last_frm; f++) one_frame(f);
}

void fwindow::frame_nbr(int f)
{
    viewporttype vp;
    getviewsettings(&vp);
    changetextstyle(0, 0, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    m_hide_cursor();
    column_viewport(this);
    int x = (f - top_line) * (int)cw;
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(x - 1, -1, x + (int)cw - 1, (int)fdiv - 2);

    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", f);
    // Leading zeros are blanked; the units digit always shows.
    for (int i = 0; digits[i] == '0' && digits[i + 1] != '\0'; i++) digits[i] = ' ';
    if (f == sel_line)
        setcolor(WHITE);
    else if (f % 10 == 0)
        setcolor(BLACK);
    else
        setcolor(DARKGRAY);
    for (int i = 0; i < 3 && digits[i]; i++) {
        char one[2] = {digits[i], '\0'};
        outtextxy(x, i * (lrh - 3), one);
    }
    m_show_cursor();
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}

// The attribute row showing key code code: the row whose use is the code,
// scanning rows 0 up to the code (rows come in table order, so a code's row
// is never after it); row 0 when none matches.
static int row_of_code(unsigned code)
{
    for (unsigned r = 0; r <= code && r < (unsigned)MAX_ATTRIBS; r++)
        if (attribs[r].use == (int)code) return (int)r;
    return 0;
}

void fwindow::one_frame(int f)
{
    viewporttype vp;
    getviewsettings(&vp);
    m_hide_cursor();
    column_viewport(this);
    int x = (f - top_line) * (int)cw;
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(x - 1, (int)fdiv + 1, x + (int)cw - 1, by - ty);
    if (current_object) {
        int colour = f == sel_line ? WHITE : DARKGRAY;
        for (key *pk = current_object->first_key; pk; pk = pk->nxt_key) {
            if (pk->frame_nbr != f) continue;
            int v = row_of_code(pk->key_cd) - views.atrw1.top_line;
            if (v < 0 || v >= TIMELINE_ROWS) continue;
            int y = (v + 3) * lrh;
            setcolor(colour);
            if (pk->selected) {
                rectangle(x, y - 1, x + (int)cw - 2, y + lrh - 4);
            } else {
                setfillstyle(SOLID_FILL, colour);
                bar(x, y - 1, x + (int)cw - 2, y + lrh - 4);
            }
        }
    }
    m_show_cursor();
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}

int fwindow::compute_hit_frame(int mx)
{
    int d = mx - tx - 5;
    if (d < 0) d = 0;
    int frame = d / (int)cw + top_line;
    if (frame >= data_cnt) frame = data_cnt - 1;
    if (frame < 1) frame = 1;
    return frame;
}

void fwindow::key_hit(int col, int row)
{
    clear_key_sel();
    // Only the four rows on screen hold keys; a press just under the header
    // or below the last row finds none (those rows may not exist at all).
    int top = views.atrw1.top_line;
    if (row < 0 || row >= MAX_ATTRIBS || row < top || row >= top + TIMELINE_ROWS) return;
    int code = attribs[row].use;
    if (!current_object || code < 0) return;
    for (key *pk = current_object->first_key; pk; pk = pk->nxt_key) {
        if (pk->frame_nbr == col && (int)pk->key_cd == code) {
            pk->selected = 1;
            hit_key = pk;
        }
    }
}

void fwindow::hit(int mx, int my)
{
    hit_key = nullptr;
    hit_frame = compute_hit_frame(mx);
    if (hit_frame >= top_line && hit_frame < top_line + nlines) {
        int old = sel_line;
        sel_line = hit_frame;
        if (my - ty > (int)fdiv + 1) {
            hit_row = (my - ty) / lrh + views.atrw1.top_line - 3;
            key_hit(hit_frame, hit_row);
        } else {
            hit_row = -1;
            clear_key_sel();
        }
        // The old frame is redrawn only where it has a column on screen.
        int old_shown = old >= top_line && old < top_line + nlines && old <= last_frm;
        if (old_shown) one_frame(old);
        one_frame(sel_line);
        if (old_shown) frame_nbr(old);
        frame_nbr(sel_line);
    }
    if (sel_line != hit_frame) {
        sel_line = hit_frame;
        scroll_to_sel(sb ? sb->alines : TIMELINE_STEP);
    }
}

void clear_key_sel()
{
    if (!current_object) return;
    for (key *pk = current_object->first_key; pk; pk = pk->nxt_key) pk->selected = 0;
}

void frm_btn_up()
{
    set_cur_frame(views.frmwind.sel_line);
    set_frame();
}

void go_to_frame(int frame)
{
    set_cur_frame(frame);
    timeline_follow(frame);
}

void timeline_follow(int frame)
{
    fwindow &w = views.frmwind;
    int old = w.sel_line;
    w.sel_line = frame;
    if (!w.made || frame == old) return;
    int visible = frame >= w.top_line && frame < w.top_line + w.nlines;
    if (visible) {
        int old_shown = old >= w.top_line && old < w.top_line + w.nlines && old <= last_frm;
        if (old_shown) w.one_frame(old);
        w.one_frame(frame);
        if (old_shown) w.frame_nbr(old);
        w.frame_nbr(frame);
        return;
    }
    // The steps of the scroll bar, without its pauses: playback passes here
    // on every frame.
    int step = w.sb ? w.sb->alines : TIMELINE_STEP;
    int highest = last_frm + 1 - w.nlines;
    if (highest < w.first_line) highest = w.first_line;
    while (frame < w.top_line && w.top_line > w.first_line) {
        w.top_line -= step;
        if (w.top_line < w.first_line) w.top_line = w.first_line;
    }
    while (frame >= w.top_line + w.nlines && w.top_line < highest) {
        w.top_line += step;
        if (w.top_line > highest) w.top_line = highest;
    }
    w.refresh();
}
