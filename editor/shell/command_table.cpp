// The command table of the editor with the keyboard's bindings and the
// lines of the menus: the one place where input meets actions.
#include "editor/shell/command_table.h"

#include <iterator>

#include "editor/commands/about.h"
#include "editor/command_ids.h"
#include "editor/shell/config_menu.h"
#include "editor/commands/fileio.h"
#include "editor/shell/main_loop.h"
#include "editor/commands/ftools.h"
#include "editor/commands/lastframe.h"
#include "editor/commands/links.h"
#include "editor/commands/objdialog.h"
#include "editor/commands/pathdialog.h"
#include "editor/commands/pathtools.h"
#include "editor/commands/undo_commands.h"
#include "editor/commands/view_commands.h"
#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/shell/render.h"
#include "editor/shell/render_job.h"
#include "editor/shell/run_mode.h"
#include "editor/shell/startup.h"
#include "editor/shell/tools.h"
#include "editor/document/undo.h"
#include "editor/commands/viewdrag.h"
#include "model/globals.h"
#include "platform/keycodes.h"
#include "ui/controls.h"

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

// The whole keyboard of the main loop: codes as getkey returns them.
struct key_binding {
    int code;
    int id;
};

static const key_binding key_table[] = {
    {K_ESC, CMD_ESCAPE},
    {'Q', CMD_QUIT},
    {'q', CMD_QUIT},
    {'?', CMD_HELP},
    {'H', CMD_HELP},
    {'h', CMD_HELP},
    {K_F1, CMD_HELP},
    {'A', CMD_PLAY},
    {'a', CMD_PLAY},
    {'F', CMD_FRONT},
    {'f', CMD_FRONT},
    {'R', CMD_RIGHT},
    {'r', CMD_RIGHT},
    {'T', CMD_TOP},
    {'t', CMD_TOP},
    {'P', CMD_PERSP},
    {'p', CMD_PERSP},
    {'N', CMD_NEW},
    {'n', CMD_NEW},
    {'S', CMD_SAVE},
    {'s', CMD_SAVE},
    {ctrl_key('z'), CMD_UNDO},
    {ctrl_key('y'), CMD_REDO},
    // Frame stepping and playback on keys the table above leaves free.
    {K_RIGHT, CMD_NEXT},
    {K_LEFT, CMD_PREV},
    {K_HOME, CMD_FIRST},
    {K_END, CMD_LAST},
    {K_SPACE, CMD_PLAY},
};

static const menu_line file_lines[] = {{"New", CMD_NEW},   {"Open", CMD_OPEN},
                                       {"Save", CMD_SAVE}, {"About", CMD_ABOUT},
                                       {"Help", CMD_HELP}, {"Quit", CMD_QUIT}};
static const menu_line object_lines[] = {{"New", CMD_NEW_OBJECT},
                                         {"Edit", CMD_EDIT_OBJECT},
                                         {"Copy", CMD_COPY_OBJECT},
                                         {"Delete", CMD_DELETE_OBJECT},
                                         {"Links", CMD_LINK_OBJECT}};
static const menu_line path_lines[] = {{"New", CMD_NEW_PATH},   {"Edit", CMD_EDIT_PATH},
                                       {"Copy", CMD_COPY_PATH}, {"Delete", CMD_DELETE_PATH},
                                       {"Flip X", CMD_FLIP_X},  {"Flip Y", CMD_FLIP_Y},
                                       {"Flip Z", CMD_FLIP_Z}};

static const char *verify_caption() { return gdata.cmd_verify ? "Verify is ON" : "Verify is OFF"; }
static const char *handover_caption()
{
    return handover_mode() ? "Hand-over is ON" : "Hand-over is OFF";
}

static const menu_line render_lines[] = {{"View current frame", CMD_VIEW_FRAME},
                                         {"Edit source", CMD_EDIT_SOURCE},
                                         {"Preview 1", CMD_RENDER_PREVIEW1},
                                         {"Preview 2", CMD_RENDER_PREVIEW2},
                                         {"Final", CMD_RENDER_FINAL},
                                         {"Build", CMD_BUILD},
                                         {"Play", CMD_PLAY_ANIM},
                                         {gdata.usr1def, CMD_USER1},
                                         {gdata.usr2def, CMD_USER2},
                                         {gdata.usr3def, CMD_USER3}};
// The user lines keep the padding they have always been shown with.
static const menu_line configure_lines[] = {{"Preview 1", CMD_SET_PREVIEW1},
                                            {"Preview 2", CMD_SET_PREVIEW2},
                                            {"Final", CMD_SET_FINAL},
                                            {nullptr, CMD_VERIFY, verify_caption},
                                            {"Images", CMD_SET_IMAGES},
                                            {"Animation", CMD_SET_ANIMATION},
                                            {"Raytracer", CMD_SET_RAYTRACER},
                                            {"Builder", CMD_SET_BUILDER},
                                            {"Player", CMD_SET_PLAYER},
                                            {"Image viewer", CMD_SET_VIEWER},
                                            {"Text editor", CMD_SET_EDITOR},
                                            {"User 1     ", CMD_SET_USER1},
                                            {"User 2      ", CMD_SET_USER2},
                                            {"User 3      ", CMD_SET_USER3},
                                            {nullptr, CMD_HANDOVER, handover_caption}};

const menu_table file_menu = {file_lines, (int)std::size(file_lines)};
const menu_table object_menu = {object_lines, (int)std::size(object_lines)};
const menu_table path_menu = {path_lines, (int)std::size(path_lines)};
const menu_table render_menu = {render_lines, (int)std::size(render_lines)};
const menu_table configure_menu = {configure_lines, (int)std::size(configure_lines)};

command_fn command_action(int id)
{
    for (const command &c : command_table)
        if (c.id == id) return c.act;
    return nullptr;
}

int command_enabled(int id)
{
    if (!command_action(id)) return 0;
    Control *button = control_by_id(id);
    if (!button) return 1;
    return button->active && (button->group_id == 0 || (button->group_id & ctl_msk));
}

int run_command(int id)
{
    if (!command_enabled(id)) return 1;
    command_action(id)();
    return 0;
}

int key_command_id(int code)
{
    for (const key_binding &k : key_table)
        if (k.code == code) return k.id;
    return CMD_NONE;
}
