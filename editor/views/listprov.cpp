// Line providers of the object, path and attribute lists, and what the
// editor does when a selection in them ends.
#include "editor/command_ids.h"
#include "editor/views/listprov.h"

#include <cstring>

#include "editor/document/document.h"
#include "editor/views/grobj.h"
#include "editor/views/views.h"
#include "editor/views/panel.h"
#include "editor/document/selection.h"
#include "editor/views/timeline.h"
#include "model/globals.h"
#include "ui/controls.h"
#include "ui/lwindow.h"

// Marks an attribute that the current object has keys for while set_use
// collects the rows.
static const int USE_MARK = 99;

// Copies at most 20 characters of text into the provider's buffer.
static char *list_text(char *nm, const char *text)
{
    int i = 0;
    for (; i < LIST_TEXT_SIZE - 1 && text[i]; i++) nm[i] = text[i];
    nm[i] = '\0';
    return nm;
}

// The entries of attribs before the end marker "@EOD" (or the whole table).
static int attrib_rows()
{
    int n = 0;
    while (n < MAX_ATTRIBS && std::strcmp(attribs[n].word, "@EOD") != 0) n++;
    return n;
}

// One row past the last object is still valid: with 2 objects, row 2 ends with po null and gives
// "(new object)", while row 3 stops at i = 2 and returns null. With selected set, the extra row
// hands select_object a null.
char *get_obj(int nbr, int selected)
{
    static char nm[LIST_TEXT_SIZE];
    int i = 0;
    s_object *po = start_object;
    while (po && i < nbr) {
        po = po->nxt_object;
        i++;
    }
    if (nbr < 0 || i < nbr) return nullptr;
    if (selected) select_object(po);
    return list_text(nm, po ? po->oname : "(new object)");
}

char *get_path(int nbr, int selected)
{
    static char nm[LIST_TEXT_SIZE];
    int i = 0;
    s_path *pp = start_path;
    while (pp && i < nbr) {
        pp = pp->nxt_path;
        i++;
    }
    if (nbr < 0 || i < nbr) return nullptr;
    if (selected) select_path(pp);
    return list_text(nm, pp ? pp->pname : "(new path)");
}

char *get_attrb(int nbr, int selected)
{
    static char nm[LIST_TEXT_SIZE];
    if (nbr < 0 || nbr >= attrib_rows()) return nullptr;
    // The use column is a row table filled by set_use, so the word comes from entry u, not from
    // entry nbr. The first row holding -1 becomes "(new key)"; a further -1 row returns null and
    // ends the list.
    int u = attribs[nbr].use;
    const char *text = nullptr;
    if (u >= 0 && u < MAX_ATTRIBS)
        text = attribs[u].word;
    else if (u == -1 && (nbr == 0 || attribs[nbr - 1].use != -1))
        text = "(new key)";
    if (!text) return nullptr;
    if (selected) select_attr(nbr);
    return list_text(nm, text);
}

// Marks the attributes that have keys, then packs their indexes to the front of the same column.
// With keys for attributes 1 and 3 out of 5, the column ends as 1, 3, -1, -1, -1.
void set_use()
{
    int rows = attrib_rows();
    for (int i = 0; i < rows; i++) attribs[i].use = -1;
    if (current_object) {
        for (key *pk = current_object->first_key; pk; pk = pk->nxt_key)
            if (pk->key_cd < (unsigned)rows) attribs[pk->key_cd].use = USE_MARK;
    }
    int row = 0;
    for (int i = 0; i < rows; i++) {
        if (attribs[i].use == USE_MARK) {
            // Cleared before the write because row can equal i; row never passes i, so no unread
            // mark is overwritten.
            attribs[i].use = -1;
            attribs[row++].use = i;
        }
    }
}

void set_obj()
{
    // get_attrb reads the use column, so it is rebuilt before the list is shown.
    set_use();
    views.atrw1.sel_line = 0;
    views.atrw1.top_line = 0;
    views.atrw1.lwindow::show();
    views.frmwind.refresh_keys();
    obj_redraw();
}

void set_path()
{
    static const int tools[] = {CMD_DRAG_TOOL, CMD_SIZE_TOOL, CMD_SPIN_TOOL,
                                CMD_AXIS_X,    CMD_AXIS_Y,    CMD_AXIS_Z};
    // -1 matches no point index, so draw_path_ctls highlights none.
    doc.current_cpts = -1;
    set_edit_ctrls(0);
    control_off(CMD_ADD_POINT);
    control_off(CMD_REMOVE_POINT);
    for (int id : tools) {
        if (doc.current_path)
            control_enable(id);
        else
            control_disable(id);
    }
    obj_redraw();
}

void atr_scroll_up(int lines)
{
    swind_scroll_up(lines);
    // The list has to move first, since the key rows follow it.
    views.frmwind.refresh_keys();
}

void atr_scroll_down(int lines)
{
    swind_scroll_down(lines);
    views.frmwind.refresh_keys();
}

void atr_button_up() { views.frmwind.refresh_keys(); }

void check_main_controls()
{
    // This also drops the selected control point and asks for a scene redraw.
    set_path();
    light_control(CMD_GRID, views.pxw1->grid_on);
    light_control(CMD_SHOW_PATH, views.pxw1->path_on);
    light_control(CMD_SHOW_OBJ, views.pxw1->obj_on);
    light_control(CMD_SHOW_LINK, views.pxw1->link_on);
}
