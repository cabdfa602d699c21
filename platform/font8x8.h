// The 8x8 bitmap font of the graphics text.
#ifndef PLATFORM_FONT8X8_H
#define PLATFORM_FONT8X8_H

const int FONT_W = 8;
const int FONT_H = 8;

// The 8 rows of character c, bit 7 the leftmost pixel.  Characters without
// a glyph of their own show as a small hollow box.
const unsigned char *font8x8_glyph(unsigned char c);

#endif
