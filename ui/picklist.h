// Pop-up pick lists: a framed box of text lines that opens over the button
// that opened it, saves the screen below it, lets the user pick a line with
// the mouse or leave with a key, and puts the screen back.  A second mode
// turns the box into a vertical mouse slider for a number.
#ifndef UI_PICKLIST_H
#define UI_PICKLIST_H

// A pop-up box of "\r"-ended text lines opened over a button.  The
// constructor saves the screen under the box and draws it; TrackList or
// TrackSlider runs it once and puts the screen back.
class PickList {
public:
    int left, top;     // screen position of the box
    int height, width; // inner size computed from the text
    int line_cnt;      // number of text lines shown
    char *list;        // not used
    char *(*act)(int); // slider mode: text for a value, or null

    // lft, tp: top-left corner of the button that opened the list; w > 0
    // makes the box w characters wide.  The box is kept on the screen.
    PickList(int lft, int tp, const char *text, char *(*action)(int), int w);
    // Item mode: 1-based line clicked, 0 for a click off the lines, -1 when
    // a key was pressed.
    int TrackList();
    // Slider mode: a value in smin..smax, or smin - k when line k was
    // clicked; a key gives smin - 1.
    int TrackSlider(int smin, int smax, int current);

    // Highlight band of line k (1-based), drawn or removed by inversion.
    void band(int k);
    // Line under the pointer (1-based) among the first `items` lines, or 0.
    int line_at(int x, int y, int items);
    // Puts the saved screen back and frees it.
    void restore();
};

// written by PickList (its constructor and restore, picklist.cpp); read there and by tests
extern void *save_screen_ptr; // screen under the open pick list

// Counts the "\r"-ended lines of string and measures them: *w = widest + 10,
// *h = 12 * (lines - 1) + 17, *lcnt = lines.
void text_area(int *w, int *h, const char *string, int *lcnt);
// Draws each "\r"-ended line from (x, y) down, 12 pixels apart; a leading
// "*" draws the line brown with the "*" blanked.
void text_lines(int x, int y, const char *string);

#endif
