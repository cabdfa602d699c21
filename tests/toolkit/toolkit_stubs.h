// Call counters of the toolkit tests' stand-ins for the editor's drawing.
#ifndef TESTS_TOOLKIT_STUBS_H
#define TESTS_TOOLKIT_STUBS_H

extern int stub_object_draw_all_calls;
extern int stub_camera_safeframe_calls;

#endif
