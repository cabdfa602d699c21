// Time: delay, the 18.2 Hz clock and the timer-tick interrupt vector 0x1C.
// Ticks are delivered by the input and timing calls themselves: each call
// runs the installed 0x1C handler once for every tick that has fallen due,
// on the program's only thread, so a handler never races the main loop.
#ifndef PLATFORM_TIMER_H
#define PLATFORM_TIMER_H

#include <ctime>

// Ticks per second of the PC timer.
const double TIMER_HZ = 18.2;

// An interrupt handler; a handler chains to the previous one by calling it.
typedef void (*interrupt_handler)(void);

// Handler of vector n (null when none).  Vector 0x1C starts with the BIOS's
// own do-nothing handler.
interrupt_handler getvect(int n);
void setvect(int n, interrupt_handler handler);

// Waits ms milliseconds while input and ticks keep going (virtual in replay).
void delay(unsigned ms);

// The program's clock counts timer ticks (18.2 a second) since the screen
// was opened, as on DOS, not processor time: code of the editor that calls
// clock() after including this header gets dos_clock().
long dos_clock(void);
#define clock() dos_clock()

// Runs the 0x1C handler for every tick due by now.  Called by the polls.
void timer_deliver(void);
// Restarts the tick count at the clock's current value (screen opened).
void timer_reset(void);

#endif
