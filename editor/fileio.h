// Project files and the swap file.  Open and Save of the File menu load
// and write the animation file named by file_nm; the swap file carries the
// editor's working state (view, project name, frame, selection) across the
// run of another program, together with the render copy of the animation.
//
// Every file is written safely: into a new temporary file in the same
// directory, renamed over the old file only when the whole file was written
// and closed without error.  On any error the old file stays as it was and
// the failure is shown in red on the message line.
#ifndef EDITOR_FILEIO_H
#define EDITOR_FILEIO_H

#include "model/writer.h"          // file_nm, the project file name

class xwindow;

const int SWAP_SIZE = 374;          // bytes of the swap file
const int SWAP_VIEW_SIZE = 250;     // bytes of the view state at its start
const int MSG_TEXT_SIZE = 132;

extern const char *const swap_file;    // "$velto.swp"
extern const char *const render_file;  // "$RENDER.ZEF"
extern const char *const default_ext;  // "ZEF"

extern char save_nm[FILE_NAME_SIZE];   // file_nm when a dialog opened
extern char msg[MSG_TEXT_SIZE];        // message text

// Replaces the extension of name by "." + ext (SCENE.TXT -> SCENE.ZEF,
// C:\SCENES\TEST -> C:\SCENES\TEST.ZEF).  name holds FILE_NAME_SIZE bytes;
// a longer result is cut.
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
// The "Open file:" dialog.
void open_dlg();
// File menu Open: a pick list of the .ZEF files of the current directory
// with " Other " first; straight to the dialog when there are none.
void open_objs();
// File menu Save (and the S key): asks for the name, then writes.
void save_objs();
// Appends " NAME \r" items of the files "*." ext of the current directory
// to buf (capacity bufsize, terminator included), sorted by name, skipping
// directories and names starting with '$'; at most maxnbr directory
// entries are looked at.  Returns the number of names added.
int file_list(const char *ext, char *buf, int bufsize, int maxnbr);

// Writes the animation to name safely (see above); 0 done, 1 failed (the
// failure is on the message line, the old file untouched).
int write_objfile(const char *name);

// The swap file image: fills bytes[SWAP_SIZE] from the 3D view window, the
// project name, the current frame and the names of the current object and
// path, little-endian and field by field.
void swap_encode(unsigned char *bytes);
// Reads an image back: the view state goes over view (nothing when null;
// view and zoom numbers outside their tables are replaced by the top view
// and step 8); the name, frame, object and path names go to the given
// buffers (name holds FILE_NAME_SIZE bytes, the two names 21), terminated.
void swap_decode(const unsigned char *bytes, xwindow *view, char *name, int *frame,
                 char *oname, char *pname);
// Writes the swap file and the render copy; 0 done, 1 failed (reported;
// the caller must not hand over to the other program).
int write_swapfile();
// Restores the working state from the swap file and reloads the render copy
// under the project's own name; the current object and path are selected
// again by name when they still exist.  0 done; 1 when the swap file
// cannot be read (nothing changed) or the render copy cannot be loaded
// (the rest is restored); both are reported.
int read_swapfile();

// 1 after the last write of a project, swap or render file failed (its
// message is on the message line); 0 after a write that succeeded.  The
// File menu leaves the message line alone while it is set.
extern int save_failed;

// A file name fitted into width characters for the message line: a longer
// name is cut at the left and starts with "..." so that its end stays
// visible.  dest holds size bytes; the result is also cut to size - 1.
void fit_file_name(char *dest, int size, const char *name, int width);

#endif
