// The command table of the editor: every command with its action, and the
// pull-down buttons, whose chosen line runs its command.
#include "editor/shell/command_table.h"

#include "editor/command_ids.h"
#include "editor/commands/about.h"
#include "editor/commands/fileio.h"
#include "editor/commands/ftools.h"
#include "editor/commands/lastframe.h"
#include "editor/commands/links.h"
#include "editor/commands/objdialog.h"
#include "editor/commands/pathdialog.h"
#include "editor/commands/pathtools.h"
#include "editor/commands/playback.h"
#include "editor/commands/undo_commands.h"
#include "editor/commands/view_commands.h"
#include "editor/commands/viewdrag.h"
#include "editor/document/document.h"
#include "editor/shell/bindings.h"
#include "editor/shell/config_menu.h"
#include "editor/shell/import_menu.h"
#include "editor/shell/quit.h"
#include "editor/shell/render.h"
#include "editor/shell/render_job.h"
#include "editor/shell/run_mode.h"
#include "editor/shell/tools.h"
#include "editor/views/status.h"
#include "editor/views/grobj.h"
#include "ui/controls.h"

// Pairs an id with a function that takes and returns nothing, so an action finds what it works on
// in shared state.
struct command {
    int id;
    command_fn act;
};

// Every command, with the action it runs.
static const command command_table[] = {
    {CMD_FRONT, SetFrontView},
    {CMD_RIGHT, SetRightView},
    {CMD_TOP, SetTopView},
    {CMD_ZOOM_IN, ZoomIn},
    {CMD_ZOOM_OUT, ZoomOut},
    {CMD_GRID, ToggleGrid},
    {CMD_SHOW_PATH, TogglePath},
    {CMD_SHOW_OBJ, ToggleObj},
    {CMD_SHOW_LINK, ToggleLink},
    {CMD_PERSP, SetPerspView},
    {CMD_ANGLE_TOOL, SetAngleTool},
    {CMD_ZOOM_TOOL, SetZoomTool},
    {CMD_DIST_TOOL, SetDistTool},
    {CMD_PAN_TOOL, SetPanTool},
    {CMD_CAMERA, CameraHit},
    {CMD_FILE, FileBtn},
    {CMD_OBJECT, ObjectBtn},
    {CMD_PATH, PathBtn},
    {CMD_LAST_FRAME, last_frame_diag},
    {CMD_PLAY, PlayButton},
    {CMD_SPEED, SpeedButton},
    {CMD_FIRST, FirstFrame},
    {CMD_LAST, LastFrame},
    {CMD_PREV, PrevFrame},
    {CMD_NEXT, NextFrame},
    {CMD_DRAG_TOOL, SetDragTool},
    {CMD_SIZE_TOOL, SetSizeTool},
    {CMD_SPIN_TOOL, SetSpinTool},
    {CMD_ADD_POINT, MakePoint},
    {CMD_AXIS_X, ToggleX},
    {CMD_AXIS_Y, ToggleY},
    {CMD_AXIS_Z, ToggleZ},
    {CMD_REMOVE_POINT, RemovePoint},
    {CMD_ADD, AddButton},
    {CMD_EDIT, EditButton},
    {CMD_MOVE, MoveButton},
    {CMD_SHIFT, ShiftButton},
    {CMD_COPY, CopyButton},
    {CMD_DELETE, DeleteButton},
    {CMD_RENDER, RenderBtn},
    {CMD_CONFIGURE, ConfigBtn},
    {CMD_STOP_RENDER, StopRender},
    {CMD_NEW, new_command},
    {CMD_OPEN, open_objs},
    {CMD_SAVE, save_objs},
    {CMD_ABOUT, about},
    {CMD_HELP, showhelp},
    {CMD_QUIT, quitmain},
    {CMD_IMPORT, import_scene},
    {CMD_NEW_OBJECT, new_object},
    {CMD_EDIT_OBJECT, edit_object},
    {CMD_COPY_OBJECT, copy_object},
    {CMD_DELETE_OBJECT, delete_object},
    {CMD_LINK_OBJECT, link_object},
    {CMD_NEW_PATH, new_path},
    {CMD_EDIT_PATH, edit_path},
    {CMD_COPY_PATH, copy_path},
    {CMD_DELETE_PATH, delete_path},
    {CMD_FLIP_X, flipx_path},
    {CMD_FLIP_Y, flipy_path},
    {CMD_FLIP_Z, flipz_path},
    {CMD_VIEW_FRAME, ViewFrame},
    {CMD_EDIT_SOURCE, EditSource},
    {CMD_RENDER_PREVIEW1, render_preview1},
    {CMD_RENDER_PREVIEW2, render_preview2},
    {CMD_RENDER_FINAL, render_final},
    {CMD_BUILD, BuildAnim},
    {CMD_PLAY_ANIM, PlayAnim},
    {CMD_USER1, user_program1},
    {CMD_USER2, user_program2},
    {CMD_USER3, user_program3},
    {CMD_SET_PREVIEW1, set_preview1},
    {CMD_SET_PREVIEW2, set_preview2},
    {CMD_SET_FINAL, set_final},
    {CMD_VERIFY, ToggleDebug},
    {CMD_SET_IMAGES, set_images},
    {CMD_SET_ANIMATION, set_animation},
    {CMD_SET_RAYTRACER, set_raytracer},
    {CMD_SET_BUILDER, set_builder},
    {CMD_SET_PLAYER, set_player},
    {CMD_SET_VIEWER, set_viewer},
    {CMD_SET_EDITOR, set_text_editor},
    {CMD_SET_USER1, set_user1},
    {CMD_SET_USER2, set_user2},
    {CMD_SET_USER3, set_user3},
    {CMD_HANDOVER, ToggleHandover},
    {CMD_ESCAPE, escape_key},
    {CMD_UNDO, UndoCmd},
    {CMD_REDO, RedoCmd},
    {CMD_WHEEL_IN, wheel_in},
    {CMD_WHEEL_OUT, wheel_out},
};

