// Delay, clock and the timer-tick vector, on the screen back end's clock.
#include "platform/timer.h"

#include "platform/screen.h"

// The BIOS's own handler of the user tick vector does nothing.
static void bios_tick(void) {}

static interrupt_handler vectors[256];
static int vectors_ready;
static unsigned long ticks_done;   // ticks delivered since timer_reset
static unsigned long tick_base_ms; // clock value at timer_reset
static int delivering;

static void ready(void)
{
    if (!vectors_ready) {
        vectors[0x1C] = bios_tick;
        vectors_ready = 1;
    }
}

interrupt_handler getvect(int n)
{
    ready();
    return n >= 0 && n < 256 ? vectors[n] : nullptr;
}

void setvect(int n, interrupt_handler handler)
{
    ready();
    if (n >= 0 && n < 256) vectors[n] = handler;
}

// Ticks fallen due since timer_reset: 18.2 a second.
static unsigned long ticks_due(void)
{
    unsigned long now = screen_now_ms();
    if (now < tick_base_ms) return ticks_done;
    unsigned long ms = now - tick_base_ms;
    return (unsigned long)((unsigned long long)ms * 182 / 10000);
}

void timer_reset(void)
{
    tick_base_ms = screen_now_ms();
    ticks_done = 0;
}

void timer_deliver(void)
{
    ready();
    // A handler that polls input must not run itself again from inside.
    if (delivering) return;
    delivering = 1;
    unsigned long due = ticks_due();
    while (ticks_done < due) {
        ticks_done++;
        interrupt_handler h = vectors[0x1C];
        if (h) h();
    }
    delivering = 0;
}

void delay(unsigned ms) { screen_sleep_ms(ms); }

long dos_clock(void)
{
    timer_deliver();
    return (long)ticks_due();
}
