// The drawing surface over the frame buffer of platform/screen.h.
#include "platform/graphics.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/font8x8.h"
#include "platform/screen.h"

unsigned char frame_buffer[SCREEN_H][SCREEN_W];
// The drawing calls raise this to 1 and none of them puts it back to 0. Some raise it even when
// everything was clipped away, so 1 means a possible change, not a certain one.
int frame_dirty;

// The classic 16 colours.
const unsigned char palette_rgb[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Hardware palette registers of the default EGA/VGA palette.
static const signed char default_palette[16] = {0,  1,  2,  3,  4,  5,  20, 7,
                                                56, 57, 58, 59, 60, 61, 62, 63};

// The built-in fill patterns, indexed by fill style (EMPTY_FILL and
// SOLID_FILL included for uniform lookup).
static const unsigned char fill_patterns[USER_FILL][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, // horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // thin slashes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81}, // thick slashes
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81}, // thick backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // thin backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}, // interleaved
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, // close dots
};

// The 16-bit patterns of the predefined line styles.
static const unsigned line_patterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// Every setting of the drawing surface.
struct graphics_state {
    int error;
    int open;
    // Inclusive screen coordinates. setviewport admits only rectangles inside the screen, and
    // plot, bar and getpixel rely on that: they test against the viewport alone before indexing
    // frame_buffer.
    viewporttype view;
    int color;
    int fill_style;
    int fill_color;
    // The eight rows bar paints with, copied in when the style is set, so bar needs no case for
    // each style.
    unsigned char fill_pattern[8];
    // The last pattern given to setfillpattern, kept apart so that setfillstyle with USER_FILL can
    // bring it back after a built-in style was used.
    unsigned char user_pattern[8];
    int line_style;
    unsigned line_pattern;
    int thickness;
    int write_mode;
    int text_dir;
    int text_size;
    // Codes 0 to 2. Centre is 1 on both axes, but 0 means left or bottom and 2 means right or top.
    int just_h, just_v;
};

static graphics_state gs;

// Puts every setting to its start value (as after initgraph).
static void reset_settings(void)
{
    gs.view.left = 0;
    gs.view.top = 0;
    gs.view.right = SCREEN_W - 1;
    gs.view.bottom = SCREEN_H - 1;
    gs.view.clip = 1;
    gs.color = MAXCOLORS;
    gs.fill_style = SOLID_FILL;
    gs.fill_color = MAXCOLORS;
    std::memcpy(gs.fill_pattern, fill_patterns[SOLID_FILL], 8);
    // With all bits set, USER_FILL chosen before any setfillpattern call fills solid.
    std::memset(gs.user_pattern, 0xFF, 8);
    gs.line_style = SOLID_LINE;
    gs.line_pattern = 0xFFFF;
    gs.thickness = NORM_WIDTH;
    gs.write_mode = COPY_PUT;
    gs.text_dir = HORIZ_DIR;
    gs.text_size = 1;
    gs.just_h = LEFT_TEXT;
    gs.just_v = TOP_TEXT;
}

// Settings are usable before initgraph too (tests draw without a screen).
static int settings_ready;

// Comes first in the calls that depend on the settings: a zeroed gs would mean a one-pixel
// viewport and text of size 0. The flag limits this to one reset, as another would discard what
// the caller has set since.
static void ready(void)
{
    if (!settings_ready) {
        reset_settings();
        settings_ready = 1;
    }
}

// One pixel in viewport coordinates with the given write mode, clipped.
static inline void plot(int64_t x, int64_t y, int color, int mode)
{
    // 64 bits, so that adding the viewport origin to any int coordinate cannot overflow. With the
    // viewport's left edge at 100, x = -1 becomes column 99 and is dropped.
    int64_t sx = x + gs.view.left, sy = y + gs.view.top;
    if (sx < gs.view.left || sx > gs.view.right || sy < gs.view.top || sy > gs.view.bottom) return;
    unsigned char &p = frame_buffer[sy][sx];
    // XOR with the same colour twice gives the old pixel back: 7 ^ 15 = 8, then 8 ^ 15 = 7.
    if (mode == XOR_PUT)
        p ^= (unsigned char)color;
    else
        p = (unsigned char)color;
}

// The body is empty because only the function's address matters: registerbgidriver compares
// against it.
void EGAVGA_driver(void) {}

int registerbgidriver(void (*driver)(void))
{
    if (driver != EGAVGA_driver) {
        gs.error = grInvalidDriver;
        return grInvalidDriver;
    }
    return VGA;
}

