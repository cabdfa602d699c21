// The console's cell screen and the hooks between it and its back ends.
// Only the console and its back ends include this; it stays free of the
// console's own declarations so that the terminal back end can include the
// curses header beside it.
#ifndef PLATFORM_CONSOLE_SCREEN_H
#define PLATFORM_CONSOLE_SCREEN_H

enum { CON_COLS = 80, CON_ROWS = 25 };

struct con_cell {
    unsigned char ch;
    unsigned char attr;
};

// written by console.cpp's text calls; read by the back ends (console_curses, console_memory)
extern con_cell con_cells[CON_ROWS][CON_COLS];
// Cursor in screen coordinates (0-based), for the back ends.
void con_cursor(int *col, int *row);
// Puts the screen back to its start: blank, attribute 7, full window.
void con_reset();

// Back end in use: 0 in-memory screen, 1 terminal.
extern int con_backend; // written by console_open, console_close, memcon_open; read by console.cpp

// In-memory back end: next queued key as a DOS code (256 + scan code for
// extended keys), Esc when the queue is empty; whether one is queued.
int memcon_next_key();
int memcon_has_key();

// Terminal back end.  term_open checks and takes the terminal (0 done,
// 1 failed after a message on standard error); term_close gives it back.
// term_present shows the cell screen; term_read_key shows it and reads a
// key as a DOS code (256 + scan code for extended keys), -1 when `wait` is
// 0 and none is there.  term_signal is the signal that asked to end.
int term_open(const char *prog);
void term_close();
void term_present();
int term_read_key(int wait);
int term_signal();

#endif
