// One render of a project at a time.  Two renders in one project directory
// (from two terminals, from the editor and a terminal, from a farm and a
// terminal) would write the same scene, batch and image files and give
// frames of each other's pictures.  A render holds a lock on the lock file
// in the project directory (render_lock_name of platform/render_files.h,
// which the editor looks at too; flock, which the system drops when the
// process dies, however it dies); the file holds a line that describes
// the render, for the one refused.  The tasks of one range that a
// scheduler farms out ("zefd --job-dir", each in a job directory of its
// own) share the lock among themselves; any other render has it alone.
// zefd-farm takes the same lock.
#ifndef VELTO_DRIVER_PROJECT_LOCK_H
#define VELTO_DRIVER_PROJECT_LOCK_H

// Takes the lock of the project in the current directory: shared when
// `shared` is 1, else alone, with `what` as the description of this render.
// Returns 0 taken; 1 when another render holds it, with its description in
// `holder` (capacity `size`; "" when it wrote none); -1 when locks do not
// work here (errno set: the render goes on without one).
int take_project_lock(int shared, const char *what, char *holder, int size);

// Gives the lock back; the lock file goes when no one else holds it.
void release_project_lock();

#endif
