// The mouse driver's register interface over the screen back end's pointer.
#ifndef PLATFORM_MOUSE_H
#define PLATFORM_MOUSE_H

// Loads *m1..*m4 into AX, BX, CX, DX, runs the driver service in AX and
// writes the four result registers back.  Services:
//   0 reset: AX = -1, BX = 3 (buttons) when a mouse is there, else AX = 0;
//     pointer hidden, centred, limits the whole screen, counters cleared.
//     VELTO_NO_MOUSE=1 makes reset report no mouse.
//   1 show pointer, 2 hide pointer (the driver keeps a hide depth: the
//     pointer shows when every hide was matched by a show).
//   3 BX = button mask (bit 0 left, 1 right, 2 middle), CX = x, DX = y.
//     Every press shows down for at least 40 ms from the first query that
//     reports it and to at least 3 queries, however short it was (see
//     mouse_event_button).
//   4 moves the pointer to (CX, DX), kept inside the limits.
//   6 for button BX (0 left, 1 right, 2 middle): AX = button mask, BX =
//     releases since the last call, CX, DX = position of the last release.
//   7 horizontal limits CX..DX, 8 vertical limits CX..DX (swapped when
//     reversed; clamped to the screen).
// Other services leave the registers as they are.
void cmouses(int *m1, int *m2, int *m3, int *m4);

// Called by the back ends when input arrives (frame-buffer coordinates).
void mouse_event_move(int x, int y);
// button: 0 left, 1 right, 2 middle.  A press counts as down from here on.
// A release takes effect only once button queries (service 3 or 6) have
// reported the press 3 times and 40 ms have passed since the first of
// them (or a second, whatever the count): a click whose press and
// release arrive together (xdotool click, a touchpad tap) is then seen as
// a whole press by the poll that finds it and by the tracking loop that
// follows it, as a click by hand is.  Until a release has taken effect the
// back ends hold back all later input (mouse_input_held), so nothing that
// came after the click is seen during it; likewise after a press until a
// query has reported it.  A press that no query reports within a second
// stops holding input back; released by then, it is reported once by the
// next query.
void mouse_event_button(int button, int down);
// 1 while a press waits for a query to report it or a release waits for
// its press to have lasted long enough: the back ends then take in no
// further input.  Carries out the releases that are due.
int mouse_input_held(void);
// The wheel turned by steps notches: positive away from the user (up),
// negative towards the user (down).
void mouse_event_wheel(int steps);
// Notches the wheel turned since the last call (up positive); the count
// starts again at 0.
int mouse_take_wheel(void);
// Lets go of every button at once (the input has ended for good).
void mouse_release_all(void);
// Current state as the driver sees it.
void mouse_state(int *x, int *y, int *buttons);
// 1 when the pointer is to be drawn (shown by the program).
int mouse_pointer_shown(void);
// How often a driver service (0-15) was called since the last reset.
int mouse_service_calls(int service);
// Resets the driver state (used when the screen is opened).
void mouse_init(void);

#endif
