// The host hooks record and its quiet defaults.
#include "ui/hooks.h"

#include "model/camera.h"

// Lets getkey and the lists call every hook in ui_host without a null test, because each function
// pointer starts at a function with the right signature.
static void no_tick(void *) {}
static void no_clear_message(void *) {}
static void no_track_drag(void *, int, int) {}
static void no_draw_scene(void *, xwindow *) {}
static void no_safe_frame(void *, xwindow *) {}
static Tarray identity_view(void *) { return Tarray(); }
static float new_camera_dist(void *) { return Camera().dist; }
static void no_wheel(void *, int, int, int) {}
static void no_idle(void *) {}
static void no_command(void *, int) {}

// The initialisers match the members of ui_hooks by position, so both orders must change together.
ui_hooks ui_host = {nullptr,       no_tick,       no_clear_message, no_track_drag,
                    no_draw_scene, no_safe_frame, identity_view,    new_camera_dist,
                    no_wheel,      no_idle,       no_command};
