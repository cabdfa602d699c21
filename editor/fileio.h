// Project files.  Open and Save of the File menu load and write the
// animation file named by file_nm; every file name opened or saved gets the
// extension "ZEF".  The swap file (fileio_swap.h) carries the working state
// across the run of another program; every file is written safely
// (fileio_write.h).
#ifndef EDITOR_FILEIO_H
#define EDITOR_FILEIO_H

#include "editor/fileio_swap.h"
#include "editor/fileio_write.h"
#include "model/writer.h" // file_nm, the project file name

extern const char *const default_ext; // "ZEF"

// Replaces the extension of name by "." + ext (SCENE.TXT -> SCENE.ZEF,
// C:\SCENES\TEST -> C:\SCENES\TEST.ZEF).  name holds FILE_NAME_SIZE bytes;
// the directory and the base name are kept whole (a name that would not
// fit with the extension loses the end of its base name).
void set_extension(char *name, const char *ext);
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
// Appends " NAME \r" items of the files "*." ext of the current directory
// to buf (capacity bufsize, terminator included), sorted by name, skipping
// directories and names starting with '$'; at most maxnbr directory
// entries are looked at.  Returns the number of names added.
int file_list(const char *ext, char *buf, int bufsize, int maxnbr);

#endif
