// The in-memory back end of the console, for tests: keys come from a queue,
// the screen is read back cell by cell.
#ifndef PLATFORM_CONSOLE_MEMORY_H
#define PLATFORM_CONSOLE_MEMORY_H

// Switches the console to the in-memory screen: blank screen in attribute 7,
// full window, empty key queue.  An empty queue reads as Esc, so a scripted
// run always ends.
void memcon_open();
// Queues one key as a DOS code: 0-255 as it is, 256 + scan code for an
// extended key (read back as 0 and the scan code).
void memcon_key(int code);
// Queues every character of `text` as a key.
void memcon_keys(const char *text);
// Keys still queued.
int memcon_queued();
// Character and attribute of the cell at column x, row y (1-based screen
// coordinates); 0 outside the screen.
int memcon_char(int x, int y);
int memcon_attr(int x, int y);
// Copies row y (80 characters) into out (81 bytes), trailing blanks kept.
void memcon_row(int y, char *out);
// Cursor position in screen coordinates, 1-based.
int memcon_cursor_x();
int memcon_cursor_y();

#endif
