/*
 * Turns a press in the timeline into a change of the selected object's keys. A tool button stores
 * its mode in views.frmwind.tool, and key_tool_press looks up the press routine by that mode. The
 * press routines start with tool_press, whose hit call locates the cell; they then read hit_row,
 * hit_key and hit_frame, where a hit_row of -1 stands for a whole frame instead of a key row. Add
 * and Edit pass a key to key_diag, Move, Copy and Shift work on marked keys with the frame offset
 * from TrackMvTool, and Delete asks first. Undo is recorded before the key list changes.
 */
#include "editor/commands/ftools.h"

#include <cstdio>
#include <new>

#include "editor/views/alerts.h"
#include "editor/command_ids.h"
#include "editor/document/document.h"
#include "editor/commands/keydialog.h"
#include "editor/views/views.h"
#include "editor/views/listprov.h"
#include "editor/views/status.h"
#include "editor/views/timeline.h"
#include "editor/document/undo.h"
#include "editor/commands/command_state.h"
#include "editor/views/grobj.h"
#include "editor/document/key_edits.h"
#include "model/lists.h"
#include "platform/screen.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"

// The buttons of TOOL_ADD .. TOOL_DELETE.
static const int key_tool_ids[6] = {CMD_ADD, CMD_EDIT, CMD_MOVE, CMD_SHIFT, CMD_COPY, CMD_DELETE};

void ToolButtonHit(unsigned tool)
{
    // Clearing the whole group first keeps at most one button lit. A tool outside TOOL_ADD to
    // TOOL_DELETE lights none but still becomes the mode, and key_tool_routine then returns null
    // for it.
    for (int i = 0; i < 6; i++) control_off(key_tool_ids[i]);
    if (tool >= TOOL_ADD && tool <= TOOL_DELETE) control_on(key_tool_ids[tool - 1]);
    views.frmwind.tool = tool;
}

static void choose_tool(const char *prompt, unsigned tool)
{
    message(prompt);
    ToolButtonHit(tool);
}

void AddButton() { choose_tool("Click in empty key to add", TOOL_ADD); }
void EditButton() { choose_tool("Click on key to edit", TOOL_EDIT); }
void MoveButton() { choose_tool("Click on key or frame to move", TOOL_MOVE); }
void ShiftButton() { choose_tool("Click on key or frame to shift", TOOL_SHIFT); }
void CopyButton() { choose_tool("Click on key or frame to copy", TOOL_COPY); }
void DeleteButton() { choose_tool("Click on key to delete", TOOL_DELETE); }

key_tool_fn key_tool_routine(unsigned tool)
{
    switch (tool) {
    case TOOL_ADD:
        return AddTool;
    case TOOL_EDIT:
        return EditTool;
    case TOOL_MOVE:
    case TOOL_COPY:
        return MoveTool;
    case TOOL_SHIFT:
        return ShiftTool;
    case TOOL_DELETE:
        return DeleteTool;
    default:
        return nullptr;
    }
}

void key_tool_press(int x, int y, int buttons)
{
    key_tool_fn routine = key_tool_routine(views.frmwind.tool);
    if (routine) routine(x, y, buttons);
}

// The start of every press routine: 0 when the press is to be handled
// (an object is selected, the first button alone is down) and the
// timeline has located the cell.
static int tool_press(int x, int y, int buttons)
{
    if (check_object() != 0) return 1;
    if (buttons > 1) return 1;
    views.frmwind.hit(x, y);
    return 0;
}

// Attribute code shown on row r of the attribute list, -1 for "(new key)"
// and rows beyond.
static int row_code(int r) { return r >= 0 && r < MAX_ATTRIBS ? attribs[r].use : -1; }

void AddTool(int x, int y, int buttons)
{
    if (tool_press(x, y, buttons) != 0) return;
    clr_message();
    if (views.frmwind.hit_row == -1) {
        m_wait_release();
        return;
    }
    // A press beyond the end of the animation counts as one on the last frame.
    int frame = views.frmwind.hit_frame < last_frm ? views.frmwind.hit_frame : last_frm;
    int code = row_code(views.frmwind.hit_row);
    // A row scrolled out of the key rows can still hold a key at the frame.
    if (views.frmwind.hit_key || (code >= 0 && key_exists(frame, (unsigned)code))) {
        alert(ALERT_BOX, "Key already exists");
        return;
    }
    if (code < 0) {
        // "(new key)": the first attribute without a key at this frame.
        for (int i = 1; i < hi_word && i < MAX_ATTRIBS; i++) {
            if (!key_exists(frame, (unsigned)i)) {
                code = i;
                break;
            }
        }
        // Still negative here means that the attributes tried have a key at this frame, so there
        // is nothing left to add.
        if (code < 0) {
            alert(ALERT_BOX, "Key already exists");
            return;
        }
    }
    key akey;
    akey.frame_nbr = frame;
    akey.key_cd = (unsigned)code;
    // A path key carries the name of the current path, so without one the tool stops before the
    // dialog opens. Other attributes get an empty name.
    if (code == KEY_PATH) {
        if (check_path() != 0) return;
        snprintf(akey.pname, sizeof akey.pname, "%s", doc.current_path->pname);
    } else {
        akey.pname[0] = '\0';
    }
    key_diag(akey);
}

