// Stand-ins for the tracking routines of later layers that getkey calls,
// for test programs that link the toolkit without them.  Each counts its
// calls and runs the test's hook, when one is set.
#ifndef TESTS_GFX_STUBS_H
#define TESTS_GFX_STUBS_H

extern int stub_track_controls_calls;
extern void (*stub_track_controls_hook)(int x, int y);
extern int stub_track_drag_calls;
extern int stub_track_swind_calls;
extern int stub_tickframe_calls;
extern void (*stub_tickframe_hook)(void);
extern int stub_clr_message_calls;

#endif
