// The files around the scenes of a chunked render: the wrapper scene that
// POV-Ray's animation loop renders (it includes each frame's scene by its
// number) and the files the scenes write themselves (#fopen), which reach
// the project directory as they do frame by frame.
#ifndef VELTO_DRIVER_CHUNK_SCENES_H
#define VELTO_DRIVER_CHUNK_SCENES_H

#include "frame_range.h"

// Name of the wrapper scene in a job directory.
extern const char *const wrapper_name;

// Writes the wrapper scene into the job directory `dir`: it includes the
// scene (range_scene_name, with the extension `ext`) of the range's frame
// that POV-Ray's loop is at, after the leading "#version ...;"
// directive of the scene `first_scene` when it has one (POV-Ray takes the
// language version from the first declaration of the scene it is given,
// so the included scene then parses as it does alone).  Returns 0 done, 1
// failed (errno set).
int write_wrapper(const char *dir, const frame_range *range, const char *ext,
                  const char *first_scene);

// Whether the scenes write files of their own: the scene `scene` or a
// scene or include file of the project (".pov", ".inc", ".mcr", ".mac")
// holds "#fopen".  1 or 0.
int scenes_write_files(const char *scene);

// Brings the files the scenes of `what` ("frames 7 to 9") wrote in job
// directory `dir` (its regular files that are none of the generator's
// scenes and batch files, nor zefd's own, ".zefd_*") into the project
// directory by a rename, under their own names, and names them.  After a
// run that ended badly (`trouble`, "failed" or "was stopped"; null for
// none) they come too, as the frames before it were done and their files
// would otherwise be lost, and the report says they may be incomplete.
// Returns 0, or 1 when a rename failed (reported).
int bring_scene_files(const char *dir, const char *what, const char *trouble);

#endif