void EditTool(int x, int y, int buttons)
{
    if (tool_press(x, y, buttons) != 0) return;
    if (views.frmwind.hit_row == -1) {
        m_wait_release();
        return;
    }
    if (!views.frmwind.hit_key) {
        alert(ALERT_LINE_HELD, "No key");
        return;
    }
    clr_message();
    key akey = *views.frmwind.hit_key;
    // The dialog gets a detached copy. The key in the list stays untouched until edit_hit_key
    // writes the result back with its own link.
    akey.nxt_key = nullptr;
    key_diag(akey);
}

// MoveTool compares this count before and after a copy to learn whether a key was made.
static int object_key_count()
{
    int n = 0;
    for (key *pk = current_object ? current_object->first_key : nullptr; pk; pk = pk->nxt_key) n++;
    return n;
}

// Row of the hit key in the timeline's four key rows.
static int hit_vpos() { return views.frmwind.hit_row - views.atrw1.top_line; }

static const char *const drop_prompt = "Click on destination or button 2 to cancel";

void MoveTool(int x, int y, int buttons)
{
    if (tool_press(x, y, buttons) != 0) return;
    int ht, vpos;
    // A press on the frame itself takes the keys at that frame together, and the rectangle covers
    // the full set of key rows; a press on a key gives a rectangle one row high.
    if (views.frmwind.hit_row == -1) {
        if (select_keys_at_frame(views.frmwind.sel_line) == 0) {
            alert(ALERT_LINE_HELD, "No key");
            return;
        }
        views.frmwind.refresh_keys();
        ht = TIMELINE_ROWS * lrh;
        vpos = 0;
    } else {
        if (!views.frmwind.hit_key) {
            alert(ALERT_LINE_HELD, "No key");
            return;
        }
        ht = lrh + 1;
        vpos = hit_vpos();
    }
    message(drop_prompt);
    int df = TrackMvTool(ht, (int)views.frmwind.cw, vpos);
    // Zero stands for a cancel, a clash or a drop on the starting frame. Leaving here keeps an
    // empty step out of the undo record.
    if (df == 0) return;
    undo_record(UNDO_OBJECTS);
    if (views.frmwind.tool == TOOL_COPY) {
        // A copy that could make no key at all changed nothing.
        int before = object_key_count();
        copy_selected_keys(df);
        if (object_key_count() == before) undo_drop();
    } else {
        move_selected_keys(df);
        // The selected frame follows the keys that were moved; after a copy it stays with the
        // originals.
        views.frmwind.sel_line += df;
    }
    views.frmwind.refresh();
    set_frame();
}

void ShiftTool(int x, int y, int buttons)
{
    if (tool_press(x, y, buttons) != 0) return;
    int ht, vpos;
    if (views.frmwind.hit_row == -1) {
        int count = 0;
        // The count can be zero only on the first pass, so the pressed frame itself must hold a
        // key. With keys at frames 5 and 9, a press on 5 marks both, while a press on 6 is refused
        // at once.
        for (int f = views.frmwind.sel_line; f <= last_frm; f++) {
            count += select_keys_at_frame(f);
            if (count == 0) {
                alert(ALERT_LINE_HELD, "No key");
                return;
            }
        }
        ht = TIMELINE_ROWS * lrh;
        vpos = 0;
    } else {
        key *hk = views.frmwind.hit_key;
        if (!hk) {
            alert(ALERT_LINE_HELD, "No key");
            return;
        }
        // Later keys of the same attribute join the shift; earlier ones and other attributes stay
        // where they are.
        for (key *pk = current_object->first_key; pk; pk = pk->nxt_key)
            if (pk->key_cd == hk->key_cd && pk->frame_nbr > hk->frame_nbr) pk->selected = 1;
        ht = lrh + 1;
        vpos = hit_vpos();
    }
    // The rectangle has to span from the selected frame to the last marked key. With frame 5
    // selected, the last marked key at 9 and columns 8 pixels wide, that is (9 - 5 + 1) * 8 = 40
    // pixels.
    int last = views.frmwind.sel_line;
    for (key *pk = current_object->first_key; pk; pk = pk->nxt_key)
        if (pk->selected && pk->frame_nbr > last) last = pk->frame_nbr;
    views.frmwind.refresh_keys();
    message(drop_prompt);
    int df = TrackMvTool(ht, (last - views.frmwind.sel_line + 1) * (int)views.frmwind.cw, vpos);
    if (df != 0) {
        undo_record(UNDO_OBJECTS);
        move_selected_keys(df);
    }
    // The marks go even after a cancelled drag, where df is 0 and the selected frame therefore
    // stays.
    clear_key_sel();
    views.frmwind.sel_line += df;
    views.frmwind.refresh();
    set_frame();
}

