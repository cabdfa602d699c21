#include "editor/menus.h"

#include <iterator>

#include "editor/about.h"
#include "editor/control_ids.h"
#include "editor/fileio.h"
#include "editor/import_menu.h"
#include "editor/keytable.h"
#include "editor/later_actions.h"
#include "editor/panel_menu.h"
#include "editor/startup.h"
#include "editor/status.h"

// The most lines of a pull-down (the Path menu has 7).
static const int MENU_ITEMS_MAX = 8;

// One line of a pull-down: its caption and what choosing it does.
struct menu_item {
    const char *caption;
    void (*act)();
};

// Opens the pick list of the count items at the button with this id
// (each caption shown as " caption ") and runs the action of the chosen
// item; any other result does nothing.
static void pull_down(int id, const menu_item *items, int count)
{
    const char *captions[MENU_ITEMS_MAX];
    if (count > MENU_ITEMS_MAX) count = MENU_ITEMS_MAX;
    for (int i = 0; i < count; i++) captions[i] = items[i].caption;
    int choice = panel_menu(id, captions, count);
    if (choice >= 0) items[choice].act();
}

void FileBtn()
{
    // Import comes last, so that no item of the other lines moves (replays
    // and tests choose them by their place).
    static const menu_item items[] = {
        {"New", new_command}, {"Open", open_objs}, {"Save", save_objs},     {"About", about},
        {"Help", showhelp},   {"Quit", quitmain},  {"Import", import_scene}};
    save_failed = 0;
    pull_down(CTL_FILE, items, (int)std::size(items));
    // A failed save keeps its red message on the line until the next press.
    if (!save_failed) clr_message();
    show_status();
}

void ObjectBtn()
{
    static const menu_item items[] = {{"New", new_object},
                                      {"Edit", edit_object},
                                      {"Copy", copy_object},
                                      {"Delete", delete_object},
                                      {"Links", link_object}};
    pull_down(CTL_OBJECT, items, (int)std::size(items));
}

void PathBtn()
{
    static const menu_item items[] = {{"New", new_path},      {"Edit", edit_path},
                                      {"Copy", copy_path},    {"Delete", delete_path},
                                      {"Flip X", flipx_path}, {"Flip Y", flipy_path},
                                      {"Flip Z", flipz_path}};
    pull_down(CTL_PATH, items, (int)std::size(items));
}
