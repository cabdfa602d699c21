#include "editor/later_actions.h"

#include <cstdio>

#include "editor/editor_globals.h"
#include "editor/status.h"
#include "ui/controls.h"

void not_available()
{
    message("!Not available yet");
}

void show_frame_nbr()
{
    if (last_frm > 999)
        last_frm = 999;
    if (!last_frm_ctl)
        return;
    char text[12];
    snprintf(text, sizeof text, "%d", last_frm);
    last_frm_ctl->SetName(text);
}

void last_frame_diag() { not_available(); }

void new_object() { not_available(); }
void edit_object() { not_available(); }
void copy_object() { not_available(); }
void delete_object() { not_available(); }
void link_object() { not_available(); }
void new_path() { not_available(); }
void edit_path() { not_available(); }
void copy_path() { not_available(); }
void delete_path() { not_available(); }
void flipx_path() { not_available(); }
void flipy_path() { not_available(); }
void flipz_path() { not_available(); }
