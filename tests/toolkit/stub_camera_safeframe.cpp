// Test stand-in for the editor's camera safe frame: counts its calls.
#include "tests/toolkit/toolkit_stubs.h"
#include "ui/xwindow.h"

int stub_camera_safeframe_calls;

void camera_safeframe(Camera *cam)
{
    (void)cam;
    stub_camera_safeframe_calls++;
}