void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver)
{
    (void)pathtodriver;
    // Null pointers stand for DETECT and VGAHI. With DETECT the mode is not looked at, so any
    // value in *graphmode passes; with VGA it must be VGAHI.
    int driver = graphdriver ? *graphdriver : DETECT;
    int mode = graphmode ? *graphmode : VGAHI;
    int err = grOk;
    // The arguments are checked before screen_open is reached, so a refused request opens nothing.
    // A screen that is already open is not opened again; only its settings and picture start
    // afresh.
    if (driver != DETECT && driver != VGA)
        err = grInvalidDriver;
    else if (driver == VGA && mode != VGAHI)
        err = grInvalidMode;
    else if (!screen_is_open() && screen_open() != 0)
        err = grNotDetected;
    if (err != grOk) {
        // The code goes both to graphresult and into *graphdriver, so a caller that reuses the
        // variable must set it again before another try: -2 is not an accepted driver.
        gs.error = err;
        if (graphdriver) *graphdriver = err;
        return;
    }
    reset_settings();
    settings_ready = 1;
    std::memset(frame_buffer, 0, sizeof frame_buffer);
    frame_dirty = 1;
    gs.open = 1;
    gs.error = grOk;
    if (graphdriver) *graphdriver = VGA;
    if (graphmode) *graphmode = VGAHI;
}

void closegraph(void)
{
    screen_close();
    gs.open = 0;
}

int graphresult(void)
{
    // Apart from a successful initgraph, nothing else clears the error. One check after a batch of
    // calls therefore still finds a failure, though of several failures only the last is kept.
    int e = gs.error;
    gs.error = grOk;
    return e;
}

const char *grapherrormsg(int errorcode)
{
    switch (errorcode) {
    case grOk:
        return "No error";
    case grNoInitGraph:
        return "(BGI) graphics not installed";
    case grNotDetected: {
        // The screen's own reason says what to do about it.
        static char msg[300];
        // The reason is fetched when the message is asked for, not when initgraph failed. The text
        // lives in a static buffer: the next grNotDetected message overwrites it, and snprintf
        // cuts it at 299 characters.
        const char *why = screen_error();
        std::snprintf(msg, sizeof msg, "Graphics hardware not detected%s%s", *why ? ": " : "", why);
        return msg;
    }
    case grFileNotFound:
        return "Device driver file not found";
    case grInvalidDriver:
        return "Invalid device driver file";
    case grNoLoadMem:
        return "Not enough memory to load driver";
    case grNoScanMem:
        return "Out of memory in scan fill";
    case grNoFloodMem:
        return "Out of memory in flood fill";
    case grFontNotFound:
        return "Font file not found";
    case grNoFontMem:
        return "Not enough memory to load font";
    case grInvalidMode:
        return "Invalid graphics mode for selected driver";
    case grError:
        return "Graphics error";
    case grIOerror:
        return "Graphics I/O error";
    case grInvalidFont:
        return "Invalid font file";
    case grInvalidFontNum:
        return "Invalid font number";
    case grInvalidVersion:
        return "Invalid version number";
    default:
        return "Unknown graphics error";
    }
}

int getmaxx(void) { return SCREEN_W - 1; }

int getmaxy(void) { return SCREEN_H - 1; }

int getmaxcolor(void) { return MAXCOLORS; }

void getaspectratio(int *xasp, int *yasp)
{
    // 640x480 on a 4:3 display has square pixels.
    if (xasp) *xasp = 10000;
    if (yasp) *yasp = 10000;
}

void getpalette(palettetype *palette)
{
    if (!palette) return;
    palette->size = MAXCOLORS + 1;
    for (int i = 0; i <= MAXCOLORS; i++) palette->colors[i] = default_palette[i];
}

void cleardevice(void)
{
    std::memset(frame_buffer, 0, sizeof frame_buffer);
    frame_dirty = 1;
}

void setviewport(int left, int top, int right, int bottom, int clip)
{
    ready();
    // right and bottom are inclusive, so 640 is already one column too far. A rejected call leaves
    // the old viewport whole, since nothing is stored before the test. The coordinates are
    // absolute, not relative to the viewport in force.
    if (left < 0 || top < 0 || right >= SCREEN_W || bottom >= SCREEN_H || left > right ||
        top > bottom) {
        gs.error = grError;
        return;
    }
    gs.view.left = left;
    gs.view.top = top;
    gs.view.right = right;
    gs.view.bottom = bottom;
    gs.view.clip = clip;
}

