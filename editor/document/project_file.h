// The files of a project directory: the project file's extension, the
// list of the animation files, and the names of the files the hand-over
// leaves beside the project (editor/shell/fileio_swap.h; the render copy
// it writes for the render driver is render_copy_name of
// platform/render_files.h).
#ifndef EDITOR_PROJECT_FILE_H
#define EDITOR_PROJECT_FILE_H

extern const char *const default_ext; // "ZEF"

extern const char *const swap_file;    // "$velto.swp"
extern const char *const changes_file; // "$velto.chg": unsaved changes handed over

// Replaces the extension of name by "." + ext (SCENE.TXT -> SCENE.ZEF,
// C:\SCENES\TEST -> C:\SCENES\TEST.ZEF).  name holds FILE_NAME_SIZE bytes;
// the directory and the base name are kept whole (a name that would not
// fit with the extension loses the end of its base name).
void set_extension(char *name, const char *ext);
// Appends " NAME \r" items of the files "*." ext of the current directory
// to buf (capacity bufsize, terminator included), sorted by name, skipping
// directories and names starting with '$'; at most maxnbr directory
// entries are looked at.  Returns the number of names added.
int file_list(const char *ext, char *buf, int bufsize, int maxnbr);

#endif
