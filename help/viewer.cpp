// The viewer's screen: drawing the text area, the cursor and the links, and
// the key table.
#include "viewer.h"
#include "document.h"
#include "history.h"
#include "keycodes.h"
#include "search.h"
#include "tagline.h"

#include <cstring>

int current = 0;
int topline = 0;
int curx = 2;
const int top = 1, bottom = 22;
const int left = 2;
static const int right = 79; // last cursor column
int on_tag = 0;
int prv_on = -1;
static int prv_current = 0; // cursor line of the last drawing
static int prv_top = -1;    // topline of the last drawing, -1 before the first

const char hint_on_link[] = "ENTER to jump to topic, TAB for next, ? for Help, c for Contents";
const char hint_off_link[] = "TAB for next topic, ? for Help, c for Contents";

namespace {

const int row_double_line = 23;
const int double_line = 205;

// Writes s at the cursor up to the last text column; control bytes show
// as blanks so that a document cannot move the cursor.
void put_text(const char *s)
{
    // Stops once the cursor has passed column 79, so a long line cannot wrap into the next row;
    // the callers' clreol then clears what remains.
    for (; *s && wherex() <= right; s++) {
        unsigned char c = (unsigned char)*s;
        putch(c < 32 ? ' ' : c);
    }
}

int screen_row(int line) { return top + line - topline; }

void show_plain_line(int line)
{
    get_line(wline, line);
    gotoxy(left, screen_row(line));
    textcolor(BLACK);
    textbackground(LIGHTGRAY);
    put_text(wline);
    clreol();
}

// Draws a line of the text area: the cursor line and tagged lines through
// show_tagged_line, so on_tag always belongs to the cursor line.
void draw_line(int line)
{
    if (line == current) {
        show_tagged_line(line);
        return;
    }
    get_line(wline, line);
    if (std::strchr(wline, '&'))
        show_tagged_line(line);
    else
        show_plain_line(line);
}

void clear_row(int row)
{
    gotoxy(1, row);
    textcolor(BLACK);
    textbackground(LIGHTGRAY);
    clreol();
}

// Column of the link of document line `line`, 0 when its first '&' does not
// start a link.
int link_column(int line)
{
    get_line(wline, line);
    char *amp = std::strchr(wline, '&');
    if (!amp || amp[1] == ':') return 0;
    // Text index 0 is shown at column 2, so in "See &Keys:KEYS&" the '&' at index 4 gives column
    // 6, where the label's first letter is drawn.
    return (int)(amp - wline) + left;
}

} // namespace

int max(int a, int b) { return a > b ? a : b; }
int min(int a, int b) { return a < b ? a : b; }

char *clipped(char *s)
{
    size_t n = std::strlen(s);
    while (n > 0 && s[n - 1] == ' ') s[--n] = 0;
    return s;
}

void message(const char *text)
{
    textcolor(DARKGRAY);
    textbackground(LIGHTGRAY);
    gotoxy(2, 24);
    put_text(text);
    clreol();
    textcolor(BLACK);
}

int getkey()
{
    int c = getch();
    // An extended key arrives as 0 followed by its scan code, so a second read completes it.
    if (c == 0) c = K_EXTENDED + getch();
    return c;
}

void restorescreen(text_info *saved)
{
    // The window goes first because gotoxy counts within the current one.
    window(saved->winleft, saved->wintop, saved->winright, saved->winbottom);
    textattr(saved->attribute);
    gotoxy(saved->curx, saved->cury);
}

void show_tagged_line(int line)
{
    split_tagged_line(line);
    gotoxy(left, screen_row(line));
    textcolor(BLACK);
    textbackground(LIGHTGRAY);
    put_text(tline);
    int label_bg = LIGHTGRAY;
    if (line == current) {
        int before = (int)std::strlen(tline);
        int label = (int)std::strlen(ttext);
        // The label covers columns before + left to before + left + label - 1: after "See ", the
        // label "Keys" is hit from column 6 to 9. An empty label, as in an anchor or a line
        // without a tag, is never hit.
        on_tag = before + left - 1 < curx && curx < before + label + left;
        if (on_tag) label_bg = CYAN;
    }
    textbackground(label_bg);
    textcolor(BLUE);
    put_text(ttext);
    textcolor(BLACK);
    textbackground(LIGHTGRAY);
    put_text(tline2);
    clreol();
    // The hint is written only when the state changes; setting prv_on to -1 forces it at the next
    // drawing. Writing it moves the screen cursor to row 24, which refresh_viewer puts right at
    // its end.
    if (on_tag != prv_on) {
        message(on_tag ? hint_on_link : hint_off_link);
        prv_on = on_tag;
    }
}

