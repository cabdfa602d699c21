// Console output on the cell screen and key reading through the back end in
// use, with the semantics of the DOS console library: window-relative
// cursor, wrap at the right edge and scrolling at the bottom of the window.
#include "console.h"
#include "console_screen.h"
#include "keycodes.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>

// The cell array is sized by one pair of constants and the window limits by the other, so they
// must agree for the indexing to stay in bounds.
static_assert((int)CON_COLS == (int)CONSOLE_COLS && (int)CON_ROWS == (int)CONSOLE_ROWS,
              "one screen size");

con_cell con_cells[CON_ROWS][CON_COLS];
int con_backend = 0;

namespace {

const unsigned char normal_attr = 0x07;

int win_left = 1, win_top = 1, win_right = CONSOLE_COLS, win_bottom = CONSOLE_ROWS;
int cur_x = 1, cur_y = 1; // relative to the window
unsigned char attr = normal_attr;
int pending_scan = -1; // second code of an extended key
int held_key = -1;     // key seen by kbhit, not yet read

int win_width() { return win_right - win_left + 1; }
int win_height() { return win_bottom - win_top + 1; }

// Blanks columns from..to of a row, both included, in 1-based screen coordinates and the current
// attribute.
void clear_cells(int row, int from, int to)
{
    for (int x = from; x <= to; x++) {
        con_cells[row - 1][x - 1].ch = ' ';
        con_cells[row - 1][x - 1].attr = attr;
    }
}

void scroll_up()
{
    // Rows are copied from the top down, so each is read before it is overwritten. Cells outside
    // the window stay as they are.
    for (int y = win_top; y < win_bottom; y++)
        for (int x = win_left; x <= win_right; x++) con_cells[y - 1][x - 1] = con_cells[y][x - 1];
    clear_cells(win_bottom, win_left, win_right);
}

void line_feed()
{
    if (cur_y < win_height())
        cur_y++;
    else
        scroll_up();
}

void write_char(unsigned char c)
{
    switch (c) {
    case '\a':
        return;
    case '\b':
        if (cur_x > 1) cur_x--;
        return;
    case '\n':
        // The column is kept, so text that should start at the left edge needs '\r' as well.
        line_feed();
        return;
    case '\r':
        cur_x = 1;
        return;
    default:
        break;
    }
    // Window and cursor are both 1-based, hence the 2: a window with top row 5 and the cursor on
    // its row 1 gives index 4.
    con_cell &cell = con_cells[win_top + cur_y - 2][win_left + cur_x - 2];
    cell.ch = c;
    cell.attr = attr;
    // The wrap happens as soon as the last column is filled, so writing the bottom right cell
    // scrolls the window at once.
    if (++cur_x > win_width()) {
        cur_x = 1;
        line_feed();
    }
}

// Next key from the back end as a code of keycodes.h.
int next_key(int wait)
{
    if (con_backend == 1) return term_read_key(wait);
    if (!wait && !memcon_has_key()) return -1;
    return memcon_next_key();
}

} // namespace

// Gives the cursor as 0-based screen coordinates, as the curses move call of the terminal back end
// takes them.
void con_cursor(int *col, int *row)
{
    *col = win_left + cur_x - 2;
    *row = win_top + cur_y - 2;
}

// The full window and the normal attribute must be set before clrscr, which clears only the
// current window in the current attribute. Keys already held are dropped.
void con_reset()
{
    win_left = 1;
    win_top = 1;
    win_right = CONSOLE_COLS;
    win_bottom = CONSOLE_ROWS;
    attr = normal_attr;
    pending_scan = -1;
    held_key = -1;
    clrscr();
}

void gotoxy(int x, int y)
{
    if (x < 1 || y < 1 || x > win_width() || y > win_height()) return;
    cur_x = x;
    cur_y = y;
}

int wherex() { return cur_x; }
int wherey() { return cur_y; }

// Each setter keeps the other's bits: from 0x07, textbackground(1) gives 0x17 and then
// textcolor(14) gives 0x1E. Blink belongs to textcolor, so a colour without 128 turns it off.
void textcolor(int newcolor) { attr = (unsigned char)((attr & 0x70) | (newcolor & 0x8F)); }
void textbackground(int newcolor) { attr = (unsigned char)((attr & 0x8F) | ((newcolor & 7) << 4)); }
void textattr(int newattr) { attr = (unsigned char)newattr; }

void clrscr()
{
    for (int y = win_top; y <= win_bottom; y++) clear_cells(y, win_left, win_right);
    cur_x = 1;
    cur_y = 1;
}

void clreol() { clear_cells(win_top + cur_y - 1, win_left + cur_x - 1, win_right); }

int putch(int c)
{
    write_char((unsigned char)c);
    return c;
}

int cputs(const char *s)
{
    int last = 0;
    for (; *s; s++) {
        write_char((unsigned char)*s);
        last = (unsigned char)*s;
    }
    return last;
}

int cprintf(const char *format, ...)
{
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    if (n < 0) return 0;
    cputs(buf);
    // Output longer than 1023 characters is cut to the buffer, and the count returned is what was
    // really written.
    return n < (int)sizeof buf ? n : (int)sizeof buf - 1;
}

void gettextinfo(text_info *r)
{
    r->winleft = (unsigned char)win_left;
    r->wintop = (unsigned char)win_top;
    r->winright = (unsigned char)win_right;
    r->winbottom = (unsigned char)win_bottom;
    r->attribute = attr;
    r->normattr = normal_attr;
    r->currmode = 3;
    r->screenheight = CONSOLE_ROWS;
    r->screenwidth = CONSOLE_COLS;
    r->curx = (unsigned char)cur_x;
    r->cury = (unsigned char)cur_y;
}

// A valid window moves the cursor to its top left but leaves the cells and the attribute alone.
void window(int left, int top, int right, int bottom)
{
    if (left < 1 || top < 1 || right > CONSOLE_COLS || bottom > CONSOLE_ROWS || left > right ||
        top > bottom)
        return;
    win_left = left;
    win_top = top;
    win_right = right;
    win_bottom = bottom;
    cur_x = 1;
    cur_y = 1;
}

int kbhit()
{
    // A key fetched here is kept in held_key for getch, so repeated calls neither lose it nor read
    // another.
    if (pending_scan >= 0 || held_key >= 0) return 1;
    held_key = next_key(0);
    return held_key >= 0;
}

int getch()
{
    // The second half of an extended key goes out before anything else. Alt+Q arrives as
    // K_EXTENDED + 16, so one call returns 0 and the next returns 16.
    if (pending_scan >= 0) {
        int scan = pending_scan;
        pending_scan = -1;
        return scan;
    }
    int k = held_key;
    held_key = -1;
    if (k < 0) k = next_key(1);
    if (k >= K_EXTENDED) {
        pending_scan = k - K_EXTENDED;
        return 0;
    }
    return k;
}

int console_open(const char *prog)
{
    // On failure the back end in use and the screen cells are left unchanged.
    if (term_open(prog) != 0) return 1;
    con_backend = 1;
    con_reset();
    return 0;
}

void console_close()
{
    if (con_backend == 1) term_close();
    con_backend = 0;
}

void console_reraise()
{
    int sig = term_signal();
    // Nothing is raised while the terminal is open, so console_close has to come first. The
    // default action is then restored so that the raised signal takes its normal effect.
    if (sig == 0 || con_backend == 1) return;
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
