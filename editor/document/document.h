// The record of the editor's document: beside the model's records of the
// loaded animation (object and path lists, frame range, current frame,
// template name: model/globals.h), the selection the model does not keep,
// the drawing switch of bulk changes, and the last file message.  Beside
// each member: the files that write it, and who only reads it.
#ifndef EDITOR_DOCUMENT_H
#define EDITOR_DOCUMENT_H

#include "model/globals.h"
#include "model/writer.h" // file_nm, the project file name

const int MSG_TEXT_SIZE = 132;

struct editor_document {
    // written by select_path (selection.cpp: the path list, pathdialog,
    // undo, startup, fileio); others read it
    s_path *current_path = nullptr; // selected path, or null
    // written by select_attr (selection.cpp: the attribute list, startup);
    // read by tests
    int current_attr = -1; // selected attribute row, -1 none
    // written by pathtools, listprov (set_path), fileio; read by grobj
    int current_cpts = -1; // selected control point, -1 none
    // written by startup, undo, fileio (off while they rebuild); read by
    // grobj
    unsigned display_enabled = 1; // 0 suppresses all scene drawing
    // The last file message: written by format_with_name; read by fileio,
    // fileio_swap and tests.
    char file_msg[MSG_TEXT_SIZE] = "";
    // 1 after the last write of a project, swap or render file failed (its
    // message is on the message line); 0 after a write that succeeded.  The
    // File menu leaves the message line alone while it is set.  Written by
    // fileio_write, fileio (save_objs), menus (File menu); read by menus,
    // tests.
    int save_failed = 0;
    // Characters that fit on the message line, for the file messages: set
    // by the layout when it makes the line (0 before).
    int message_cols = 0;
    // Shows that the unsaved-changes state flipped (the title line marks
    // it): set by the shell at start-up; called by undo.cpp.
    void (*changed_hook)() = nullptr;
    // Test hook: when non-zero, the key copy of that number (1 = the first)
    // fails as if memory ran out (key_edits, copy_selected_keys).  Written
    // by tests only.
    int copy_fail_at = 0;
};

extern editor_document doc;

#endif
