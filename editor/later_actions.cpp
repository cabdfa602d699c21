#include "editor/later_actions.h"

#include <cstdio>

#include "editor/editor_globals.h"
#include "editor/status.h"
#include "ui/controls.h"

unsigned current_tool = 0;

static const char *const key_tool_names[6] = {"Add", "Edit", "Move", "Shift", "Copy", "Delete"};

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

void ToolButtonHit(unsigned tool)
{
    for (int i = 0; i < 6; i++)
        control_off(key_tool_names[i], 0);
    if (tool >= 1 && tool <= 6)
        control_on(key_tool_names[tool - 1], 0);
    current_tool = tool;
}

void last_frame_diag() { not_available(); }
void SetDragTool() { not_available(); }
void SetSizeTool() { not_available(); }
void SetSpinTool() { not_available(); }
void MakePoint() { not_available(); }
void RemovePoint() { not_available(); }
void ToggleX() { not_available(); }
void ToggleY() { not_available(); }
void ToggleZ() { not_available(); }

// The key tools are chosen and lit here; their press routines on the
// timeline come with the key editing tools, so until then a press on the
// timeline only selects a frame, and choosing a tool says so.
void AddButton() { ToolButtonHit(1); not_available(); }
void EditButton() { ToolButtonHit(2); not_available(); }
void MoveButton() { ToolButtonHit(3); not_available(); }
void ShiftButton() { ToolButtonHit(4); not_available(); }
void CopyButton() { ToolButtonHit(5); not_available(); }
void DeleteButton() { ToolButtonHit(6); not_available(); }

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
