// The editor's input bindings, the one place where input names commands:
// the keyboard of the main loop and the lines of the pull-down menus (the
// panel's buttons carry their command's id, editor/views/panel.cpp).  The
// commands run through the command table (editor/shell/command_table.h).
#ifndef EDITOR_BINDINGS_H
#define EDITOR_BINDINGS_H

// The command of a key code as getkey returns it; CMD_NONE for a key the
// keyboard does not bind.
int key_command_id(int code);

// One line of a menu: its caption (shown as " caption ") and its command;
// a line whose caption changes gives it through shown instead.
struct menu_line {
    const char *caption;
    int command;
    const char *(*shown)() = nullptr;
};

// The lines of a pull-down menu, in their order on screen.
struct menu_table {
    const menu_line *lines;
    int count;
};
extern const menu_table file_menu, object_menu, path_menu, render_menu, configure_menu;

// Opens the pick list of the menu's lines at the main-screen button with
// the id button and returns the command of the chosen line; CMD_NONE when
// none was chosen, or there is no such button.
int menu_choice(int button, const menu_table &menu);

#endif
