// The animation file writer.
#ifndef MODEL_WRITER_H
#define MODEL_WRITER_H

#include <cstdio>

#include "model/globals.h"

// written by writer.cpp (create_objfile, print_objfile); read by the print_ functions and tests
extern FILE *out; // stream the print_ functions write to
// written by editor/ (fileio, fileio_swap, startup); read by writer.cpp and editor/
extern char file_nm[FILE_NAME_SIZE]; // project name shown in the header

// Writes the whole animation to path.  0 done.  1 failed: a file that
// cannot be opened is shown as an alert ("Failed to open %s for output")
// and nothing is written; a write, flush or close that fails afterwards is
// shown as "Failed to write %s: REASON", the system's reason when one is
// known (the file is then incomplete).
int create_objfile(const char *path);
// Writes the whole animation (header, settings, paths, objects) to fp,
// which the caller has opened and closes; "Writing file..." is on the
// message line meanwhile.  0 done; 1 a write failed (nothing shown; the
// rest is not written; errno is that of the failed write).  The stream is
// not flushed.
int print_objfile(FILE *fp);
// One block or line on out; 0 done, 1 a write failed.
int print_path(s_path *pp);
int print_obj(s_object *po);
int print_key(key *pk);

#endif
