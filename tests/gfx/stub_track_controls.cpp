// Test stand-in for the button tracker and its registry.
#include "tests/gfx/stubs.h"
#include "ui/tracking.h"

Control *ctls[50];
int stub_track_controls_calls;
void (*stub_track_controls_hook)(int x, int y);

void track_controls(int mxdown, int mydown, Control **tctls)
{
    (void)tctls;
    stub_track_controls_calls++;
    if (stub_track_controls_hook)
        stub_track_controls_hook(mxdown, mydown);
}
