/*
 * Edits the current path with the mouse: picks and drags one control point, or moves, scales and
 * rotates the whole path, and adds or removes points. Mouse distances become world distances by
 * dividing by the zoom, and view_axes tells which two world axes a flat view shows; the
 * perspective and camera views refuse these drags. find_cpts sets doc.current_cpts, which the
 * single-point functions then work on. Adding and removing record their own undo step, while the
 * drag functions change the points directly.
 */
#include "editor/commands/pathtools.h"

#include <cmath>

#include "editor/command_ids.h"
#include "editor/document/document.h"
#include "editor/views/grobj.h"
#include "editor/views/views.h"
#include "editor/views/panel.h"
#include "editor/document/undo.h"
#include "editor/commands/command_state.h"
#include "ui/controls.h"
#include "ui/xwindow.h"

// Fewest points a path keeps (s_path::delete_point refuses below).
static const int MIN_POINTS = 3;

float zoom_adjust(float a) { return a / views.pxw1->cur_zoom; }

// World axes (0 x, 1 y, 2 z) shown horizontally and vertically by a flat
// view.  0 for a flat view; 1 for the perspective and camera views.
static int view_axes(int view, int *h, int *w)
{
    // In the default case h and w stay unset, so callers must test the result before using them.
    switch (view) {
    case VIEW_FRONT:
        *h = 0;
        *w = 2;
        return 0;
    case VIEW_RIGHT:
        *h = 1;
        *w = 2;
        return 0;
    case VIEW_TOP:
        *h = 0;
        *w = 1;
        return 0;
    default:
        return 1;
    }
}

// Returns a reference, so assigning through it changes the point itself.
static float &axis(vector &v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }

// 1 when the button of world axis a is lit.
static const int axis_buttons[3] = {CMD_AXIS_X, CMD_AXIS_Y, CMD_AXIS_Z};

static int axis_lit(int a)
{
    // A missing button counts as unlit, so its axis stays still.
    Control *c = control_by_id(axis_buttons[a]);
    return c != nullptr && c->enhanced;
}

// Mean of the path's control points.
static vector path_centre(const s_path *pp)
{
    // Divides by np, so callers check path_usable first.
    vector m;
    for (int i = 0; i < pp->np; i++) {
        m.x += pp->v[i].x;
        m.y += pp->v[i].y;
        m.z += pp->v[i].z;
    }
    m.x /= pp->np;
    m.y /= pp->np;
    m.z /= pp->np;
    return m;
}

static int path_usable()
{
    return doc.current_path != nullptr && doc.current_path->v != nullptr &&
           doc.current_path->np > 0;
}

int find_cpts(int x, int y)
{
    // The drawn points belong to the selected path; without one there is
    // nothing to pick.
    if (!path_usable()) return -1;
    // Turns the mouse position into view coordinates, the ones views.cpts holds.
    int xp = x - (views.pxw1->tx + 2);
    int yp = y - (views.pxw1->ty + 2);
    // views.cpnp can exceed the array, so the search is limited to CPTS_SIZE entries.
    int n = views.cpnp < CPTS_SIZE ? views.cpnp : CPTS_SIZE;
    for (int i = 0; i < n; i++) {
        // A hit is less than 5 pixels away on both axes. Where points overlap, the lowest index
        // wins; a miss leaves the selection alone.
        if (xp - 5 < views.cpts[i].x && views.cpts[i].x < xp + 5 && yp - 5 < views.cpts[i].y &&
            views.cpts[i].y < yp + 5) {
            set_edit_ctrls(1);
            doc.current_cpts = i;
            return i;
        }
    }
    return -1;
}

void track_cpts(int x, int y)
{
    // The index is used on both the path's points and views.cpts, so it is checked against both
    // sizes.
    if (!path_usable() || doc.current_cpts < 0 || doc.current_cpts >= doc.current_path->np ||
        doc.current_cpts >= CPTS_SIZE)
        return;
    int h, w;
    if (view_axes(views.pxw1->cur_view, &h, &w) != 0) return;
    int xp = x - (views.pxw1->tx + 2);
    int yp = y - (views.pxw1->ty + 2);
    const point2D &cp = views.cpts[doc.current_cpts];
    vector &v = doc.current_path->v[doc.current_cpts];
    // Adds the gap between the mouse and the drawn point: 20 pixels at zoom 2 move it 10 units.
    // views.cpts must be redrawn between calls, or the same gap is added again.
    axis(v, h) += (xp - cp.x) / views.pxw1->cur_zoom;
    // The subtraction is reversed because screen y grows downward while the world axis grows
    // upward.
    axis(v, w) += (cp.y - yp) / views.pxw1->cur_zoom;
}

void offset_path(int mdx, int mdy)
{
    int h, w;
    if (!path_usable() || view_axes(views.pxw1->cur_view, &h, &w) != 0) return;
    float dx = zoom_adjust((float)mdx);
    float dy = zoom_adjust((float)mdy);
    // The lit axis buttons decide which of the two shown axes may move.
    int move_h = axis_lit(h), move_w = axis_lit(w);
    for (int i = 0; i < doc.current_path->np; i++) {
        if (move_h) axis(doc.current_path->v[i], h) += dx;
        if (move_w) axis(doc.current_path->v[i], w) += dy;
    }
}

