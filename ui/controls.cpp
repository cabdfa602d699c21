// Push buttons and the main screen's button registry.
#include "ui/controls.h"

#include <cstring>

#include "platform/bounded_text.h"
#include "platform/screen.h"
#include "ui/hooks.h"
#include "ui/mousefnc.h"
#include "ui/window.h"

// Buttons are drawn, found and pressed here, and the main screen keeps its own in ctls, packed
// from index 0 with cid as the count. Drawing follows the button's state flags, and the group mask
// ctl_msk decides which buttons show_controls draws and InControl lets be clicked. track_controls
// carries a press from the hit test to the release and then to Action, over ctls or a dialog's
// array alike. Such an array must end in a null, where the caption search and the tracking loop
// stop.
Control *ctls[MAX_CONTROLS];
int cid = 0;
int ctl_msk = 0;

Control::Control(const char *ititle, int right, int top, int width, int height, void (*act)(),
                 int group)
{
    copy_cut(title, ititle ? ititle : "", sizeof title);
    x1 = right;
    y1 = top;
    x2 = x1 + width;
    y2 = y1 + height;
    action = act;
    id = 0;
    hilighted = 0;
    enhanced = 0;
    active = 1;
    group_id = group;
    tick_mark = 0;
}

// The state is tested in order: a disabled button looks disabled even when it is also enhanced,
// and a tick mark is drawn only on a button that is enabled and not enhanced.
void Control::Show()
{
    viewporttype vp;
    getviewsettings(&vp);
    set_full_window();
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    m_hide_cursor();
    bar(x1 + 1, y1 + 1, x2 + 1, y2 + 1);
    m_show_cursor();
    if (!active) {
        DrawFrame(x1, y1, x2, y2, 0);
        ShowText(DARKGRAY);
    } else if (enhanced) {
        DrawFrame(x1, y1, x2, y2, 1);
        ShowText(WHITE);
    } else {
        DrawFrame(x1, y1, x2, y2, 0);
        ShowText(BLACK);
        setcolor(DARKGRAY);
        m_hide_cursor();
        if (tick_mark == 1)
            rectangle(x2 - 5, y2 - 4, x2 - 3, y2 - 3);
        else if (tick_mark == 2)
            rectangle(x2 - 4, y1 + 3, x2 - 3, y2 - 3);
        m_show_cursor();
    }
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}

void Control::ShowText(int color)
{
    // Half the caption width, less one, is taken from the middle: x1 = 10, x2 = 50 and a 24 pixel
    // caption give 10 + 20 - 11 = 19.
    int x = x1 + (x2 - x1) / 2 - (textwidth(title) / 2 - 1);
    int y = y1 + (y2 - y1) / 2 - (textheight("H") / 2 - 1);
    // A caption wider than the button is cut at its inner edges.
    int left = x1 + 1 > 0 ? x1 + 1 : 0;
    int top = y1 + 1 > 0 ? y1 + 1 : 0;
    int right = x2 - 1 < MaxX ? x2 - 1 : MaxX;
    int bottom = y2 - 1 < MaxY ? y2 - 1 : MaxY;
    if (left > right || top > bottom) return;
    viewporttype vp;
    getviewsettings(&vp);
    setviewport(left, top, right, bottom, 1);
    setcolor(color);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    m_hide_cursor();
    // The viewport's origin is now (left, top), so the screen position is made relative to it.
    outtextxy(x - left, y - top, title);
    m_show_cursor();
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}

void Control::HiliteControl()
{
    // track_controls calls this at each poll while the pointer is inside; the flag keeps it from
    // redrawing each time.
    if (hilighted) return;
    DrawFrame(x1, y1, x2, y2, 1);
    ShowText(WHITE);
    hilighted = 1;
}

void Control::UnHiliteControl()
{
    if (!hilighted) return;
    DrawFrame(x1, y1, x2, y2, 0);
    ShowText(BLACK);
    hilighted = 0;
}

