#include "editor/commands/viewdrag.h"

#include "editor/document/document.h"
#include "editor/views/grobj.h"
#include "editor/views/views.h"
#include "editor/commands/pathtools.h"
#include "editor/document/undo.h"
#include "editor/commands/command_state.h"
#include "editor/document/frame.h"
#include "platform/screen.h"
#include "ui/mousefnc.h"
#include "ui/xwindow.h"

int in_view(int x, int y) { return views.pxw1->inwind(x, y); }

// The perspective settings at the press, which the orbit, zoom and
// distance tools change relative to.
struct persp_start {
    int r1, r2;
    float zoom;
    int dist;
};

// One orbit, zoom or distance step for the mouse at (x, y), the press
// having been at (sx, sy).
static void persp_step(int tool, const persp_start &org, int x, int y, int sx, int sy)
{
    if (tool == TOOL_ANGL) {
        // C++ keeps the sign of the dividend: results lie in -359..359.
        views.pxw1->p_r1 = (org.r1 + (x - sx)) % 360;
        views.pxw1->p_r2 = (org.r2 + (y - sy)) % 360;
    } else if (tool == TOOL_ZOOM) {
        float d = (float)(x - sx);
        float factor = d >= 0 ? 1 + d / 50 : 1 / (1 - d / 50);
        float z = org.zoom * factor;
        if (z < PERSP_ZOOM_MIN) z = PERSP_ZOOM_MIN;
        if (z > PERSP_ZOOM_MAX) z = PERSP_ZOOM_MAX;
        views.pxw1->p_zoom = z;
    } else if (tool == TOOL_DIST) {
        int dist = org.dist + (sx - x);
        if (dist < PERSP_DIST_MIN) dist = PERSP_DIST_MIN;
        if (dist > PERSP_DIST_MAX) dist = PERSP_DIST_MAX;
        views.pxw1->p_dist = dist;
    }
}

void track_drag(int x, int y)
{
    int startx = x, starty = y;
    if (!in_view(x, y) || views.pxw1->cur_view == VIEW_CAMERA) return;
    int tool;
    if (views.pxw1->cur_view == VIEW_PERSP)
        tool = views.pxw1->persp_tool;
    else
        tool = views.pxw1->path_on ? TOOL_POINT : TOOL_PAN;
    persp_start org = {views.pxw1->p_r1, views.pxw1->p_r2, views.pxw1->p_zoom, views.pxw1->p_dist};
    int prevx = -999, prevy = -999;
    int first = 1;
    int recorded = 0; // the undo step of this drag's path changes is taken
    while ((bstat = m_status(&mx, &my)) != 0 && !quit_forced()) {
        if (mx == prevx && my == prevy) continue;
        if (tool == TOOL_POINT && first) {
            // The press picks a point; with none under it the selected
            // path tool (or Pan) takes over from the next movement on.
            if (find_cpts(mx, my) < 0)
                tool = cmds.path_tool >= TOOL_DRAG ? cmds.path_tool : TOOL_PAN;
        } else if (tool == TOOL_PAN) {
            if (prevx != -999) {
                views.pxw1->Xorg += mx - prevx;
                views.pxw1->Yorg += my - prevy;
            }
        } else if (tool == TOOL_POINT || tool >= TOOL_DRAG) {
            if (!recorded && doc.current_path) {
                undo_record(UNDO_PATHS);
                recorded = 1;
            }
            if (tool == TOOL_POINT)
                track_cpts(mx, my);
            else if (tool == TOOL_DRAG)
                offset_path(mx - prevx, prevy - my);
            else if (tool == TOOL_SIZE)
                scale_path(mx - prevx, prevy - my);
            else
                rotate_path(mx - prevx);
        } else {
            persp_step(tool, org, mx, my, startx, starty);
        }
        first = 0;
        prevx = mx;
        prevy = my;
        if (views.pxw1->cur_view == VIEW_PERSP) views.pxw1->load_persp_ta();
        obj_redraw();
        cmds.drag_redraws++;
    }
    set_frame();
}

void wheel_in() { wheel_view(cmds.pointer_x, cmds.pointer_y, 1); }

void wheel_out() { wheel_view(cmds.pointer_x, cmds.pointer_y, -1); }

void wheel_view(int x, int y, int steps)
{
    if (steps == 0 || !in_view(x, y)) return;
    int view = views.pxw1->cur_view;
    if (view == VIEW_PERSP) {
        float z = views.pxw1->p_zoom;
        for (int i = 0; i < steps; i++) z *= 1.25f;
        for (int i = 0; i > steps; i--) z /= 1.25f;
        if (z < PERSP_ZOOM_MIN) z = PERSP_ZOOM_MIN;
        if (z > PERSP_ZOOM_MAX) z = PERSP_ZOOM_MAX;
        if (z == views.pxw1->p_zoom) return;
        views.pxw1->p_zoom = z;
        obj_redraw();
        return;
    }
    if (view == VIEW_CAMERA) return;
    // The view's client coordinates, as the path tools take them.
    int cx = x - (views.pxw1->tx + 2), cy = y - (views.pxw1->ty + 2);
    for (; steps > 0; steps--) zoom_at(1, views.pxw1, cx, cy);
    for (; steps < 0; steps++) zoom_at(-1, views.pxw1, cx, cy);
}
