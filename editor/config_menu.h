// The Configure menu of the control panel and its dialogs: command lines,
// file name patterns, user programs, render presets, the Verify switch and
// the hand-over switch (editor/run_mode.h).
// Every accepted change is saved to "velto.cfg" at once.
#ifndef EDITOR_CONFIG_MENU_H
#define EDITOR_CONFIG_MENU_H

#include "model/globals.h"

// The working copy of the configuration that the command and user-program
// dialogs edit: written by config_menu.cpp (ConfigBtn) and the dialogs'
// fields; tests set it.
extern gbl_data new_data;

// Action of the "Configure" button: the menu, then the chosen dialog.
void ConfigBtn();
// Edits one command (size 1: 60 characters) or file name (size 2: 25) of
// new_data; Ok saves new_data as the configuration.
void cmd_diag(const char *title, char *field, int size);
// Edits a user program's menu text (12) and command (25) in new_data.
void usr_diag(const char *title, char *label, char *command);
// Edits a render preset: width, height (4 digits each, empty is 0) and
// the raytracer arguments (30 characters).
void rndedit(gbl_render *preset, const char *title);
// Flips cmd_verify and saves.
void ToggleDebug();

#endif
