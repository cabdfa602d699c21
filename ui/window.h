// Windows: a bevelled frame, an optional title bar and a client area with
// margins and colours of its own.  twindow adds a grid of cells for laying
// out buttons and lists, and a simple line printer.
#ifndef UI_WINDOW_H
#define UI_WINDOW_H

// Sets the viewport to the whole screen, clipping on.
void set_full_window(void);

class simplewindow {
public:
    int made;       // 1 once made
    int windid;     // identifier; the toolkit leaves it alone
    int tx, ty;     // top-left corner of the frame
    int bx, by;     // bottom-right corner of the frame
    char title[80]; // empty: no title bar
    int midx, midy; // half the width, half the height below the title
    int Xorg, Yorg; // drawing origin of the 3D view
    int rightmargin, leftmargin, topmargin, botmargin;
    float asp;        // set by make, read by nobody
    int backcolor;    // client area colour
    int forecolor;    // text colour
    int bordcolor;    // 8; not used when drawing
    int bordstyle;    // DrawFrame style: 0 raised, 1 sunken
    int vspace;       // extra pixels between text lines
    int titleht;      // title bar height, 0 without a title
    int cursx, cursy; // text cursor, client-relative

    // All fields 0 and the title empty until make.
    simplewindow();
    // Sets title, geometry, margins and colours, then shows the window.
    // Always returns 1.
    int make(const char *header, int fc, int bc, int topx, int topy, int botx, int boty);
    // Copies at most 79 characters of newt into title.
    void settitle(const char *newt);
    // Makes the client area the viewport.
    void activate();
    // Draws frame, title bar and the cleared client area; the client
    // viewport stays current and the colour is white.
    void show();
    // Fills the client area with backcolor and puts the text cursor home.
    void clrscr();
    // 1 when (mx, my) lies strictly inside the frame and below the title.
    int inwind(int mx, int my);
    // Paints the window and its outline in the desktop colour.
    void close();
};

class twindow : public simplewindow {
public:
    int xcells;        // cell columns; 0 until setcells
    int scroll_option; // 0; not used

    twindow();
    void setcells(int n);
    // Screen rectangle of the block of w x h cells whose top-left cell is
    // row n, column m.  Needs xcells >= 1.
    void cellpos(int n, int m, int w, int h, int *px, int *py, int *pw, int *ph);
    // Rewrites the first text line with str in forecolor.
    void message(const char *str);
    void newline();
    // Prints one formatted line (at most 99 characters; longer text is cut)
    // at the text cursor and moves to the next line.  Returns the number of
    // characters formatted.
    int print(const char *fmt, ...) __attribute__((format(printf, 2, 3)));
};

#endif
