// The lowest layer of the editor's toolkit: the mouse driver calls, the
// editor's input poll getkey, text style and formatted text on the graphics
// screen, and the two primitives every visible element uses: the bevelled
// frame DrawFrame and the highlight band invert_rect.
#ifndef UI_MOUSEFNC_H
#define UI_MOUSEFNC_H

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/timer.h"

// written by the editor's start-up (editor/shell/startup.cpp) once graphics is open; read by ui/,
// editor/
extern int MaxX, MaxY; // largest screen coordinates (639, 479)
// written and read by the tracking loops of ui/ (controls, dialog, lwindow, ...) and viewdrag.cpp
extern int mx, my; // mouse position of the latest tracking poll
// written and read by the polling loops of dialog.cpp, lwindow.cpp and editor/commands/viewdrag.cpp
extern int bstat; // button mask of the latest poll, where kept
// written by m_reset, m_show_cursor and m_hide_cursor (mousefnc.cpp); read there and by tests
extern int m_visible; // 1 while the pointer is shown
// The editor's run state.  Defined here because getkey reads them; the
// editor's main loop and playback set them.
// written by editor/shell/ (main_loop.cpp, quit.cpp, startup.cpp); read by getkey and the editor's
// main loop
extern int quit_flag; // non-zero ends the editor
// written by the editor's playback (editor/commands/playback.cpp); read by getkey and editor/
extern int anim_flag; // non-zero while playback runs
// written by the tick handler and the playback wait (editor/commands/playback.cpp) and getkey;
// read by them
extern long ticks; // playback tick count, counted by the tick handler

// Mouse driver reset: m_visible = 0; number of buttons when a driver is
// installed, else 0.
int m_reset(void);
// Shows the pointer unless m_visible says it is shown already.
void m_show_cursor(void);
// Hides the pointer unless m_visible says it is hidden already.
void m_hide_cursor(void);
// Button mask; the pointer position goes to *ix, *iy.
int m_status(int *ix, int *iy);
// Returns once no mouse button is held (or no further input can come).
void m_wait_release(void);
// Moves the pointer to (*ix, *iy).
void m_cursor_set(int *ix, int *iy);
// Releases of button bs (0 left, 1 right, 2 middle) since the last call;
// *ix, *iy receive the position of the last release.
int m_release(int bs, int *ix, int *iy);
// Confines the pointer to the rectangle.
void m_region(int hmin, int hmax, int vmin, int vmax);
// Notches the mouse wheel turned since the last call, up (away from the
// user) positive.  Loops that do not act on the wheel (menus, dialogs)
// call it when they end, so that turns made while they ran are dropped.
int m_wheel(void);

// The editor's input poll.  While no key is waiting and quit_flag is 0 it
// hands mouse presses to the trackers (track_controls over ctls, the
// host's track_drag, track_swind; the host's clear_message once per press),
// turns of the wheel to the list window under the pointer (track_wheel) or
// else to the host's wheel hook, runs the host's tick while playback runs
// and the host's idle hook on every pass (ui/hooks.h).  Returns 0
// when quit_flag is set or the screen asks to quit (quit_requested,
// platform/screen.h) without reading a key; else
// the key: its character code, or 256 plus the scan code of an extended key.
int getkey(void);
// 1 when getkey would return at once: a key is waiting or the screen asks
// to quit.  Loops that wait for the mouse (menus, dialogs) poll it, so that
// a quit request ends them as Esc does.
int input_waiting(void);

// The first error of the toolkit that the editor cannot go on from: the
// message exactly as the editor prints it when it ends, "" while there was
// none.  Written by changetextstyle and swindow::make (only the first error
// is kept); the editor reads it and ends through its fatal.
const int UI_ERROR_SIZE = 160;
extern char ui_error[UI_ERROR_SIZE];
// Keeps the printf-style message in ui_error unless an error is kept there
// already.
void keep_ui_error(const char *fmt, ...);

// settextstyle with a check: 0 when the style was taken; 1 on a graphics
// error, with " Graphics System Error: %s\n" and the library's message kept
// in ui_error.
int changetextstyle(int font, int direction, int charsize);

// printf-style text at (*xloc, *yloc) in the current colour, justification
// and viewport (at most 139 characters; longer text is cut); moves *yloc one
// line down (height of "H" + 2).  Returns the number of characters formatted.
int gprintf(int *xloc, int *yloc, const char *fmt, ...) __attribute__((format(printf, 3, 4)));

// Bevelled frame on (x1, y1)-(x2, y2) with a black outline one pixel
// outside; in_or_out 0 raised, else sunken.  Leaves the whole screen as
// viewport; does not fill the inside.
void DrawFrame(int x1, int y1, int x2, int y2, int in_or_out);

// XORs white over the rectangle in the current viewport; twice restores.
void invert_rect(int x1, int y1, int x2, int y2);

#endif
