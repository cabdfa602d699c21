/*
 * Gives the editor's shared state its starting values: drawing on, nothing selected.
 */
#include "editor/editor_globals.h"

unsigned display_enabled = 1;
s_path *current_path = nullptr;
int current_attr = -1;
int path_tool = -1;
int current_cpts = -1;
char cmd[CMD_SIZE] = "";

long f_delay = 2;
