// Plain windows and windows with a cell grid and a line printer.
#include "ui/window.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ui/mousefnc.h"

// Checkerboard of the title bar: rows alternate 0xAA and 0x55.
static const char title_pattern[8] = {(char)0xAA, 0x55, (char)0xAA, 0x55,
                                      (char)0xAA, 0x55, (char)0xAA, 0x55};

void set_full_window(void) { setviewport(0, 0, MaxX, MaxY, 1); }

simplewindow::simplewindow()
    : made(0), windid(0), tx(0), ty(0), bx(0), by(0), midx(0), midy(0), Xorg(0), Yorg(0),
      rightmargin(0), leftmargin(0), topmargin(0), botmargin(0), asp(0.0f), backcolor(0),
      forecolor(0), bordcolor(0), bordstyle(0), vspace(0), titleht(0), cursx(0), cursy(0)
{
    title[0] = '\0';
}

int simplewindow::make(const char *header, int fc, int bc, int topx, int topy, int botx, int boty)
{
    // The title goes first because titleht depends on whether it is empty, and midy and everything
    // show() draws depend on titleht.
    settitle(header);
    titleht = title[0] ? textheight("H") + 4 : 0;
    tx = topx;
    ty = topy;
    bx = botx;
    by = boty;
    midx = (bx - tx) / 2;
    // With ty 0, by 215 and a title height of 12, midy is (215 - 0 - 12) / 2 = 101.
    midy = (by - ty - titleht) / 2;
    Xorg = midx;
    Yorg = midy;
    rightmargin = leftmargin = topmargin = botmargin = 2;
    bordcolor = 8;
    backcolor = bc;
    forecolor = fc;
    vspace = 2;
    bordstyle = 0;
    made = 1;
    asp = 1.0f;
    show();
    return 1;
}

void simplewindow::settitle(const char *newt)
{
    // A null pointer becomes an empty title, which also means no title bar in make. The "%s" keeps
    // percent signs in the title literal.
    std::snprintf(title, sizeof title, "%s", newt ? newt : "");
}

void simplewindow::activate()
{
    // Drawing coordinates are relative to the client corner from here on: with tx 100 and
    // leftmargin 2, client x 0 is screen x 102.
    setviewport(tx + leftmargin, ty + titleht + topmargin, bx - rightmargin, by - botmargin, 1);
}

void simplewindow::show()
{
    m_hide_cursor();
    DrawFrame(tx, ty, bx, by, bordstyle);
    if (title[0]) {
        setviewport(tx + 1, ty + 1, bx - 1, ty + titleht, 1);
        setfillstyle(SOLID_FILL, LIGHTGRAY);
        bar(0, 0, bx - tx - 2, titleht - 1);
        setfillstyle(SOLID_FILL, DARKGRAY);
        // One pixel narrower than the light bar beneath it, so a light column stays visible at the
        // right end.
        bar(0, 0, bx - tx - 3, titleht - 1);
        changetextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        settextjustify(CENTER_TEXT, TOP_TEXT);
        setcolor(LIGHTGRAY);
        setfillpattern(title_pattern, LIGHTGRAY);
        bar(3, 3, bx - tx - 7, titleht - 3);
        // The gap for the text reaches 4 pixels past it on both sides: with bx - tx 200 and a text
        // width of 80, m is 98 and the gap runs from 54 to 142. CENTER_TEXT makes outtextxy centre
        // on m.
        int m = (bx - tx) / 2 - 2;
        int half = textwidth(title) / 2;
        setfillstyle(SOLID_FILL, DARKGRAY);
        bar(m - half - 4, 0, m + half + 4, titleht);
        outtextxy(m, 2, title);
    }
    // The methods are not virtual, so this is simplewindow's version even for an xwindow, and no
    // grid is drawn here.
    clrscr();
    setcolor(WHITE);
    m_show_cursor();
}

void simplewindow::clrscr()
{
    m_hide_cursor();
    activate();
    setfillstyle(SOLID_FILL, backcolor);
    // The viewport already starts at the client corner, so the far corner is a width and a height:
    // tx 100, bx 300 and margins of 2 give 298 - 102 = 196.
    bar(0, 0, bx - rightmargin - (tx + leftmargin), by - botmargin - (ty + titleht + topmargin));
    cursx = leftmargin;
    cursy = topmargin;
    m_show_cursor();
}

int simplewindow::inwind(int x, int y) { return tx < x && x < bx && ty + titleht < y && y < by; }

void simplewindow::close()
{
    m_hide_cursor();
    // The rectangle below is in screen coordinates and one pixel larger than the frame, which the
    // client viewport would clip. The fields, made included, keep their values.
    set_full_window();
    setfillstyle(SOLID_FILL, DARKGRAY);
    bar(tx - 1, ty - 1, bx + 1, by + 1);
    m_show_cursor();
}

twindow::twindow() : xcells(0), scroll_option(0) {}

void twindow::setcells(int n) { xcells = n; }

void twindow::cellpos(int n, int m, int w, int h, int *px, int *py, int *pw, int *ph)
{
    int row_height = textheight("H") + 11;
    // Keeps the division below from dividing by zero before setcells has been called.
    int cells = xcells >= 1 ? xcells : 1;
    // Integer division leaves spare pixels at the right: a client width of 196 in 3 cells gives
    // columns of 65. A block two cells wide is then 2 * 65 - 5 = 125 pixels, the 5 being the gap
    // to its neighbour.
    int col_width = (bx - rightmargin - (tx + leftmargin)) / cells;
    *px = tx + leftmargin + m * col_width + 2;
    *py = ty + topmargin + n * row_height + 3 + titleht;
    *pw = w * col_width - 5;
    *ph = h * row_height - 5;
}

void twindow::message(const char *str)
{
    // The cursor goes home and is not advanced, so a second message replaces the first, and a
    // following print starts on this same line.
    cursy = topmargin;
    cursx = leftmargin;
    activate();
    m_hide_cursor();
    setfillstyle(SOLID_FILL, backcolor);
    bar(0, cursy, bx - tx, cursy + textheight("H") + vspace);
    setcolor(forecolor);
    outtextxy(cursx, cursy, str ? str : "");
    m_show_cursor();
}

void twindow::newline()
{
    // Nothing wraps or scrolls; cursy keeps growing until clrscr or message puts it home.
    cursy += textheight("H") + vspace;
    cursx = leftmargin;
}

int twindow::print(const char *fmt, ...)
{
    activate();
    changetextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    // show() leaves the text centred, while a printed line starts at cursx.
    settextjustify(LEFT_TEXT, TOP_TEXT);
    char buffer[100];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had: for 150 characters the buffer
    // holds 99, and 99 is returned.
    if (n > (int)sizeof buffer - 1) n = (int)sizeof buffer - 1;
    m_hide_cursor();
    setfillstyle(SOLID_FILL, backcolor);
    // Wipes the old text on this line first, since outtextxy draws over what is there.
    bar(leftmargin, cursy, bx - rightmargin, cursy + textheight(buffer));
    setcolor(forecolor);
    outtextxy(cursx, cursy, buffer);
    m_show_cursor();
    newline();
    return n;
}
