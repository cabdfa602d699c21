/*
 * Writes last_frm as the caption of its button, once that button exists.
 */
#include "editor/later_actions.h"

#include <cstdio>

#include "editor/editor_globals.h"
#include "ui/controls.h"

void show_frame_nbr()
{
    if (!last_frm_ctl) return;
    char text[12];
    snprintf(text, sizeof text, "%d", last_frm);
    last_frm_ctl->SetName(text);
}
