// The pull-down menus of the control panel: File, Object and Path of the
// project window (the Render and Configure menus are beside their
// dialogs).  A menu's lines are commands: choosing one runs its command.
#ifndef EDITOR_MENUS_H
#define EDITOR_MENUS_H

// One line of a menu: its caption (shown as " caption ") and its command;
// a line whose caption changes gives it through shown instead.
struct menu_line {
    const char *caption;
    int command;
    const char *(*shown)() = nullptr;
};

struct menu_table;

// Opens the pick list of the menu's lines at the main-screen button with
// the id button and runs the command of the chosen line (run_command);
// any other result, or no such button, does nothing.  Returns the command
// chosen, or CMD_NONE.
int command_menu(int button, const menu_table &menu);

void FileBtn();
void ObjectBtn();
void PathBtn();

#endif
