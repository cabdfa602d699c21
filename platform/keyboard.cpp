// The keyboard buffer of DOS key codes.
#include "platform/keyboard.h"

#include <cctype>

#include "platform/keycodes.h"
#include "platform/screen.h"
#include "platform/timer.h"

// Room for as many codes as the PC's own buffer holds keys, twice over.
static const int BUFFER_SIZE = 64;
static unsigned char buffer[BUFFER_SIZE];
static int head, count;
static int input_ended;

void keyboard_push(int code)
{
    if (count >= BUFFER_SIZE) return;
    buffer[(head + count) % BUFFER_SIZE] = (unsigned char)code;
    count++;
}

void keyboard_push_extended(int scan)
{
    // Both codes or neither, so a full buffer never leaves a lone 0.
    if (count > BUFFER_SIZE - 2) return;
    keyboard_push(0);
    keyboard_push(scan);
}

void keyboard_clear(void)
{
    head = 0;
    count = 0;
}

int keyboard_pending(void) { return count; }

void keyboard_set_ended(int ended) { input_ended = ended; }

int keyboard_alt_scan(int c)
{
    // Scan codes of the letter keys, in alphabetical order.
    static const unsigned char scan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (!std::isalpha(c)) return 0;
    return scan[std::tolower(c) - 'a'];
}

int kbhit(void)
{
    // Input is taken in only while the buffer is empty (as one key at a
    // time reaches a replay), but due ticks run on every call.
    if (count == 0)
        screen_poll(1);
    else
        timer_deliver();
    return count > 0 || input_ended;
}

int getch(void)
{
    while (count == 0) {
        if (input_ended || !screen_is_open() || quit_requested()) return K_ESC;
        screen_poll(10);
    }
    timer_deliver();
    int c = buffer[head];
    head = (head + 1) % BUFFER_SIZE;
    count--;
    return c;
}
