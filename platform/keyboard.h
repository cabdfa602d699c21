// The keyboard of the console library: a buffer of DOS key codes filled by
// the screen back end.  Printable text arrives as its character, Enter 13,
// Ctrl+Enter 10, Tab 9, Backspace 8, Esc 27, Ctrl+letter 1-26; extended keys
// as 0 followed by the PC scan code (F1-F10 59-68, Home 71, Up 72, PgUp 73,
// Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82, Del 83, Shift+Tab 15,
// Alt+letter the letter's scan code); platform/keycodes.h names them.
#ifndef PLATFORM_KEYBOARD_H
#define PLATFORM_KEYBOARD_H

// Polls the input once; 1 when a key code is waiting.  When a replay has run
// out of input it always reports a key (getch then gives Esc), so that no
// modal loop waits forever.
int kbhit(void);
// Next code of the buffer, waiting for a key when it is empty.  Returns 27
// (Esc) when no key can come any more (end of replay, quit request).
int getch(void);

// Called by the back ends: queues one code (0-255).  A full buffer drops it.
void keyboard_push(int code);
// Queues an extended key: 0, then the scan code.
void keyboard_push_extended(int scan);
// Empties the buffer.
void keyboard_clear(void);
// Number of codes waiting, without polling.
int keyboard_pending(void);
// Scan code of a letter for Alt+letter, or 0 when c is not a letter.
int keyboard_alt_scan(int c);
// Marks that no more input will come (end of replay); 0 clears the mark.
void keyboard_set_ended(int ended);

#endif
