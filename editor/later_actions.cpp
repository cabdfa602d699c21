/*
 * Writes last_frm in decimal on the button registered as CMD_LAST_FRAME, and does nothing without
 * that button.
 */
#include "editor/later_actions.h"

#include <cstdio>

#include "editor/command_ids.h"
#include "editor/document.h"
#include "ui/controls.h"

void show_frame_nbr()
{
    Control *button = control_by_id(CMD_LAST_FRAME);
    if (!button) return;
    char text[12];
    snprintf(text, sizeof text, "%d", last_frm);
    button->SetName(text);
}
