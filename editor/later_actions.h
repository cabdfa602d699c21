// Button and menu actions whose tools are not built yet (object, path
// and last-frame dialogs, links).  The buttons are on the
// panel already; these actions say on the message line that the command is
// not available yet and change nothing.  The key tool buttons do select and light their tool, since the
// editor starts with the Add tool selected.
#ifndef EDITOR_LATER_ACTIONS_H
#define EDITOR_LATER_ACTIONS_H

#include "editor/ftools.h"
#include "editor/pathtools.h"

// Shows "!Not available yet" on the message line.
void not_available();

// Caption of the last-frame button: last_frm (lowered to 999 if above).
void show_frame_nbr();

void last_frame_diag();
void new_object();
void edit_object();
void copy_object();
void delete_object();
void link_object();
void new_path();
void edit_path();
void copy_path();
void delete_path();
void flipx_path();
void flipy_path();
void flipz_path();

#endif
