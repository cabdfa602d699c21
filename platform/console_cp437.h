// Unicode code points of the code page 437 glyphs the console screen holds.
#ifndef PLATFORM_CONSOLE_CP437_H
#define PLATFORM_CONSOLE_CP437_H

// Code point of the glyph of byte c: the control bytes 1-31 and 127 as their
// pictures, 0 as a blank, 128-255 as the accented letters, box-drawing and
// symbol characters.
unsigned cp437_unicode(unsigned char c);

#endif
