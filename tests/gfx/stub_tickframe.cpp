// Test stand-in for the playback step.
#include "tests/gfx/stubs.h"
#include "ui/tracking.h"

int stub_tickframe_calls;
void (*stub_tickframe_hook)(void);

void TickFrame(void)
{
    stub_tickframe_calls++;
    if (stub_tickframe_hook)
        stub_tickframe_hook();
}
