// The project commands of the File menu: New, and Open and Save, which
// load and write the animation file named by file_nm (every file name
// opened or saved gets the extension "ZEF", editor/document/project_file.h;
// every file is written safely, editor/document/fileio_write.h); and the
// wholesale resets of the windows after the scene changed (New, a file
// load, a restart).
#ifndef EDITOR_FILEIO_H
#define EDITOR_FILEIO_H

#include "editor/document/fileio_write.h"
#include "editor/document/project_file.h"
#include "model/writer.h" // file_nm, the project file name

// 1 when the file exists and the user declines to replace it ("Replace
// existing %s?", "Yes" / "Cancel"); 0 when it does not exist or may go.
int file_already_exists(const char *name);
// Loads the animation named by file_nm (given the extension "ZEF") into an
// emptied scene.  0 done, 1 the file could not be read (reported).
int obj_open();
// Buttons of the "Open file:" dialog.
void obj_open_ok();
void obj_open_cancel();
// The "Open file:" dialog; Cancel or Esc puts file_nm back.
void open_dlg();
// File menu Open: a pick list of the .ZEF files of the current directory
// with " Other " first; straight to the dialog when there are none.
void open_objs();
// Loads the project file named by file_nm again as Open does (a file that
// cannot be read leaves the project as it was), staying on the current
// frame where the animation still has it.  0 loaded, 1 not.
int reload_project();
// File menu Save (and the S key): asks for the name, then writes safely.
void save_objs();
// Lists, timeline and frame back to the start after the scene changed
// wholesale; stops playback; draws once at the end.
void reset_winds();
// Empties the scene and resets every window.
void clear_all();
// "New": asks "Delete all?", then clear_all and the file name "UNTITLED".
void new_command();

#endif
