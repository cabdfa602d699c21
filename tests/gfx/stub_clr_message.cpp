// Test stand-in for the status line reset.
#include "tests/gfx/stubs.h"
#include "ui/tracking.h"

int stub_clr_message_calls;

void clr_message(void)
{
    stub_clr_message_calls++;
}
