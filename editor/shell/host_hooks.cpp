// The editor's side of the toolkit's hooks.  The context is the camera
// record that the 3D view's camera hooks work on; the other hooks reach the
// editor's own state and ignore it.
#include "editor/shell/host_hooks.h"

#include "editor/command_ids.h"
#include "editor/commands/command_state.h"
#include "editor/shell/command_table.h"
#include "editor/views/grobj.h"
#include "editor/commands/playback.h"
#include "editor/shell/render_job.h"
#include "editor/views/status.h"
#include "editor/shell/tool_jobs.h"
#include "editor/commands/viewdrag.h"
#include "editor/document/frame.h"
#include "editor/views/views.h"
#include "editor/document/document.h"
#include "model/globals.h"
#include "motion/transform.h"
#include "ui/hooks.h"

static void host_tick(void *) { TickFrame(); }
static void host_clear_message(void *) { clr_message(); }
static void host_track_drag(void *, int mx, int my) { track_drag(mx, my); }
static void host_draw_scene(void *, xwindow *xw) { object_draw_all(xw); }
static void host_safe_frame(void *ctx, xwindow *) { camera_safeframe((Camera *)ctx); }
static Tarray host_camera_view(void *ctx) { return get_view(editor_motion(), (Camera *)ctx); }
static float host_camera_dist(void *ctx) { return ((Camera *)ctx)->dist; }
// Each notch of the wheel is a command at the pointer.
static void host_wheel(void *, int mx, int my, int steps)
{
    cmds.pointer_x = mx;
    cmds.pointer_y = my;
    for (; steps > 0; steps--) run_command(CMD_WHEEL_IN);
    for (; steps < 0; steps++) run_command(CMD_WHEEL_OUT);
}
static void host_command(void *, int id) { run_command(id); }

// The render's progress takes the title's place on the message line while
// a render runs beside the editor.
static int render_stand_in()
{
    if (!render_running()) return 0;
    show_render_progress();
    return 1;
}
static void host_idle(void *)
{
    render_idle();
    tools_idle();
    show_window_title();
}

void install_ui_hooks()
{
    ui_host.ctx = &camera;
    ui_host.tick = host_tick;
    ui_host.clear_message = host_clear_message;
    ui_host.track_drag = host_track_drag;
    ui_host.draw_scene = host_draw_scene;
    ui_host.safe_frame = host_safe_frame;
    ui_host.camera_view = host_camera_view;
    ui_host.camera_dist = host_camera_dist;
    ui_host.wheel = host_wheel;
    ui_host.idle = host_idle;
    ui_host.command = host_command;
    views.title_stand_in = render_stand_in;
    doc.changed_hook = clr_message;
}
