// What the toolkit asks of the program it runs in.  The program fills the
// one record ui_host at start-up; each hook gets the record's ctx first.
// Until then every hook is a quiet default: the void ones do nothing, the
// camera ones give the identity matrix and a new camera record's distance.
// The toolkit only calls the hooks; it never writes the record.
#ifndef UI_HOOKS_H
#define UI_HOOKS_H

#include "model/vector.h"

class xwindow;

struct ui_hooks {
    void *ctx;
    // One playback step; getkey runs it on each idle pass while anim_flag.
    void (*tick)(void *ctx);
    // Puts the title back on the message line; getkey runs it once per
    // mouse press, before the trackers.
    void (*clear_message)(void *ctx);
    // Follows a press at (mx, my) in the 3D view until release; getkey hands
    // it every poll of a held button, after the buttons.
    void (*track_drag)(void *ctx, int mx, int my);
    // Draws the whole scene into xw without clearing it (after a zoom step).
    void (*draw_scene)(void *ctx, xwindow *xw);
    // Draws the camera's safe frame into xw (its camera view was cleared).
    void (*safe_frame)(void *ctx, xwindow *xw);
    // The camera's view matrix at the current frame; brings camera_dist up
    // to date.
    Tarray (*camera_view)(void *ctx);
    // Eye distance of the camera view as last computed.
    float (*camera_dist)(void *ctx);
    // The mouse wheel turned steps notches (up positive) with the pointer
    // at (mx, my) outside every list window; getkey hands it over once per
    // idle pass in which the wheel turned (the lists scroll themselves).
    void (*wheel)(void *ctx, int mx, int my, int steps);
    // Work of the host beside the input (programs it runs, the window's
    // title); getkey runs it on each idle pass, after the mouse and the tick.
    void (*idle)(void *ctx);
    // Runs the host's command with this id: the action of a button that
    // has an id and no action of its own (Control::Action).
    void (*command)(void *ctx, int id);
};

// written by the host at start-up (editor/shell/host_hooks.cpp) or a test; read by getkey,
// xwindow.cpp
extern ui_hooks ui_host;

#endif