void getviewsettings(viewporttype *viewport)
{
    ready();
    if (viewport) *viewport = gs.view;
}

void setcolor(int color)
{
    ready();
    // Keeps the low four bits, so 17 becomes 1 and -1 becomes 15; no colour is rejected.
    gs.color = color & MAXCOLORS;
}

int getcolor(void)
{
    ready();
    return gs.color;
}

void setfillstyle(int pattern, int color)
{
    ready();
    if (pattern < EMPTY_FILL || pattern > USER_FILL) {
        gs.error = grError;
        return;
    }
    gs.fill_style = pattern;
    gs.fill_color = color & MAXCOLORS;
    // fill_patterns has no row for USER_FILL, which is one past its end, so that style must take
    // its rows from gs.user_pattern.
    std::memcpy(gs.fill_pattern, pattern == USER_FILL ? gs.user_pattern : fill_patterns[pattern],
                8);
}

void setfillpattern(const char *upattern, int color)
{
    ready();
    if (!upattern) {
        gs.error = grError;
        return;
    }
    // Stored twice: this copy outlives later setfillstyle calls, the next is the one bar reads.
    // Exactly eight bytes are read and a zero byte is an empty row, not an end mark.
    std::memcpy(gs.user_pattern, upattern, 8);
    std::memcpy(gs.fill_pattern, upattern, 8);
    gs.fill_style = USER_FILL;
    gs.fill_color = color & MAXCOLORS;
}

