// Key queue and screen read-back of the in-memory console.
#include "console_memory.h"
#include "console.h"
#include "console_screen.h"
#include "keycodes.h"

namespace {

// Feeds the console scripted keys from a ring buffer and reads back the cells that its text calls
// write. memcon_open selects this back end and resets both queue and screen, so call it before
// queueing keys.
const int queue_size = 4096;
int queue[queue_size];
int q_head = 0, q_count = 0;

} // namespace

void memcon_open()
{
    con_backend = 0;
    q_head = 0;
    q_count = 0;
    con_reset();
}

void memcon_key(int code)
{
    if (q_count == queue_size) return;
    // The modulo wraps the write slot: with q_head 4095 and q_count 2 the key goes to slot 1.
    queue[(q_head + q_count) % queue_size] = code;
    q_count++;
}

void memcon_keys(const char *text)
{
    // The cast keeps bytes above 127 from becoming negative codes where char is signed.
    for (; *text; text++) memcon_key((unsigned char)*text);
}

int memcon_queued() { return q_count; }

int memcon_has_key() { return q_count > 0; }

int memcon_next_key()
{
    if (q_count == 0) return K_ESC;
    int k = queue[q_head];
    q_head = (q_head + 1) % queue_size;
    q_count--;
    return k;
}

int memcon_char(int x, int y)
{
    if (x < 1 || y < 1 || x > CONSOLE_COLS || y > CONSOLE_ROWS) return 0;
    return con_cells[y - 1][x - 1].ch;
}

int memcon_attr(int x, int y)
{
    if (x < 1 || y < 1 || x > CONSOLE_COLS || y > CONSOLE_ROWS) return 0;
    return con_cells[y - 1][x - 1].attr;
}

void memcon_row(int y, char *out)
{
    for (int x = 1; x <= CONSOLE_COLS; x++) out[x - 1] = (char)memcon_char(x, y);
    out[CONSOLE_COLS] = 0;
}

int memcon_cursor_x()
{
    int c, r;
    con_cursor(&c, &r);
    return c + 1;
}

int memcon_cursor_y()
{
    int c, r;
    con_cursor(&c, &r);
    return r + 1;
}