void DeleteTool(int x, int y, int buttons)
{
    if (tool_press(x, y, buttons) != 0) return;
    clr_message();
    if (views.frmwind.hit_row == -1) {
        m_wait_release();
        return;
    }
    if (!views.frmwind.hit_key) {
        alert(ALERT_LINE_HELD, "No key");
        return;
    }
    if (confirm_diag("Delete key?", "Yes", "Cancel")) {
        undo_record(UNDO_OBJECTS);
        delete_key(current_object, views.frmwind.hit_key);
        // The pointer would otherwise still name the key just deleted.
        views.frmwind.hit_key = nullptr;
    }
    show_status();
    set_use();
    views.atrw1.show();
    views.frmwind.refresh_keys();
    set_frame();
}

// The move rectangle at viewport x in colour c.  The pointer stays hidden
// for the whole drag: the rectangle stands for it.
static void mv_rect(int x, int top, int wd, int ht, int c)
{
    m_hide_cursor();
    setcolor(c);
    rectangle(x, top, x + wd, top + ht);
}

int TrackMvTool(int ht, int wd, int vpos)
{
    fwindow &fw = views.frmwind;
    // A column width below one pixel would make the divisions below fail, so 8 takes its place.
    int cw = (int)fw.cw > 0 ? (int)fw.cw : 8;
    // Columns the rectangle covers beyond its first: 40 pixels at 8 a column give 4. It keeps the
    // right edge within the animation.
    int range = wd / cw - 1;
    int df = 0, clash = 0;
    viewporttype vp;
    getviewsettings(&vp);
    // Value of drawn meaning that no rectangle is on the screen, so there is nothing to erase and
    // the next pass must draw.
    const int NONE = -32768;
    auto set_vp = []() {
        setviewport(views.frmwind.tx + 4, views.frmwind.ty, views.frmwind.bx - COLUMNS_RIGHT,
                    views.frmwind.by - 1, 1);
    };
    set_vp();
    int top = (vpos + 3) * lrh;
    int drawn = (fw.sel_line - fw.top_line) * cw;
    mv_rect(drawn, top, wd, ht, WHITE);
    // The press that started the tool must end first, or the loop would take it for the drop.
    m_wait_release();
    int x = 0, y = 0;
    int buttons;
    while ((buttons = m_status(&x, &y)) == 0 && !quit_requested()) {
        // Pixel to frame: with tx 100, columns of 8 and top_line 1, x = 130 gives 25 / 8 = 3 and
        // so frame 4. The upper limit comes first, so frame 1 wins when the span is longer than
        // the animation.
        int d = x - fw.tx - 5;
        if (d < 0) d = 0;
        int newf = d / cw + fw.top_line;
        if (newf + range > last_frm) newf = last_frm - range;
        if (newf < 1) newf = 1;
        int old_top = fw.top_line;
        // Past either side the timeline scrolls by 20 frames, held between frame 1 and the last
        // full page.
        if (x > fw.bx) {
            int t = fw.top_line + 20;
            if (t > last_frm - fw.nlines + 1) t = last_frm - fw.nlines + 1;
            fw.top_line = t < 1 ? 1 : t;
        } else if (x < fw.tx - 10) {
            int t = fw.top_line - 20;
            fw.top_line = t < 1 ? 1 : t;
        }
        if (fw.top_line != old_top) {
            fw.refresh();
            set_vp();
            drawn = NONE; // the refresh painted over the rectangle
            // Paces the scrolling while the pointer stays outside.
            delay(150);
        }
        int nx = (newf - fw.top_line) * cw;
        // Redrawing waits for a change of column. The old outline is erased before the clash test,
        // and red then tells the user that a drop here will be refused.
        if (nx != drawn) {
            if (drawn != NONE) mv_rect(drawn, top, wd, ht, LIGHTGRAY);
            df = newf - fw.sel_line;
            clash = check_target(df);
            mv_rect(nx, top, wd, ht, clash ? RED : WHITE);
            drawn = nx;
        }
    }
    if (drawn != NONE) mv_rect(drawn, top, wd, ht, LIGHTGRAY);
    m_show_cursor();
    m_wait_release();
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
    // Buttons is 0 when a quit request ended the loop, so that counts as a cancel like a press of
    // another button.
    if (buttons != 1 || clash) return 0;
    return df;
}