void setlinestyle(int linestyle, unsigned upattern, int thickness)
{
    ready();
    if (linestyle < SOLID_LINE || linestyle > USERBIT_LINE ||
        (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
        gs.error = grError;
        return;
    }
    gs.line_style = linestyle;
    // upattern counts only for USERBIT_LINE, cut to 16 bits. The table covers just styles 0 to 3,
    // which the range test above guarantees for the other branch.
    gs.line_pattern = linestyle == USERBIT_LINE ? (upattern & 0xFFFF) : line_patterns[linestyle];
    gs.thickness = thickness;
}

void getlinesettings(linesettingstype *lineinfo)
{
    ready();
    if (!lineinfo) return;
    lineinfo->linestyle = gs.line_style;
    lineinfo->upattern = gs.line_pattern;
    lineinfo->thickness = gs.thickness;
}

void setwritemode(int mode)
{
    ready();
    // Other modes are ignored without setting an error, and the previous mode stays.
    if (mode == COPY_PUT || mode == XOR_PUT) gs.write_mode = mode;
}

// Draws the pixels of one line whose major axis runs from a0 to a1 (a0 <=
// a1) and whose minor coordinate goes from b0 by db (either sign) over the
// line; 'steep' swaps the roles so x is the minor axis.  Only steps whose
// major coordinate lies inside [lo, hi] are visited, so lines with far-away
// end points cost only their visible part.  Pixel i of the line is lit when
// bit 15 - (i % 16) of the line pattern is set.
static void draw_span(int64_t a0, int64_t a1, int64_t b0, int64_t db, int steep, int64_t lo,
                      int64_t hi, int64_t offset, int color, int mode)
{
    int64_t n = a1 - a0;
    int64_t adb = db < 0 ? -db : db;
    int64_t sign = db < 0 ? -1 : 1;
    // Step numbers count from the line's true start, not from the visible edge. With a0 = -10 and
    // lo = 0 the loop begins at step 10, so the slope and the pattern phase are the same as for
    // the unclipped line.
    int64_t first = lo - a0, last = hi - a0;
    if (first < 0) first = 0;
    if (last > n) last = n;
    unsigned pattern = gs.line_pattern;
    if (first > last) return;
    // The minor offset of step i is (2 i adb + n) / (2 n): kept as quotient
    // and remainder and stepped by 2 adb (at most one carry, as adb <= n).
    int64_t den = 2 * (n == 0 ? 1 : n);
    // Adding n rounds to the nearest minor step, halves going away from b0. For n = 4 and adb = 2,
    // den is 8 and the numerators 4, 8, 12, 16, 20 give offsets 0, 1, 1, 2, 2. A single point has
    // n = 0; den is then 2, which avoids dividing by zero and gives offset 0.
    int64_t num = 2 * first * adb + n;
    int64_t q = num / den, r = num % den;
    for (int64_t i = first; i <= last; i++) {
        // Step 0 tests bit 15, step 15 bit 0, and step 16 starts over. With 0xCCCC two pixels are
        // lit, then two skipped. Skipped pixels are left as they are, not painted black.
        if (pattern & (0x8000u >> (i & 15))) {
            int64_t a = a0 + i;
            int64_t b = b0 + sign * q + offset;
            if (steep)
                plot(b, a, color, mode);
            else
                plot(a, b, color, mode);
        }
        // Must run for unlit pixels too, or the line would lose its slope across the gaps of a
        // pattern.
        r += 2 * adb;
        if (r >= den) {
            r -= den;
            q++;
        }
    }
}

// One line in viewport coordinates, drawn with the current style.  The end
// points are ordered along the major axis first, so line(a, b) and line(b,
// a) light the same pixels.
static void draw_line(int x1, int y1, int x2, int y2, int mode)
{
    // The difference of two ints can need 33 bits, hence the widening before the subtraction.
    int64_t dx = (int64_t)x2 - x1, dy = (int64_t)y2 - y1;
    int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    // An exact diagonal counts as flat. Either way the minor distance never exceeds the major one,
    // which draw_span needs for its single carry per step.
    int steep = ady > adx;
    int64_t a0, a1, b0, db;
    if (!steep) {
        // Without this ordering, halves would round differently by direction: from (0,0) to (4,2)
        // the pixel at x = 1 has y = 1, but walked from (4,2) it would have y = 0. It also means
        // that the line pattern starts at the left end, or at the top end of a steep line,
        // whichever point the caller named first.
        if (x1 <= x2) {
            a0 = x1;
            a1 = x2;
            b0 = y1;
            db = dy;
        } else {
            a0 = x2;
            a1 = x1;
            b0 = y2;
            db = -dy;
        }
    } else {
        if (y1 <= y2) {
            a0 = y1;
            a1 = y2;
            b0 = x1;
            db = dx;
        } else {
            a0 = y2;
            a1 = y1;
            b0 = x2;
            db = -dx;
        }
    }
    // The visible range of the major coordinate (viewport-relative).
    int64_t lo = 0;
    // Only the major axis is limited here; plot drops pixels that leave the viewport along the
    // minor axis.
    int64_t hi = steep ? gs.view.bottom - gs.view.top : gs.view.right - gs.view.left;
    draw_span(a0, a1, b0, db, steep, lo, hi, 0, gs.color, mode);
    // The two extra spans are shifted by one along the minor axis: above and below a flat line,
    // left and right of a steep one. They share the steps of the middle span, so pattern gaps run
    // through the full thickness.
    if (gs.thickness == THICK_WIDTH) {
        draw_span(a0, a1, b0, db, steep, lo, hi, -1, gs.color, mode);
        draw_span(a0, a1, b0, db, steep, lo, hi, 1, gs.color, mode);
    }
    frame_dirty = 1;
}

void line(int x1, int y1, int x2, int y2)
{
    ready();
    draw_line(x1, y1, x2, y2, gs.write_mode);
}

void rectangle(int left, int top, int right, int bottom)
{
    ready();
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    int mode = gs.write_mode;
    // The horizontal edges own the corners and the sides run strictly between them, so at
    // thickness 1 XOR does not cancel a corner. From (0,0) to (3,2) that is 4 + 4 pixels for the
    // edges and 1 + 1 for the sides.
    draw_line(left, top, right, top, mode);
    if (bottom != top) draw_line(left, bottom, right, bottom, mode);
    // With a height of two rows there is nothing between the edges; draw_line would reorder the
    // reversed end points and touch the corners again.
    if (bottom - top >= 2) {
        draw_line(left, top + 1, left, bottom - 1, mode);
        if (right != left) draw_line(right, top + 1, right, bottom - 1, mode);
    }
}

void bar(int left, int top, int right, int bottom)
{
    ready();
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // Clip to the viewport in screen coordinates.
    int64_t l = (int64_t)left + gs.view.left, r = (int64_t)right + gs.view.left;
    int64_t t = (int64_t)top + gs.view.top, b = (int64_t)bottom + gs.view.top;
    // Clipping first lets the loops index frame_buffer directly, without plot. With the viewport's
    // left edge at 100, a bar from -5 to 10 covers columns 100 to 110.
    if (l < gs.view.left) l = gs.view.left;
    if (t < gs.view.top) t = gs.view.top;
    if (r > gs.view.right) r = gs.view.right;
    if (b > gs.view.bottom) b = gs.view.bottom;
    if (l > r || t > b) return;
    unsigned char fg = (unsigned char)gs.fill_color;
    for (int64_t y = t; y <= b; y++) {
        // Pattern row and bit come from screen coordinates, so neighbouring bars join without a
        // seam. Clear bits write 0 rather than leaving the old pixel, and the write mode plays no
        // part.
        unsigned char row = gs.fill_pattern[y & 7];
        unsigned char *p = &frame_buffer[y][0];
        // Shortcut for a full row: the general loop would give the same pixels one at a time.
        if (row == 0xFF) {
            std::memset(p + l, fg, (size_t)(r - l + 1));
        } else {
            for (int64_t x = l; x <= r; x++) p[x] = (row & (0x80 >> (x & 7))) ? fg : 0;
        }
    }
    frame_dirty = 1;
}

void putpixel(int x, int y, int color)
{
    ready();
    // Ignores the write mode set by setwritemode: the pixel is replaced, not XORed.
    plot(x, y, color & MAXCOLORS, COPY_PUT);
    frame_dirty = 1;
}

unsigned getpixel(int x, int y)
{
    ready();
    int64_t sx = (int64_t)x + gs.view.left, sy = (int64_t)y + gs.view.top;
    if (sx < gs.view.left || sx > gs.view.right || sy < gs.view.top || sy > gs.view.bottom)
        return 0;
    return frame_buffer[sy][sx];
}

void settextstyle(int font, int direction, int charsize)
{
    ready();
    if (font != DEFAULT_FONT) {
        gs.error = grFontNotFound;
        return;
    }
    if (direction != HORIZ_DIR && direction != VERT_DIR) {
        gs.error = grError;
        return;
    }
    // An out-of-range size is brought to the nearest limit without an error, unlike a bad font or
    // direction, which leaves both direction and size unchanged.
    if (charsize < 1) charsize = 1;
    if (charsize > 10) charsize = 10;
    gs.text_dir = direction;
    gs.text_size = charsize;
}

void settextjustify(int horiz, int vert)
{
    ready();
    if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
        gs.error = grError;
        return;
    }
    gs.just_h = horiz;
    gs.just_v = vert;
}

