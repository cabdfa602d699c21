// Terminal back end of the console through ncurses (wide-character build):
// shows the 80 x 25 cell screen at the terminal's top left with the 16
// colours and the code page 437 glyphs, and turns terminal keys into DOS key
// codes.  Signals that end the program only set a flag (a terminal that
// hung up sets it too); key reads then return Esc so the program leaves
// through its normal path, which restores the terminal.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include "colours.h"
#include "console_screen.h"
#include "console_cp437.h"
#include "keycodes.h"

#include <ncursesw/curses.h>

#include <clocale>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// How long the bytes of one escape sequence may lie apart.
const int sequence_wait_ms = 25;

volatile sig_atomic_t caught = 0;
// The signals that end the program, Ctrl+C and Ctrl+\ among them.
const int signal_count = 4;
const int caught_signals[signal_count] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
struct sigaction old_actions[signal_count];

SCREEN *term_screen = nullptr;
int utf8 = 0;
int too_small = 0;
int colour_mode = 0; // 0 monochrome, 1 eight colours and bold, 2 sixteen colours
con_cell shown[CON_ROWS][CON_COLS];
int shown_valid = 0;

const short ansi_of_dos[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                              COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void on_signal(int sig) { caught = sig; }

void catch_signals()
{
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    for (int i = 0; i < signal_count; i++) sigaction(caught_signals[i], &sa, &old_actions[i]);
}

void release_signals()
{
    for (int i = 0; i < signal_count; i++) sigaction(caught_signals[i], &old_actions[i], nullptr);
}

void set_up_colours()
{
    colour_mode = 0;
    if (!has_colors() || start_color() == ERR) return;
    if (COLORS >= 16 && COLOR_PAIRS > 128) {
        colour_mode = 2;
        for (int bg = 0; bg < 8; bg++)
            for (int fg = 0; fg < 16; fg++)
                init_pair((short)(1 + bg * 16 + fg), (short)(ansi_of_dos[fg & 7] + (fg & 8)),
                          ansi_of_dos[bg]);
    } else if (COLOR_PAIRS >= 64) {
        // Eight colours usually come with 64 pairs, pair 0 among them (the
        // linux console, xterm, screen): pair 0 is made black on black, so
        // that every pair is bg * 8 + fg.
        colour_mode = 1;
        assume_default_colors(ansi_of_dos[0], ansi_of_dos[0]);
        for (int bg = 0; bg < 8; bg++)
            for (int fg = 0; fg < 8; fg++)
                if (bg * 8 + fg != 0)
                    init_pair((short)(bg * 8 + fg), ansi_of_dos[fg], ansi_of_dos[bg]);
    }
}

// Curses attributes and colour pair of a cell attribute.
void cell_style(unsigned char a, attr_t *attrs, short *pair)
{
    int fg = a & 15, bg = (a >> 4) & 7;
    *attrs = A_NORMAL;
    *pair = 0;
    if (colour_mode == 2) {
        *pair = (short)(1 + bg * 16 + fg);
    } else if (colour_mode == 1) {
        *pair = (short)(bg * 8 + (fg & 7));
        if (fg & 8) *attrs |= A_BOLD;
    } else {
        // Without colours: light grey paper in reverse video, black and the
        // highlight colours (a link under the cursor) in normal video; text
        // in a colour (a link) underlined, bright text bold.
        if (bg == LIGHTGRAY) *attrs |= A_REVERSE;
        int hue = fg & 7;
        if (hue != BLACK && hue != LIGHTGRAY) *attrs |= A_UNDERLINE;
        if (fg & 8) *attrs |= A_BOLD;
    }
}

// Line-drawing replacement for terminals without UTF-8.
chtype acs_of(unsigned char c)
{
    switch (c) {
    case 196:
    case 205:
        return ACS_HLINE;
    case 179:
    case 186:
        return ACS_VLINE;
    case 218:
    case 201:
        return ACS_ULCORNER;
    case 191:
    case 187:
        return ACS_URCORNER;
    case 192:
    case 200:
        return ACS_LLCORNER;
    case 217:
    case 188:
        return ACS_LRCORNER;
    case 197:
    case 206:
        return ACS_PLUS;
    case 176:
    case 177:
    case 178:
        return ACS_CKBOARD;
    case 219:
        return ACS_BLOCK;
    default:
        return '?';
    }
}

void draw_cell(int y, int x, con_cell c)
{
    attr_t attrs;
    short pair;
    cell_style(c.attr, &attrs, &pair);
    if (utf8) {
        wchar_t wc[2] = {(wchar_t)cp437_unicode(c.ch), 0};
        cchar_t cc;
        setcchar(&cc, wc, attrs, pair, nullptr);
        mvadd_wch(y, x, &cc);
        return;
    }
    chtype ch;
    if (c.ch >= 32 && c.ch < 127)
        ch = c.ch;
    else if (c.ch < 128)
        ch = ' ';
    else
        ch = acs_of(c.ch);
    mvaddch(y, x, ch | attrs | COLOR_PAIR(pair));
}

void show_too_small()
{
    erase();
    mvaddstr(0, 0, "Terminal too small: 80x25 needed");
    refresh();
}

void on_resize()
{
    too_small = LINES < CON_ROWS || COLS < CON_COLS;
    shown_valid = 0;
    if (too_small) {
        show_too_small();
        return;
    }
    clear();
    term_present();
}

// 1 when the terminal has hung up (its other side closed): reads then fail
// at once, so a key loop would spin.  A process that keeps the terminal
// open without being its session's (a viewer in a session of its own) gets
// no SIGHUP, only this.
int terminal_gone()
{
    struct pollfd p;
    p.fd = STDIN_FILENO;
    p.events = POLLIN;
    p.revents = 0;
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

int alt_scan(wint_t c)
{
    static const char row1[] = "qwertyuiop"; // scan codes 16-25
    static const char row2[] = "asdfghjkl";  // 30-38
    static const char row3[] = "zxcvbnm";    // 44-50
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    for (int i = 0; row1[i]; i++)
        if ((wint_t)row1[i] == c) return 16 + i;
    for (int i = 0; row2[i]; i++)
        if ((wint_t)row2[i] == c) return 30 + i;
    for (int i = 0; row3[i]; i++)
        if ((wint_t)row3[i] == c) return 44 + i;
    if (c >= '1' && c <= '9') return 120 + (int)(c - '1');
    if (c == '0') return 129;
    if (c == '-') return 130;
    if (c == '=') return 131;
    return 0;
}

// Reads the rest of an escape sequence that curses did not know (a key
// with Ctrl or Shift the terminal type does not name, as "Esc [ 1 ; 5 C"),
// so that its bytes are not taken for typed keys.  `intro` is the '[' or
// 'O' read after Esc.  Returns 0 when nothing followed it (Alt+[ or Alt+O
// pressed on its own), 1 when a sequence was passed over.
int skip_sequence(wint_t intro)
{
    timeout(sequence_wait_ms);
    wint_t c;
    if (get_wch(&c) != OK) return 0;
    if (intro == 'O') return 1; // SS3: a single final byte
    // CSI: parameter and intermediate bytes (0x20-0x3F), then a final byte.
    for (int n = 0; n < 32 && c >= 0x20 && c <= 0x3F; n++)
        if (get_wch(&c) != OK) break;
    return 1;
}

// DOS code of a curses function key, 0 when it has none.
int function_key(wint_t k)
{
    if (k >= (wint_t)KEY_F(1) && k <= (wint_t)KEY_F(10)) return key_f(1 + (int)(k - KEY_F(1)));
    switch (k) {
    case KEY_F(11):
        return K_F11;
    case KEY_F(12):
        return K_F12;
    case KEY_HOME:
    case KEY_A1:
        return K_HOME;
    case KEY_UP:
        return K_UP;
    case KEY_PPAGE:
    case KEY_A3:
        return K_PGUP;
    case KEY_LEFT:
        return K_LEFT;
    case KEY_RIGHT:
        return K_RIGHT;
    case KEY_END:
    case KEY_C1:
        return K_END;
    case KEY_DOWN:
        return K_DOWN;
    case KEY_NPAGE:
    case KEY_C3:
        return K_PGDN;
    case KEY_IC:
        return K_INS;
    case KEY_DC:
        return K_DEL;
    case KEY_BTAB:
        return K_SHIFT_TAB;
    case KEY_ENTER:
        return K_ENTER;
    case KEY_BACKSPACE:
        return K_BACKSPACE;
    default:
        return 0;
    }
}

// DOS code of a typed character, -1 when code page 437 has no such glyph.
int char_key(wint_t c)
{
    if (c == 127) return K_BACKSPACE;
    if (c < 128) return (int)c;
    for (int b = 128; b < 256; b++)
        if (cp437_unicode((unsigned char)b) == c) return b;
    return -1;
}

// 1 when the terminal type of the screen just made can place the cursor.
int has_cursor_address()
{
    char *cup = tigetstr("cup");
    return cup != nullptr && cup != (char *)-1;
}

// Ends curses and frees the screen.
void drop_screen()
{
    endwin();
    delscreen(term_screen);
    term_screen = nullptr;
}

} // namespace

int term_open(const char *prog)
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "%s: standard input and output must be a terminal\n", prog);
        return 1;
    }
    struct winsize ws;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0 &&
        (ws.ws_col < CON_COLS || ws.ws_row < CON_ROWS)) {
        std::fprintf(stderr, "%s: the terminal has %dx%d characters; at least 80x25 are needed\n",
                     prog, ws.ws_col, ws.ws_row);
        return 1;
    }
    std::setlocale(LC_ALL, "");
    utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    caught = 0;
    catch_signals();
    // The size is the terminal's own, also after a resize: curses would take
    // LINES and COLUMNS of the environment (left from another terminal, or
    // from this one before a resize) over it.
    unsetenv("LINES");
    unsetenv("COLUMNS");
    term_screen = newterm(nullptr, stdout, stdin);
    // A terminal type that cannot place the cursor (dumb) would show nothing.
    if (term_screen && !has_cursor_address()) drop_screen();
    if (!term_screen) {
        release_signals();
        const char *term = std::getenv("TERM");
        std::fprintf(stderr, "%s: cannot use the terminal type \"%s\"\n", prog, term ? term : "");
        return 1;
    }
    if (LINES < CON_ROWS || COLS < CON_COLS) {
        int lines = LINES, cols = COLS;
        drop_screen();
        release_signals();
        std::fprintf(stderr, "%s: the terminal has %dx%d characters; at least 80x25 are needed\n",
                     prog, cols, lines);
        return 1;
    }
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(sequence_wait_ms);
    curs_set(1);
    set_up_colours();
    too_small = 0;
    shown_valid = 0;
    clear();
    return 0;
}

