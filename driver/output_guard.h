// Keeps a failed raytracer run from leaving a half-written image behind.
//
// Before the batch file runs, the image it is to write is read from its
// command (the raytracer's output option "+oNAME", "-oNAME" or
// "output_file_name=NAME") and that file's state noted; after a failed run
// the file is removed when that run created or changed it.  An image left
// from an earlier good run that the failed run did not touch is kept.
//
// POV-Ray that fails or is stopped while rendering leaves its render state
// file beside the image: the image's name with its extension replaced by
// ".pov-state" ("demo0007.png" gives "demo0007.pov-state"), as large as
// the whole image in memory.  Only a full disk or a stop leaves it, and
// zefd never continues a render, so a state file the failed run created is
// removed too; one that was there before the run is kept.
#ifndef VELTO_DRIVER_OUTPUT_GUARD_H
#define VELTO_DRIVER_OUTPUT_GUARD_H

class output_guard {
public:
    char name[256] = ""; // image named by the command; "" when none
    int existed = 0;     // the file was there before the run
    long long size = 0;
    long long mtime_ns = 0;
    unsigned long long inode = 0;
    char state[256] = "";  // its render state file; "" when no image is named
    int state_existed = 0; // the state file was there before the run
};

// Finds the output image named in the command line `line`; writes it to
// `name` (capacity `size`) and returns 0, or returns 1 when the line names
// none (no option, or "-" for standard output).
int find_output_name(const char *line, char *name, int size);

// Finds the output image named by the command of the batch file `batch`
// (read_batch_line); 0 found, 1 none.
int batch_output_name(const char *batch, char *name, int size);

// Reads the batch file `batch` and notes the state of the image its
// command names.  Returns 0 when an image name was found, 1 otherwise.
int guard_output(output_guard *guard, const char *batch);

// Notes the state of the image file `name` ("" for none) before a run,
// and whether its render state file is there.  `name` is the file POV-Ray
// writes, with the extension of its type (frame_image.h).
void guard_file(output_guard *guard, const char *name);

// The render state file POV-Ray leaves for the image `image` into `state`
// (capacity `size`): its last extension, if any, replaced by ".pov-state".
void state_file_name(const char *image, char *state, int size);

// Before a run: removes a symbolic link standing under the guarded image's
// name or its state file's, so the run writes a file of its own there
// rather than through the link.  Returns 1 when it removed one.
int drop_planted_links(const output_guard *guard);

// After a failed or stopped run: removes the render state file when the
// run created it.  Returns 1 when a file was removed, 0 otherwise.
int drop_state_file(const output_guard *guard);

// After a failed run: removes the guarded image when the run created or
// changed it.  Returns 1 when a file was removed, 0 otherwise.
int drop_partial_output(const output_guard *guard);

#endif
