// Job directories: each frame rendered side by side with others runs in a
// directory of its own, ".zefd_<pid>_<frame>" inside the project
// directory, because the frame generator writes fixed names ("tmp_rndr"
// files, "$TMP_BAT.BAT") in its current directory.  The job directory
// holds a symbolic link to every entry of the project directory, so the
// generator and the raytracer see the project's files without copies; the
// files they write are the job's own, and a finished image is moved into
// the project directory by a rename, so it never appears half-written.
#ifndef VELTO_DRIVER_JOB_DIR_H
#define VELTO_DRIVER_JOB_DIR_H

// Names the job directory for `frame` into `dir` (capacity `size`),
// creates it and fills it with links to the project entries (the current
// directory), leaving out job directories and the files a frame writes
// ("tmp_rndr*", "$TMP_BAT.BAT", "*.pov-state").  Returns 0 done, 1 failed
// (errno set).
int make_job_dir(char *dir, int size, int frame);

// Removes the link `name` from the job directory `dir` if it is one, so
// that a program writing that name writes a file of the job's own.
void unlink_job_link(const char *dir, const char *name);

// Moves the image `name` written in job directory `dir` to the same name
// in the project directory (a rename, so atomic).  Returns 0 when it was
// moved or the job holds no file of its own by that name (an image written
// elsewhere), 1 when the rename failed (errno set).
int move_job_image(const char *dir, const char *name);

// Removes the job directory and everything in it, links not followed.
void remove_job_dir(const char *dir);

// Tells whether job directories can be made in the project directory (the
// file system may not hold symbolic links): 0 yes, 1 no (errno set).
int job_dirs_work();

// Removes the job directories left in the project directory by zefd runs
// that are no longer alive.
void remove_stale_job_dirs();

#endif
