// Test stand-in for the 3D view's drag tracker.
#include "tests/gfx/stubs.h"
#include "ui/tracking.h"

int stub_track_drag_calls;

void track_drag(int mx, int my)
{
    (void)mx;
    (void)my;
    stub_track_drag_calls++;
}