void scale_path(int mdx, int mdy)
{
    int h, w;
    if (!path_usable() || view_axes(views.pxw1->cur_view, &h, &w) != 0) return;
    // A drag of 100 pixels at zoom 1 gives 0.5, so a point 40 units from the centre moves to 60.
    // Minus 200 pixels puts the points on the centre.
    float fx = zoom_adjust((float)mdx) / 200;
    float fy = zoom_adjust((float)mdy) / 200;
    // Taken once before the loop; computed inside it, the centre could drift as points move.
    vector m = path_centre(doc.current_path);
    int size_h = axis_lit(h), size_w = axis_lit(w);
    for (int i = 0; i < doc.current_path->np; i++) {
        vector &v = doc.current_path->v[i];
        if (size_h) axis(v, h) += (axis(v, h) - axis(m, h)) * fx;
        if (size_w) axis(v, w) += (axis(v, w) - axis(m, w)) * fy;
    }
}

void rotate_path(int mdx)
{
    int h, w;
    if (!path_usable() || view_axes(views.pxw1->cur_view, &h, &w) != 0) return;
    // The angle is in radians, one per 100 pixels whatever the zoom, so 157 pixels make about a
    // quarter turn. The axis buttons are not consulted.
    float r = mdx / 100.0f;
    float c = std::cos(r), s = std::sin(r);
    vector m = path_centre(doc.current_path);
    for (int i = 0; i < doc.current_path->np; i++) {
        vector &v = doc.current_path->v[i];
        // Both offsets are read before either coordinate is written, since each result needs both
        // old values.
        float dh = axis(v, h) - axis(m, h);
        float dw = axis(v, w) - axis(m, w);
        axis(v, h) = dh * c - dw * s + axis(m, h);
        axis(v, w) = dh * s + dw * c + axis(m, w);
    }
}

void add_point()
{
    if (!path_usable() || doc.current_cpts < 0 || doc.current_cpts >= doc.current_path->np) return;
    int k = doc.current_cpts;
    int a, b, at;
    // The new point goes halfway along the segment after the selected one, or along the last
    // segment when the last point is selected. With 5 points, k = 1 gives the middle of 1 and 2 at
    // index 2, and k = 4 the middle of 3 and 4 at index 4, so the end point stays the end.
    if (k == doc.current_path->np - 1) {
        a = k - 1;
        b = k;
        at = k;
    } else {
        a = k;
        b = k + 1;
        at = k + 1;
    }
    // A path of one point has no segment to halve.
    if (a < 0) return;
    const vector &p = doc.current_path->v[a];
    const vector &q = doc.current_path->v[b];
    vector mid;
    mid.x = p.x + (q.x - p.x) / 2;
    mid.y = p.y + (q.y - p.y) / 2;
    mid.z = p.z + (q.z - p.z) / 2;
    doc.current_path->insert_point(mid, at);
}

void delete_point()
{
    if (!path_usable() || doc.current_cpts < 0 || doc.current_cpts >= doc.current_path->np) return;
    doc.current_path->delete_point(doc.current_cpts);
    // After the last point is removed the index would be one past the end, so it steps back. A
    // refused deletion leaves np larger than the index and changes nothing.
    if (doc.current_cpts == doc.current_path->np) doc.current_cpts--;
}

// Runs a point command as one undoable step.  A command the point limits
// refuse (it alerts) takes no step, so the redo steps stay.
static void point_command(void (*command)(), int will_change)
{
    if (!path_usable() || doc.current_cpts < 0) return;
    int before = doc.current_path->np;
    // will_change is worked out by the caller before the command runs. When it is 0 the command is
    // still called, so that its alert appears.
    if (will_change) undo_record(UNDO_PATHS);
    command();
    // An unchanged count means that the command did nothing after all, so the step just recorded
    // is taken back.
    if (will_change && doc.current_path->np == before) undo_drop();
    set_frame();
}

void MakePoint() { point_command(add_point, path_usable() && doc.current_path->np < MAX_BEZPOINT); }

void RemovePoint()
{
    point_command(delete_point, path_usable() && doc.current_path->np > MIN_POINTS);
}

void SetPathTool(int toolid)
{
    control_off(CMD_DRAG_TOOL);
    control_off(CMD_SIZE_TOOL);
    control_off(CMD_SPIN_TOOL);
    // Choosing the active tool again switches it off, with -1 meaning no tool. All three buttons
    // were put out above, so at most one is lit.
    if (toolid == cmds.path_tool)
        toolid = -1;
    else if (toolid == TOOL_DRAG)
        control_on(CMD_DRAG_TOOL);
    else if (toolid == TOOL_SIZE)
        control_on(CMD_SIZE_TOOL);
    else if (toolid == TOOL_SPIN)
        control_on(CMD_SPIN_TOOL);
    // Dragging and sizing obey the axis buttons, so these become active and start lit. For spin or
    // no tool they are inactive but keep their lit state.
    int free_axes = toolid == TOOL_DRAG || toolid == TOOL_SIZE;
    for (int id : axis_buttons) {
        Control *c = control_by_id(id);
        if (!c) continue;
        c->active = free_axes ? 1 : 0;
        if (free_axes) c->enhanced = 1;
        c->Show();
    }
    // Stored last, because the comparison above needs the previous tool.
    cmds.path_tool = toolid;
}

void SetDragTool() { SetPathTool(TOOL_DRAG); }
void SetSizeTool() { SetPathTool(TOOL_SIZE); }
void SetSpinTool() { SetPathTool(TOOL_SPIN); }

static void toggle(int id)
{
    Control *c = control_by_id(id);
    if (c) c->Toggle();
}

// The button's lit state is itself the setting: axis_lit reads it during a drag, and nothing else
// is stored.
void ToggleX() { toggle(CMD_AXIS_X); }
void ToggleY() { toggle(CMD_AXIS_Y); }
void ToggleZ() { toggle(CMD_AXIS_Z); }
