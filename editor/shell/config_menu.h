// The Configure menu of the control panel and its dialogs: command lines,
// file name patterns, user programs, render presets, the Verify switch and
// the hand-over switch (editor/shell/run_mode.h).
// Every accepted change is saved to "velto.cfg" at once.
#ifndef EDITOR_CONFIG_MENU_H
#define EDITOR_CONFIG_MENU_H

#include "model/globals.h"

// Edits one command (size 1: 60 characters) or file name (size 2: 25) of
// shell.new_data; Ok saves shell.new_data as the configuration.
void cmd_diag(const char *title, char *field, int size);
// Edits a user program's menu text (12) and command (25) in shell.new_data.
void usr_diag(const char *title, char *label, char *command);
// Edits a render preset: width, height (4 digits each, empty is 0) and
// the raytracer arguments (30 characters).
void rndedit(gbl_render *preset, const char *title);
// Flips cmd_verify and saves.
void ToggleDebug();
// The Configure menu's lines: the three render presets (rndedit), the two
// file name patterns, the five programs and the three user programs
// (cmd_diag, usr_diag on a fresh copy of the configuration).
void set_preview1();
void set_preview2();
void set_final();
void set_images();
void set_animation();
void set_raytracer();
void set_builder();
void set_player();
void set_viewer();
void set_text_editor();
void set_user1();
void set_user2();
void set_user3();

#endif
