/*
 * Turns a menu table into the text of a pick list placed at its button, and runs the command of
 * the chosen line.
 */
#include "editor/shell/menus.h"

#include "editor/command_ids.h"
#include "editor/shell/command_table.h"
#include "editor/document/fileio_write.h"
#include "editor/views/status.h"
#include "editor/document/document.h"
#include "platform/bounded_text.h"
#include "ui/controls.h"

// The most lines of a menu (the Configure menu has 15).
static const int MENU_LINES_MAX = 16;

int command_menu(int button, const menu_table &menu)
{
    Control *btn = control_by_id(button);
    if (!btn) return CMD_NONE;
    const menu_line *lines = menu.lines;
    int count = menu.count < MENU_LINES_MAX ? menu.count : MENU_LINES_MAX;
    // Sixteen lines add 48 characters of blanks and \r, which leaves 271 of the 319 for captions.
    char text[320] = "";
    for (int i = 0; i < count; i++) {
        append_cut(text, " ", sizeof text);
        append_cut(text, lines[i].shown ? lines[i].shown() : lines[i].caption, sizeof text);
        append_cut(text, " \r", sizeof text);
    }
    PickList pl(btn->x1, btn->y1, text, nullptr, 0);
    int choice = pl.TrackList();
    // Choices count from 1, table entries from 0; a number outside the menu runs nothing.
    if (choice < 1 || choice > count) return CMD_NONE;
    run_command(lines[choice - 1].command);
    return lines[choice - 1].command;
}

void FileBtn()
{
    // Cleared first, since the command runs inside command_menu: a flag left from an earlier press
    // would otherwise keep the message line from being cleared.
    doc.save_failed = 0;
    command_menu(CMD_FILE, file_menu);
    // A failed save keeps its red message on the line until the next press.
    if (!doc.save_failed) clr_message();
    show_status();
}

void ObjectBtn() { command_menu(CMD_OBJECT, object_menu); }

void PathBtn() { command_menu(CMD_PATH, path_menu); }
