// Test stand-in for the editor's scene drawing: counts its calls.
#include "tests/toolkit/toolkit_stubs.h"
#include "ui/xwindow.h"

int stub_object_draw_all_calls;

void object_draw_all(xwindow *xw)
{
    (void)xw;
    stub_object_draw_all_calls++;
}
