// The scroll bar of the list windows: two arrow squares and a trough.  A
// press on an arrow runs its action at once and again every 180 ms while
// the button stays down.
#ifndef UI_SCROLBAR_H
#define UI_SCROLBAR_H

// 1 when (px, py) lies in the rectangle, edges included; the corners may be
// given in either order.
int in_rect(int x1, int y1, int x2, int y2, int px, int py);

class ScrollBar {
public:
    int hilighted;              // 1 while the pressed arrow is inverted
    int bar_align;              // 1 horizontal, 2 vertical
    int hit_area;               // 2 first arrow, 1 second arrow, 0 elsewhere
    int r1tx, r1ty, r1bx, r1by; // first arrow (top or left)
    int r2tx, r2ty, r2bx, r2by; // second arrow (bottom or right)
    int r3tx, r3ty, r3bx, r3by; // trough
    void (*dwn_act)(int lines);
    void (*up_act)(int lines);
    void (*pgdwn_act)(int lines);
    void (*pgup_act)(int lines);
    void (*thumb_act)(int lines);
    int active;
    int enhanced;
    int x1, y1, x2, y2; // screen rectangle of the bar
    int alines;         // lines per arrow step
    int plines;         // lines per page (not used)

    ScrollBar();
    // Places the bar; taller than wide makes it vertical.
    void setdim(int x, int y, int width, int height);
    void Show();
    // 1 when active and (x, y) is on the bar; sets hit_area.
    int InControl(int x, int y);
    void HiliteControl();
    void UnHiliteControl();
    void Action();
    // Steps at once, then every 180 ms until the mouse buttons are up.
    void TrackBar(int mx, int my);
};

#endif
