#include "editor/menus.h"

#include "editor/about.h"
#include "editor/control_ids.h"
#include "editor/fileio.h"
#include "editor/keytable.h"
#include "editor/later_actions.h"
#include "editor/startup.h"
#include "editor/status.h"
#include "ui/controls.h"

// Opens the pick list of items at the button with this id and runs the
// action of the chosen item (1-based); any other result does nothing.
static void pull_down(int id, const char *items, void (*const *acts)(), int nacts)
{
    Control *c = control_by_id(id);
    if (!c)
        return;
    PickList pl(c->x1, c->y1, items, nullptr, 0);
    int choice = pl.TrackList();
    if (choice >= 1 && choice <= nacts)
        acts[choice - 1]();
}

void FileBtn()
{
    static void (*const acts[])() = {new_command, open_objs, save_objs, about, showhelp, quitmain};
    save_failed = 0;
    pull_down(CTL_FILE, " New \r Open \r Save \r About \r Help \r Quit \r", acts, 6);
    // A failed save keeps its red message on the line until the next press.
    if (!save_failed)
        clr_message();
    show_status();
}

void ObjectBtn()
{
    static void (*const acts[])() = {new_object, edit_object, copy_object, delete_object, link_object};
    pull_down(CTL_OBJECT, " New \r Edit \r Copy \r Delete \r Links \r", acts, 5);
}

void PathBtn()
{
    static void (*const acts[])() = {new_path, edit_path, copy_path, delete_path,
                                     flipx_path, flipy_path, flipz_path};
    pull_down(CTL_PATH, " New \r Edit \r Copy \r Delete \r Flip X \r Flip Y \r Flip Z \r", acts, 7);
}
