// The 16 colours, in the order of their indices, shared by the graphics
// palette and the text console's attributes.
#ifndef PLATFORM_COLOURS_H
#define PLATFORM_COLOURS_H

enum colours {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};

#endif
