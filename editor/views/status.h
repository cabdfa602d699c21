// The message line and the free-memory read-out at the bottom of the screen.
#ifndef EDITOR_STATUS_H
#define EDITOR_STATUS_H

const char *const VELTO_TITLE = "VELTO Animator 1.4";

// Shows text on the message line; a text starting with "!" is shown in red
// without the "!".
void message(const char *text);
// Shows "<file name> - VELTO Animator 1.4", with a "*" in front while the
// project has unsaved changes; a file name too long for the line is cut at
// the left behind "..." so that its end stays visible.  While a render
// runs beside the editor the render's progress takes the title's place
// (views.title_stand_in).
void clr_message();
// Shows text on the message line over a bar filled for permille
// thousandths of its width (the render's progress).
void show_progress_line(const char *text, int permille);
// Shows "free <bytes>" in the memory read-out, or the Stop button there
// while a render runs beside the editor.
void show_status();
// The text clr_message shows, composed into out (size bytes, at least 1).
void compose_title_line(char *out, int size);
// The window's title: the project's name as the message line shows it,
// with the same "*" in front while there are unsaved changes, then
// " - velto".  Composed into out (size bytes, at least 1).
void compose_window_title(char *out, int size);
// Gives the window that title when it changed since the last time.
void show_window_title();

#endif