int Control::InControl(int x, int y)
{
    if (!active) return 0;
    // The edges do not count: with x1 = 10 and x2 = 50 a hit needs x from 11 to 49. Group 6 passes
    // when ctl_msk is 2, as they share a bit.
    if (x1 < x && x < x2 && y1 < y && y < y2 && (group_id == 0 || (group_id & ctl_msk))) return 1;
    return 0;
}

void Control::Action()
{
    // With neither an action nor an id the click does nothing.
    if (action != nullptr)
        action();
    else if (id != 0)
        ui_host.command(ui_host.ctx, id);
}

void Control::SetName(const char *name)
{
    copy_cut(title, name ? name : "", sizeof title);
    Show();
}

void Control::SetTick() { tick_mark = 1; }

void Control::SetTick(int value) { tick_mark = value; }

void Control::Toggle()
{
    enhanced = !enhanced;
    Show();
}

Control *new_control(const char *str, int x1, int y1, int wid, int ht, void (*act)(), int g, int id)
{
    // The last slot stays null as the end mark, so index 48 is the last one filled.
    if (cid >= MAX_CONTROLS - 1) return nullptr;
    Control *c = new Control(str, x1, y1, wid, ht, act, g);
    c->id = id;
    ctls[cid] = c;
    cid++;
    return c;
}

void kill_controls()
{
    for (int i = 0; i < cid; i++) {
        delete ctls[i];
        ctls[i] = nullptr;
    }
    cid = 0;
}

void show_controls()
{
    for (int i = 0; i < cid; i++)
        if (ctls[i]->group_id == 0 || (ctls[i]->group_id & ctl_msk)) ctls[i]->Show();
}

Control *control_locate(const char *name, Control **array, int grp)
{
    for (int i = 0; array[i] != nullptr; i++) {
        Control *c = array[i];
        if (strcmp(c->title, name) == 0 && (grp == 0 || (c->group_id & grp))) return c;
    }
    return nullptr;
}

Control *cfind(const char *name, int grp) { return control_locate(name, ctls, grp); }

Control *control_by_id(int id)
{
    // 0 marks buttons without an id, so it must not match the first of them.
    if (id == 0) return nullptr;
    for (int i = 0; i < cid; i++)
        if (ctls[i]->id == id) return ctls[i];
    return nullptr;
}

void control_disable(int id)
{
    Control *c = control_by_id(id);
    if (c != nullptr && c->active != 0) {
        c->active = 0;
        c->Show();
    }
}

void control_enable(int id)
{
    Control *c = control_by_id(id);
    if (c != nullptr && c->active != 1) {
        c->active = 1;
        c->Show();
    }
}

void control_on(int id)
{
    Control *c = control_by_id(id);
    if (c != nullptr && c->enhanced != 1) {
        c->enhanced = 1;
        c->Show();
    }
}

void control_off(int id)
{
    Control *c = control_by_id(id);
    if (c != nullptr && c->enhanced != 0) {
        c->enhanced = 0;
        c->Show();
    }
}

void control_enable_test(int on, int id)
{
    if (on)
        control_enable(id);
    else
        control_disable(id);
}

void track_controls(int mxdown, int mydown, Control **tctls)
{
    viewporttype vp;
    getviewsettings(&vp);
    set_full_window();
    Control *hit = nullptr;
    for (int i = 0; tctls[i] != nullptr; i++) {
        if (tctls[i]->InControl(mxdown, mydown)) {
            tctls[i]->HiliteControl();
            hit = tctls[i];
        }
    }
    if (hit != nullptr) {
        // A replay that ends with a button held can never release it.
        while (m_status(&mx, &my) != 0 && !quit_forced()) {
            if (hit->InControl(mx, my))
                hit->HiliteControl();
            else
                hit->UnHiliteControl();
        }
        hit->UnHiliteControl();
        // The action comes last, after the button is drawn released, and hit is not read again
        // here, so an action that deletes the button leaves no stale use behind.
        if (hit->InControl(mx, my)) hit->Action();
    }
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}
