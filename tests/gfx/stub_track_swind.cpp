// Test stand-in for the list windows' press tracker.
#include "tests/gfx/stubs.h"
#include "ui/tracking.h"

int stub_track_swind_calls;

void track_swind(int mx, int my)
{
    (void)mx;
    (void)my;
    stub_track_swind_calls++;
}