// A pull-down menu at its button: the command of the chosen line runs.
static void pull_down(int button, const menu_table &menu)
{
    // The button's id is also the id of the command that opened the menu, so one constant serves
    // for both.
    int id = menu_choice(button, menu);
    // The chosen command goes through run_command again, so it gets the same enabled check as a
    // key or button. When the menu itself was opened by run_command, this call nests inside it,
    // and begin_update and end_update run in nested pairs.
    if (id != CMD_NONE) run_command(id);
}

void FileBtn()
{
    // Cleared before the menu opens, so that a failure seen below comes from the command just
    // chosen and not from an earlier save.
    doc.save_failed = 0;
    pull_down(CMD_FILE, file_menu);
    // A failed save keeps its red message on the line until the next press.
    if (!doc.save_failed) clr_message();
    // Runs whether or not a line was chosen or a save failed.
    show_status();
}

// These four only open their menu; unlike FileBtn they leave the message line and the status
// alone.
void ObjectBtn() { pull_down(CMD_OBJECT, object_menu); }
void PathBtn() { pull_down(CMD_PATH, path_menu); }
void RenderBtn() { pull_down(CMD_RENDER, render_menu); }
void ConfigBtn() { pull_down(CMD_CONFIGURE, configure_menu); }

// Searches the table from the top, so if an id stood there twice the first row would win.
// command_enabled relies on the null for an unknown id.
command_fn command_action(int id)
{
    for (const command &c : command_table)
        if (c.id == id) return c.act;
    return nullptr;
}

int command_enabled(int id)
{
    // Tested before the button, because the line below would otherwise report an unknown id
    // without a button as able to run.
    if (!command_action(id)) return 0;
    Control *button = control_by_id(id);
    // Without a button there is nothing that could be disabled or hidden.
    if (!button) return 1;
    // Group 0 belongs to no group and needs only an active button. Other groups are bit masks that
    // must share a bit with ctl_msk: group 4 passes with ctl_msk 6 (4 & 6 is 4) but not with 3 (4
    // & 3 is 0).
    return button->active && (button->group_id == 0 || (button->group_id & ctl_msk));
}

// The one way in for keys, menu lines and buttons.
int run_command(int id)
{
    // Leaves before begin_update, so a refused command opens no update that would stay unclosed.
    if (!command_enabled(id)) return 1;
    // Update, then draw: the scene is drawn once, when the command is done.
    begin_update();
    // Cannot be null here, since command_enabled has already refused ids without an action.
    command_action(id)();
    // Must follow every begin_update; an early return put between the two would leave the update
    // open.
    end_update();
    return 0;
}
