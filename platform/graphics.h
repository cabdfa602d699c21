// The drawing surface: a 640x480 frame buffer of palette indices 0-15 with
// the classic graphics-library calls the editor is written against.  All
// coordinates of the drawing calls are relative to the current viewport and
// everything is clipped to it.  The frame buffer is shown by the screen back
// end chosen in initgraph (a window, or the headless replay screen).
#ifndef PLATFORM_GRAPHICS_H
#define PLATFORM_GRAPHICS_H

#include "platform/colours.h"

// Drivers and modes.  Only VGA high resolution (640x480, 16 colours) exists.
enum graphics_drivers { DETECT = 0, EGA = 3, VGA = 9 };
enum graphics_modes { VGALO = 0, VGAMED = 1, VGAHI = 2 };

// Results of graphresult.
enum graphics_errors {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grNoScanMem = -6,
    grNoFloodMem = -7,
    grFontNotFound = -8,
    grNoFontMem = -9,
    grInvalidMode = -10,
    grError = -11,
    grIOerror = -12,
    grInvalidFont = -13,
    grInvalidFontNum = -14,
    grInvalidVersion = -18
};

// Line styles: setlinestyle (style, pattern, thickness).
enum line_styles {
    SOLID_LINE = 0,
    DOTTED_LINE = 1,
    CENTER_LINE = 2,
    DASHED_LINE = 3,
    USERBIT_LINE = 4
};
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };

// Write modes of line and rectangle.
enum write_modes { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };

// Fill styles of bar.
enum fill_patterns {
    EMPTY_FILL,
    SOLID_FILL,
    LINE_FILL,
    LTSLASH_FILL,
    SLASH_FILL,
    BKSLASH_FILL,
    LTBKSLASH_FILL,
    HATCH_FILL,
    XHATCH_FILL,
    INTERLEAVE_FILL,
    WIDE_DOT_FILL,
    CLOSE_DOT_FILL,
    USER_FILL
};

// Text.
enum font_names { DEFAULT_FONT = 0 };
enum text_directions { HORIZ_DIR = 0, VERT_DIR = 1 };
enum text_just { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };

const int MAXCOLORS = 15;

struct viewporttype {
    int left, top, right, bottom;
    int clip;
};

struct linesettingstype {
    int linestyle;
    unsigned upattern;
    int thickness;
};

struct palettetype {
    unsigned char size;
    signed char colors[MAXCOLORS + 1];
};

// The linked-in EGA/VGA driver, handed to registerbgidriver.
void EGAVGA_driver(void);

// Registers a linked-in driver: returns its driver number (VGA), or
// grInvalidDriver for anything but EGAVGA_driver.
int registerbgidriver(void (*driver)(void));

// Opens the screen (VGA, 640x480) and resets every drawing setting.  DETECT
// or VGA with VGAHI are accepted.  The back end is the replay screen when
// VELTO_REPLAY is set or a test queued input, else a window when a display
// is there.  On failure graphresult reports the error and *graphdriver is
// set to it (grNotDetected when there is neither display nor replay).
void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver);
// Closes the screen.  Harmless when it is not open.
void closegraph(void);
// The last error of a graphics call; reading it resets it to grOk.
int graphresult(void);
// Message text of an error code.  For grNotDetected it includes why the
// screen could not be opened (no display, unreadable replay file, ...).
const char *grapherrormsg(int errorcode);

int getmaxx(void);
int getmaxy(void);
int getmaxcolor(void);
void getaspectratio(int *xasp, int *yasp);
void getpalette(palettetype *palette);

// Clears the whole screen to black; viewport and settings stay.
void cleardevice(void);

// Sets the viewport in screen coordinates.  Coordinates off the screen or
// reversed are rejected with grError.  Clipping to the viewport is always
// on; clip is only kept for getviewsettings.
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(viewporttype *viewport);

void setcolor(int color);
int getcolor(void);
// Fill style for bar: EMPTY_FILL paints black, SOLID_FILL the colour, the
// others an 8x8 pattern (set bits in the colour, clear bits black).
void setfillstyle(int pattern, int color);
// Own 8x8 fill pattern: byte k is row k, bit 7 the leftmost pixel.
// Patterns are aligned to the screen, not to the bar.
void setfillpattern(const char *upattern, int color);
// Line style of line and rectangle: a 16-bit on/off pattern repeated along
// each line from its first pixel, bit 15 first; thickness 1 or 3.
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void getlinesettings(linesettingstype *lineinfo);
// 0 copy, 1 XOR; used by line and rectangle only.
void setwritemode(int mode);

// One Bresenham line.  The pixels depend only on the two end points, not on
// clipping, and each pixel is touched once, so XOR drawing twice restores.
void line(int x1, int y1, int x2, int y2);
// Outline of the rectangle, each pixel of it touched once.
void rectangle(int left, int top, int right, int bottom);
// Fills the rectangle (inclusive) with the fill style; no outline.
void bar(int left, int top, int right, int bottom);
void putpixel(int x, int y, int color);
// Colour at (x, y), or 0 outside the viewport.
unsigned getpixel(int x, int y);

// Text in the 8x8 font: only DEFAULT_FONT, HORIZ_DIR or VERT_DIR, sizes 1-10.
void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void outtextxy(int x, int y, const char *textstring);
int textwidth(const char *textstring);
int textheight(const char *textstring);

// Saved screen areas: imagesize gives the bytes getimage writes for the
// rectangle: a 4-byte header (width and height, 16-bit little-endian) and
// one byte per pixel.  Pixels off the screen are saved as black.
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void *bitmap);
// Puts a saved image back with its top-left corner at (left, top), clipped
// to the viewport; op is COPY_PUT, XOR_PUT, OR_PUT, AND_PUT or NOT_PUT.
void putimage(int left, int top, const void *bitmap, int op);

#endif
