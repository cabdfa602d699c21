// The swap file "$velto.swp": the editor's working state (3D view, project
// name, current frame, current object and path) as a 374-byte image with
// 16-bit little-endian integers and IEEE single reals, written field by
// field, and the render copy of the animation handed over with it
// (render_copy_name, platform/render_files.h).
#ifndef EDITOR_FILEIO_SWAP_H
#define EDITOR_FILEIO_SWAP_H

#include "editor/document/project_file.h"

class xwindow;

const int SWAP_SIZE = 374;      // bytes of the swap file
const int SWAP_VIEW_SIZE = 250; // bytes of the view state at its start

// Fills bytes[SWAP_SIZE] from the 3D view window, the project name, the
// current frame and the names of the current object and path (all zero
// when there is none).
void swap_encode(unsigned char *bytes);
// Reads an image back: the view state goes over view (nothing when null;
// view and zoom numbers outside their tables are replaced by the top view
// and step 8); the name, frame, object and path names go to the given
// buffers (name holds 80 bytes, the two names 21), terminated.
void swap_decode(const unsigned char *bytes, xwindow *view, char *name, int *frame, char *oname,
                 char *pname);
// Writes the render copy alone (a render beside the editor needs no swap
// file); 0 done, 1 failed (reported).
int write_render_copy();
// Writes the swap file and the render copy, and the marker changes_file
// when the project has unsaved changes (else removes it); 0 done, 1 failed
// (reported; the caller must not hand over to the other program).
int write_swapfile();
// Restores the working state from the swap file and reloads the render copy
// under the project's own name; the current object and path are selected
// again by name when they still exist; a marker changes_file marks the
// project changed (it stays until the project is saved, so that a second
// restart from the same hand-over still counts the changes as unsaved).
// 0 done; 1 when the swap file
// cannot be read (nothing changed) or the render copy cannot be loaded
// (the rest is restored); both are reported.
int read_swapfile();

#endif
