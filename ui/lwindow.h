// List windows: a window's worth of text lines from a data provider with a
// selected line and a scroll bar.  Every list window is linked into one
// chain that the input poll searches on each mouse press (track_swind).
#ifndef UI_LWINDOW_H
#define UI_LWINDOW_H

#include "ui/scrolbar.h"
#include "ui/window.h"

class swindow : public twindow {
public:
    swindow *next_swind;                            // next list window of the chain
    ScrollBar *sb;                                  // owned; null when made without a bar
    void (*button2)();                              // after a press other than the left alone
    void (*button_down)(int x, int y, int buttons); // takes over presses
    void (*button_up)();                            // when a press in the window ends
    char *(*get_line)(int index, int selected);     // provider
    int nlines;                                     // lines that fit
    int sel_line;                                   // selected line
    int top_line;                                   // first line shown
    int first_line;                                 // smallest allowed top_line
    int data_cnt;                                   // provider's lines at the last refresh
    int bar_align;                                  // not used

    // Links the window at the head of the chain.
    swindow();
    virtual ~swindow();
    virtual void show();
    virtual void refresh();
    // Selects the line under the pointer, scrolling it into view.
    virtual void hit(int mx, int my);

    // Draws the window; barpos 0 none, 1 vertical bar on the right, 2
    // horizontal bar at the bottom.  Returns 1; 0 when the scroll bar
    // cannot be made ("Failed to allocate scrollbar\n" kept in ui_error).
    int make(int topx, int topy, int botx, int boty, int barpos);
    void init_data(char *(*get_func)(int, int));
    void set_sel(int new_sel);
    // simplewindow::inwind; makes the window cur_swind when inside.
    int inwind(int mx, int my);
    void hit2nd(int mx, int my);
    // Makes this window cur_swind and scrolls it by `step` lines at a time,
    // 180 ms apart, until sel_line is in view or the window stops moving;
    // then refreshes it.
    void scroll_to_sel(int step);
};

// The plain text list of the editor's object, path and attribute lists.
class lwindow : public swindow {
public:
    void show() override;
    void refresh() override;
};

// written by the swindow constructor (lwindow.cpp); read by track_swind and tests
extern swindow *first_swind; // head of the chain
// written by swindow::inwind and scroll_to_sel (lwindow.cpp); read by the scroll actions there
extern swindow *cur_swind; // list window last found under the pointer
// written by swindow::make (lwindow.cpp); read by the editor's list windows (editor/) and tests
extern int lrh; // line height of list windows

// Scroll actions of the bars; they work on cur_swind.
void swind_scroll_up(int lines);
void swind_scroll_down(int lines);
// Follows a press at (mx, my) in the list window under it, if any.
void track_swind(int mx, int my);
// Scrolls the list window under (mx, my) by steps notches of the wheel,
// each its scroll bar's step (up, or left on the timeline, for steps > 0).
// 1 when a list window is there (it took the turn), 0 when none is.
int track_wheel(int mx, int my, int steps);

#endif