void refresh_viewer()
{
    // The distance from first to last row, 21, so the view holds height + 1 = 22 lines.
    int height = bottom - top;
    if (current < topline) topline = current;
    if (current > topline + height) {
        topline = current - 2;
        if (topline > lines - height - 1) topline = lines - height - 1;
        if (topline < 0) topline = 0;
    }
    // With the view unmoved, only the line the cursor left and the one it is on can look
    // different, so just these are drawn. The old line is redrawn to take the highlight off its
    // label.
    if (topline == prv_top) {
        if (prv_current != current && prv_current >= topline && prv_current <= topline + height &&
            prv_current < lines)
            show_tagged_line(prv_current);
        show_tagged_line(current);
    } else {
        prv_top = topline;
        for (int line = topline; line <= topline + height; line++) {
            if (line < lines)
                draw_line(line);
            else
                clear_row(screen_row(line));
        }
    }
    prv_current = current;
    // Drawing leaves the screen cursor at the end of some row, so it is placed last.
    gotoxy(curx, screen_row(current));
}

void search_for_tag()
{
    size_t n = std::strlen(tdef);
    for (int line = 0; line < lines; line++) {
        get_line(wline, line);
        char *amp = std::strchr(wline, '&');
        // tdef ends in '&', which makes this a match of the whole topic: "HELP&" finds "&:HELP&"
        // but not "&:HELPER&". Case counts, and the first matching line wins.
        if (amp && amp[1] == ':' && std::strncmp(amp + 2, tdef, n) == 0) {
            current = line;
            curx = (int)(amp - wline) + left;
            // push_pos records current and curx, so it has to come after both are set.
            push_pos();
            refresh_viewer();
            return;
        }
    }
}

void search_for_next(int dir)
{
    int col = link_column(current);
    if (col && col > curx) {
        curx = col;
        refresh_viewer();
        return;
    }
    int line = current;
    for (int visited = 0; visited < lines; visited++) {
        line = ((line + dir) % lines + lines) % lines;
        col = link_column(line);
        if (col) {
            current = line;
            curx = col;
            break;
        }
    }
    refresh_viewer();
}

void viewer(int key)
{
    int height = bottom - top;
    switch (key) {
    case K_TAB:
        search_for_next(1);
        break;
    case K_SHIFT_TAB:
    case 'P':
    case 'p':
        search_for_next(-1);
        break;
    case K_ENTER:
        if (on_tag) {
            // The line is split again because drawing other tagged lines overwrites tdef, which
            // may hold another line's topic by now.
            split_tagged_line(current);
            search_for_tag();
        }
        break;
    case '?':
    case K_F1:
        std::strcpy(tdef, "HELP&");
        search_for_tag();
        break;
    case 'C':
    case 'c':
        std::strcpy(tdef, "CONTENTS&");
        search_for_tag();
        break;
    case 'B':
    case 'b':
        pop_pos();
        break;
    case 'F':
    case 'f':
        fwd_pos();
        break;
    case '/':
    case 'S':
    case 's':
        string_search();
        break;
    case '.':
    case 'N':
    case 'n':
        search_for_string(sstr);
        break;
    case K_DOWN:
    case 'D':
    case 'd':
        if (current < lines - 1) {
            current++;
            if (current > topline + height) topline = max(current - height, 0);
        }
        break;
    case K_UP:
    case 'U':
    case 'u':
        if (current > 0) {
            current--;
            if (current < topline) topline = current;
        }
        break;
    case K_PGDN:
        current = min(current + height + 1, lines - 1);
        topline = max(current - height, 0);
        break;
    case K_PGUP:
        current = max(current - height - 1, 0);
        topline = max(current - height, 0);
        break;
    case K_HOME:
    case 'H':
    case 'h':
        current = 0;
        topline = 0;
        break;
    case K_END:
    case 'L':
    case 'l':
        current = lines - 1;
        topline = max(current - height, 0);
        break;
    case K_LEFT:
        curx = max(curx - 1, left);
        break;
    case K_RIGHT:
        curx = min(curx + 1, right);
        break;
    default:
        // Keys without a meaning return here and skip the redraw. Left and Right need it although
        // the line stays the same, since drawing the current line is what updates on_tag.
        return;
    }
    refresh_viewer();
}

void viewer_begin(text_info *saved)
{
    // Taken before the colours change, so that restorescreen gets the caller's own attribute back.
    gettextinfo(saved);
    textcolor(BLACK);
    textbackground(LIGHTGRAY);
    clrscr();
    sstr[0] = 0;
    gotoxy(1, row_double_line);
    for (int i = 0; i < 80; i++) putch(double_line);
    current = 0;
    prv_current = 0;
    topline = 0;
    curx = left;
    // The screen has just been cleared, so the first refresh must draw every row; -1 matches no
    // topline and forces that. It has to be set before search_for_next, which does the drawing.
    prv_top = -1;
    on_tag = 0;
    prv_on = -1;
    sx = left;
    search_for_next(1);
    // The history is emptied and then given the starting place as entry 0, so Back can return to
    // it. push_pos comes after search_for_next because it records the cursor that call has placed.
    pos_ptr = -1;
    hi_pos_ptr = -1;
    push_pos();
}

void cfg_screen()
{
    for (;;) {
        int key = getkey();
        if (key == K_ESC || key == 'q' || key == 'Q') return;
        viewer(key);
    }
}

void run_viewer()
{
    text_info saved;
    viewer_begin(&saved);
    cfg_screen();
    restorescreen(&saved);
    // Clearing after the restore uses the caller's window and colours, not the viewer's grey.
    clrscr();
}
