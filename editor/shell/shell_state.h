// The record of the editor's shell: the command line handed to another
// program, the working copy of the configuration its dialogs edit, and the
// state of the macro expansion of tool command lines.  Beside each member:
// who changes it.
#ifndef EDITOR_SHELL_STATE_H
#define EDITOR_SHELL_STATE_H

#include "model/globals.h"

const int CMD_SIZE = 256;

// The environment's value of name, or null (getenv).
const char *system_env(const char *name);

struct editor_shell {
    // written by tools, render (the render driver's line); read by tools
    // (hand-over), tests
    char cmd[CMD_SIZE] = ""; // command line handed to another program
    // The working copy of the configuration that the command and
    // user-program dialogs edit: written by config_menu.cpp and the
    // dialogs' fields; tests set it.
    gbl_data new_data;
    // The preset under way, for the W, H and R macros: written by render;
    // read by macros.
    gbl_render current_render;
    // Nesting depth of expand_macros: written by macros; read by tests.
    int rdepth = 0;
    // Where the %NAME% macros look names up: system_env, or a test's own.
    const char *(*macro_env)(const char *name) = system_env;
    // 1 while the editor is in graphics mode: written by startup
    // (Initialize) and shutdown (CleanUp).
    int graphics_open = 0;
};

extern editor_shell shell;

#endif