int textwidth(const char *textstring)
{
    ready();
    // Measured along the text, whichever way it runs: VERT_DIR does not exchange width and height.
    // Three characters at size 2 give 3 * 8 * 2 = 48.
    return textstring ? (int)std::strlen(textstring) * FONT_W * gs.text_size : 0;
}

int textheight(const char *textstring)
{
    ready();
    (void)textstring;
    return FONT_H * gs.text_size;
}

// Offset of the text's start from the reference point for a justification
// code along an axis of the given length: 0 start, 1 centre, 2 end.
static int justify_offset(int code, int length)
{
    if (code == 1) return -length / 2;
    if (code == 2) return -length;
    return 0;
}

void outtextxy(int x, int y, const char *textstring)
{
    ready();
    if (!textstring) return;
    int64_t s = gs.text_size;
    int64_t len = (int64_t)std::strlen(textstring) * FONT_W * s;
    int64_t height = FONT_H * s;
    int color = gs.color;
    // Vertical justification codes: 0 bottom, 1 centre, 2 top.
    if (gs.text_dir == HORIZ_DIR) {
        // Two characters at size 2 are 32 pixels long, so centred text starts at x - 16 and
        // right-justified text at x - 32, its last column being x - 1.
        int64_t x0 = x + justify_offset(gs.just_h, (int)len);
        int64_t y0 = y + (gs.just_v == TOP_TEXT      ? 0
                          : gs.just_v == CENTER_TEXT ? -height / 2
                                                     : -height);
        // Only set glyph bits are plotted, each as a block of s by s pixels, so the background
        // shows through between the strokes.
        for (const char *c = textstring; *c; c++, x0 += FONT_W * s) {
            const unsigned char *g = font8x8_glyph((unsigned char)*c);
            for (int row = 0; row < FONT_H; row++)
                for (int col = 0; col < FONT_W; col++)
                    if (g[row] & (0x80 >> col))
                        for (int64_t dy = 0; dy < s; dy++)
                            for (int64_t dx = 0; dx < s; dx++)
                                plot(x0 + col * s + dx, y0 + row * s + dy, color, COPY_PUT);
        }
    } else {
        // Turned a quarter left: the text runs upwards from its bottom end
        // ybot, the tops of the glyphs to the left.
        int64_t x0 = x + justify_offset(gs.just_h, (int)height);
        // ybot is the row of the first glyph's first column. For two characters at size 1,
        // TOP_TEXT gives y + 15: the second glyph starts at y + 7 and ends at y, so the text's
        // upper end meets the reference point.
        int64_t ybot = y + (gs.just_v == TOP_TEXT      ? len - 1
                            : gs.just_v == CENTER_TEXT ? len / 2
                                                       : 0);
        // Glyph rows advance to the right and glyph columns upwards, hence the minus sign for each
        // following character.
        for (const char *c = textstring; *c; c++, ybot -= FONT_W * s) {
            const unsigned char *g = font8x8_glyph((unsigned char)*c);
            for (int row = 0; row < FONT_H; row++)
                for (int col = 0; col < FONT_W; col++)
                    if (g[row] & (0x80 >> col))
                        for (int64_t dy = 0; dy < s; dy++)
                            for (int64_t dx = 0; dx < s; dx++)
                                plot(x0 + row * s + dy, ybot - col * s - dx, color, COPY_PUT);
        }
    }
    frame_dirty = 1;
}

