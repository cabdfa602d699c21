// The ids of the main screen's buttons, one for each button of the panel
// table (editor/panel.cpp).  Code finds, enables and lights a button by
// its id (ui/controls.h); the caption is only what the button shows.
#ifndef EDITOR_CONTROL_IDS_H
#define EDITOR_CONTROL_IDS_H

enum control_id {
    CTL_NONE = 0,
    // "View" window: views, zoom, display toggles, perspective tools.
    CTL_FRONT,
    CTL_RIGHT,
    CTL_TOP,
    CTL_ZOOM_IN,
    CTL_ZOOM_OUT,
    CTL_GRID,
    CTL_SHOW_PATH,
    CTL_SHOW_OBJ,
    CTL_SHOW_LINK,
    CTL_PERSP,
    CTL_ANGLE_TOOL,
    CTL_ZOOM_TOOL,
    CTL_DIST_TOOL,
    CTL_PAN_TOOL,
    CTL_CAMERA,
    // "Project" window: the pull-down menus.
    CTL_FILE,
    CTL_OBJECT,
    CTL_PATH,
    // "Key" window: the last-frame button, playback and frame stepping.
    CTL_LAST_FRAME,
    CTL_PLAY,
    CTL_SPEED,
    CTL_FIRST,
    CTL_LAST,
    CTL_PREV,
    CTL_NEXT,
    // "Path Editor" window: path tools, axes, points.
    CTL_DRAG,
    CTL_SIZE,
    CTL_SPIN,
    CTL_ADD_POINT,
    CTL_AXIS_X,
    CTL_AXIS_Y,
    CTL_AXIS_Z,
    CTL_REMOVE_POINT,
    // "Key" window: the key tools, in the order of TOOL_ADD .. TOOL_DELETE.
    CTL_ADD,
    CTL_EDIT,
    CTL_MOVE,
    CTL_SHIFT,
    CTL_COPY,
    CTL_DELETE,
    // "Render" window.
    CTL_RENDER,
    CTL_CONFIGURE,
    // In place of the memory read-out while a render runs beside the editor.
    CTL_STOP_RENDER,
};

// The group of the buttons shown only while a render runs beside the
// editor (the Stop button): in ctl_msk only then.
const int RENDER_GROUP = 4;

#endif
