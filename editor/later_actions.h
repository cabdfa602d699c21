// The last-frame caption of the panel; the headers included here bring the
// tools and dialogs that the panel's buttons and the menus call.
#ifndef EDITOR_LATER_ACTIONS_H
#define EDITOR_LATER_ACTIONS_H

#include "editor/lastframe.h"
#include "editor/links.h"
#include "editor/objdialog.h"
#include "editor/pathdialog.h"

#include "editor/ftools.h"
#include "editor/pathtools.h"

// Caption of the last-frame button: last_frm, which it only reads.
void show_frame_nbr();

#endif