void term_close()
{
    if (!term_screen) return;
    // The program's last screen (the viewer clears it) is what a terminal
    // without an alternate screen keeps showing afterwards.
    if (too_small) {
        erase();
        refresh();
    } else {
        term_present();
    }
    drop_screen();
    release_signals();
}

void term_present()
{
    if (!term_screen || too_small) return;
    for (int y = 0; y < CON_ROWS; y++)
        for (int x = 0; x < CON_COLS; x++) {
            con_cell c = con_cells[y][x];
            if (shown_valid && shown[y][x].ch == c.ch && shown[y][x].attr == c.attr) continue;
            draw_cell(y, x, c);
            shown[y][x] = c;
        }
    shown_valid = 1;
    int col, row;
    con_cursor(&col, &row);
    move(row, col);
    refresh();
}

int term_read_key(int wait)
{
    if (!term_screen) return K_ESC;
    term_present();
    for (;;) {
        if (caught) return K_ESC;
        timeout(wait ? 100 : 0);
        wint_t c;
        int r = get_wch(&c);
        if (r == ERR) {
            if (terminal_gone()) {
                caught = SIGHUP;
                return K_ESC;
            }
            if (!wait) return -1;
            continue;
        }
        if (r == KEY_CODE_YES) {
            if (c == KEY_RESIZE) {
                on_resize();
                continue;
            }
            int k = function_key(c);
            if (k) return k;
            continue;
        }
        if (c == K_ESC) {
            // Esc alone, Alt held with another key, or a key the terminal
            // type does not name.
            timeout(0);
            wint_t next;
            int r2 = get_wch(&next);
            if (r2 == ERR) return K_ESC;
            if (r2 == OK && (next == '[' || next == 'O') && skip_sequence(next)) continue;
            if (r2 == OK) {
                int scan = alt_scan(next);
                if (scan) return K_EXTENDED + scan;
            }
            continue;
        }
        int k = char_key(c);
        if (k >= 0) return k;
    }
}

int term_signal() { return caught; }
