// The ids of the editor's commands: every user action is one command, run
// by its id through the command table (editor/shell/command_table.h), whatever input
// asked for it.  A button of the main screen carries the id of its
// command (ui/controls.h finds, enables and lights it by the id); the
// caption is only what the button shows.
#ifndef EDITOR_COMMAND_IDS_H
#define EDITOR_COMMAND_IDS_H

enum command_id {
    CMD_NONE = 0,
    // "View" window: views, zoom, display toggles, perspective tools.
    CMD_FRONT,
    CMD_RIGHT,
    CMD_TOP,
    CMD_ZOOM_IN,
    CMD_ZOOM_OUT,
    CMD_GRID,
    CMD_SHOW_PATH,
    CMD_SHOW_OBJ,
    CMD_SHOW_LINK,
    CMD_PERSP,
    CMD_ANGLE_TOOL,
    CMD_ZOOM_TOOL,
    CMD_DIST_TOOL,
    CMD_PAN_TOOL,
    CMD_CAMERA,
    // "Project" window: the pull-down menus.
    CMD_FILE,
    CMD_OBJECT,
    CMD_PATH,
    // "Key" window: the last-frame button, playback and frame stepping.
    CMD_LAST_FRAME,
    CMD_PLAY,
    CMD_SPEED,
    CMD_FIRST,
    CMD_LAST,
    CMD_PREV,
    CMD_NEXT,
    // "Path Editor" window: path tools, axes, points.
    CMD_DRAG_TOOL,
    CMD_SIZE_TOOL,
    CMD_SPIN_TOOL,
    CMD_ADD_POINT,
    CMD_AXIS_X,
    CMD_AXIS_Y,
    CMD_AXIS_Z,
    CMD_REMOVE_POINT,
    // "Key" window: the key tools, in the order of TOOL_ADD .. TOOL_DELETE.
    CMD_ADD,
    CMD_EDIT,
    CMD_MOVE,
    CMD_SHIFT,
    CMD_COPY,
    CMD_DELETE,
    // "Render" window: the two menus.
    CMD_RENDER,
    CMD_CONFIGURE,
    // In place of the memory read-out while a render runs beside the editor.
    CMD_STOP_RENDER,

    // Commands without a button of their own, from here on.
    // The File menu.
    CMD_NEW,
    CMD_OPEN,
    CMD_SAVE,
    CMD_ABOUT,
    CMD_HELP,
    CMD_QUIT,
    CMD_IMPORT,
    // The Object menu.
    CMD_NEW_OBJECT,
    CMD_EDIT_OBJECT,
    CMD_COPY_OBJECT,
    CMD_DELETE_OBJECT,
    CMD_LINK_OBJECT,
    // The Path menu.
    CMD_NEW_PATH,
    CMD_EDIT_PATH,
    CMD_COPY_PATH,
    CMD_DELETE_PATH,
    CMD_FLIP_X,
    CMD_FLIP_Y,
    CMD_FLIP_Z,
    // The Render menu.
    CMD_VIEW_FRAME,
    CMD_EDIT_SOURCE,
    CMD_RENDER_PREVIEW1,
    CMD_RENDER_PREVIEW2,
    CMD_RENDER_FINAL,
    CMD_BUILD,
    CMD_PLAY_ANIM,
    CMD_USER1,
    CMD_USER2,
    CMD_USER3,
    // The Configure menu.
    CMD_SET_PREVIEW1,
    CMD_SET_PREVIEW2,
    CMD_SET_FINAL,
    CMD_VERIFY,
    CMD_SET_IMAGES,
    CMD_SET_ANIMATION,
    CMD_SET_RAYTRACER,
    CMD_SET_BUILDER,
    CMD_SET_PLAYER,
    CMD_SET_VIEWER,
    CMD_SET_EDITOR,
    CMD_SET_USER1,
    CMD_SET_USER2,
    CMD_SET_USER3,
    CMD_HANDOVER,
    // Keys alone: Esc (ends a render beside the editor, else quits), undo
    // and redo; the wheel's notches in the 3D view.
    CMD_ESCAPE,
    CMD_UNDO,
    CMD_REDO,
    CMD_WHEEL_IN,
    CMD_WHEEL_OUT,

    CMD_COUNT
};

// The group of the buttons shown only while a render runs beside the
// editor (the Stop button): in ctl_msk only then.
const int RENDER_GROUP = 4;

#endif