unsigned imagesize(int left, int top, int right, int bottom)
{
    int64_t w = (int64_t)right - left, h = (int64_t)bottom - top;
    w = (w < 0 ? -w : w) + 1;
    h = (h < 0 ? -h : h) + 1;
    // The header holds each side in 16 bits, so larger areas yield 0. The biggest accepted one,
    // 65535 by 65535 plus 4, still fits a 32-bit unsigned. Corners 0,0 and 9,4 give 4 + 10 * 5 =
    // 54.
    if (w > 0xFFFF || h > 0xFFFF) return 0;
    return (unsigned)(4 + w * h);
}

void getimage(int left, int top, int right, int bottom, void *bitmap)
{
    ready();
    if (!bitmap) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    int64_t w = (int64_t)right - left + 1, h = (int64_t)bottom - top + 1;
    // Nothing is written for an oversized area, not even the header. Otherwise the caller's buffer
    // must hold the number of bytes imagesize gives for the same corners.
    if (w > 0xFFFF || h > 0xFFFF) return;
    unsigned char *out = (unsigned char *)bitmap;
    out[0] = (unsigned char)(w & 0xFF);
    out[1] = (unsigned char)(w >> 8);
    out[2] = (unsigned char)(h & 0xFF);
    out[3] = (unsigned char)(h >> 8);
    out += 4;
    for (int64_t y = 0; y < h; y++) {
        // Positions are relative to the viewport but limited only by the screen, so pixels beyond
        // the viewport are saved too. Those off the screen still take up a byte, which keeps the
        // rows at full width.
        int64_t sy = (int64_t)top + gs.view.top + y;
        for (int64_t x = 0; x < w; x++) {
            int64_t sx = (int64_t)left + gs.view.left + x;
            *out++ =
                (sx >= 0 && sx < SCREEN_W && sy >= 0 && sy < SCREEN_H) ? frame_buffer[sy][sx] : 0;
        }
    }
}

void putimage(int left, int top, const void *bitmap, int op)
{
    ready();
    if (!bitmap) return;
    const unsigned char *in = (const unsigned char *)bitmap;
    // The size comes from the buffer itself, so it must hold what getimage wrote; a zero width or
    // height draws nothing.
    int w = in[0] | (in[1] << 8);
    int h = in[2] | (in[3] << 8);
    in += 4;
    for (int y = 0; y < h; y++) {
        int64_t sy = (int64_t)top + gs.view.top + y;
        for (int x = 0; x < w; x++) {
            // Read before the clip test so that the source stays in step: an image placed at left
            // = -3 uses up three bytes of each row before its first visible pixel.
            unsigned char v = *in++;
            int64_t sx = (int64_t)left + gs.view.left + x;
            if (sx < gs.view.left || sx > gs.view.right || sy < gs.view.top || sy > gs.view.bottom)
                continue;
            unsigned char &p = frame_buffer[sy][sx];
            switch (op) {
            case XOR_PUT:
                p ^= v;
                break;
            case OR_PUT:
                p |= v;
                break;
            case AND_PUT:
                p &= v;
                break;
            case NOT_PUT:
                // Inverting sets the high bits as well; the mask brings the result back to 0-15,
                // so 5 becomes 10.
                p = (unsigned char)(~v & MAXCOLORS);
                break;
            // COPY_PUT lands here, as does any op not listed above.
            default:
                p = v;
                break;
            }
        }
    }
    frame_dirty = 1;
}
