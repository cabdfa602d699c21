// Push buttons and the main screen's button registry.  The pop-up pick
// lists that buttons open are in ui/picklist.h.
#ifndef UI_CONTROLS_H
#define UI_CONTROLS_H

#include "ui/picklist.h"

// A push button: a bevelled rectangle with a centred caption that runs its
// action when clicked.  Code finds a registered button by its id, which
// the program gives it (0: none); the caption is only shown.
class Control {
public:
    void (*action)();   // run when the button is clicked; null: the command id
    int id;             // the program's id of the button, 0 none
    unsigned hilighted; // 1 while drawn pressed during a press
    unsigned tick_mark; // 0 none, 1 pick-list marker, 2 slider bar
    int group_id;       // 0 ungrouped, else a bit mask of groups
    char title[21];     // caption, at most 20 characters
    unsigned active;    // 1 enabled, 0 disabled
    unsigned enhanced;  // 1 switched on: drawn sunken
    int x1, y1, x2, y2; // screen rectangle

    // Copies at most 20 characters of ititle; the rectangle runs from
    // (right, top) to (right + width, top + height).  Does not draw.
    Control(const char *ititle, int right, int top, int width, int height, void (*act)(),
            int group);

    // Draws the button in its current state; keeps the caller's viewport.
    void Show();
    // Draws the caption centred in the given colour, without erasing.
    void ShowText(int color);
    void HiliteControl();
    void UnHiliteControl();
    // 1 when the button is enabled, (x, y) lies strictly inside it and its
    // group is 0 or shown in ctl_msk.
    int InControl(int x, int y);
    // Runs action, or without one the program's command id (the command
    // hook of ui/hooks.h).
    void Action();
    // New caption (cut to 20 characters), then Show.
    void SetName(const char *name);
    void SetTick();
    void SetTick(int value);
    void Toggle();
};

const int MAX_CONTROLS = 50;

// ctls and cid: written by controls.cpp (new_control, kill_controls); read by getkey and tests
extern Control *ctls[MAX_CONTROLS]; // main-screen buttons, null-terminated
extern int cid;                     // number of registered buttons
// written by the editor's panel (editor/views/panel.cpp) and its render beside the
// editor (editor/shell/render_job.cpp); read by controls.cpp
extern int ctl_msk; // groups currently shown and clickable

// Creates a button with the id and registers it in ctls.  Returns null (and
// creates nothing) when the registry already holds its 49 buttons.
Control *new_control(const char *str, int x1, int y1, int wid, int ht, void (*act)(), int g,
                     int id = 0);
void kill_controls();
void show_controls();
// First button of the null-terminated array whose title equals name and,
// when grp is not 0, whose group shares a bit with grp; null when none.
// For dialogs and for tests that press a button by what it shows.
Control *control_locate(const char *name, Control **array, int grp);
Control *cfind(const char *name, int grp);
// The registered button with this id; null when none or id is 0.
Control *control_by_id(int id);
// Enable, disable, switch on (drawn sunken) or off the registered button
// with this id, redrawing it when its state changes; nothing when there is
// no such button.
void control_disable(int id);
void control_enable(int id);
void control_on(int id);
void control_off(int id);
// control_enable when on is non-zero, else control_disable.
void control_enable_test(int on, int id);

// Follows a mouse press that began at (mxdown, mydown) over the buttons of
// the null-terminated array: the hit button pops in and out with the
// pointer and its action runs once, after release, if released inside.
void track_controls(int mxdown, int mydown, Control **tctls);

#endif
