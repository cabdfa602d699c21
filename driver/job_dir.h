// Job directories: frames rendered side by side run each in a directory of
// its own, because the frame generator writes fixed names (its scene and
// batch file, platform/render_files.h) in its current directory.  There is
// one job directory per running slot, ".zefd_<pid>_<slot>" inside the
// project directory, set up once with a symbolic link to every entry of
// the project directory (so the generator and the raytracer see the
// project's files without copies) and cleaned between the frames it runs.  The
// files a frame writes are the job's own; after a good run they are moved
// into the project directory by a rename, so no image there ever appears
// half-written.
#ifndef VELTO_DRIVER_JOB_DIR_H
#define VELTO_DRIVER_JOB_DIR_H

#include <cstdio>

// Names the job directory of slot `slot` into `dir` (capacity `size`),
// creates it and fills it with links to the project entries (the current
// directory), leaving out job directories and the files a frame writes
// (the generator's scenes, its batch file, "*.pov-state").  Returns 0
// done, 1 failed (errno set).
int make_job_dir(char *dir, int size, int slot);

// Links the file `name` of job directory `from` into job directory `dir`,
// so that a run in `dir` sees a file another job's program wrote.
// Returns 0 done, 1 failed (errno set).
int link_job_file(const char *dir, const char *from, const char *name);

// Readies the job directory `dir` for its next frame: removes every entry
// that is not a symbolic link (what the last frame made) and links again
// each project entry whose link went that way or, as `unlinked` ("" for
// none), by unlink_job_link.  Returns 0 done, 1 when an entry could not be
// removed or linked (errno set).
int clean_job_dir(const char *dir, const char *unlinked);

// Removes the link `name` from the job directory `dir` if it is one, so
// that a program writing that name writes a file of the job's own.
// Returns 1 when a link was removed, else 0.
int unlink_job_link(const char *dir, const char *name);

// The names of the regular files in job directory `dir`, at most `max` of
// them, into `names`; returns how many.  What a frame's generator leaves is
// noted this way, so that only what the raytracer made counts as results.
int list_job_files(const char *dir, char names[][64], int max);

// What the mover of a job directory's new files leaves where it is: the
// files named in `names`, as they are (those that were there before the
// run whose files are moved: list_job_files), and with `frame_files` also
// every file of the generator's (its scenes and batch files,
// platform/render_files.h) and of zefd's own (".zefd_*": logs, the
// wrapper scene).
class ignore_list {
public:
    char names[16][64] = {};
    int count = 0;
    int frame_files = 0;
};

// The one mover of a job directory's new files into the project: moves
// every regular file of job directory `dir` that `ignore` does not name
// into the project directory (the current one) by a rename, in the order
// of their names: the file `image` (the raytracer's image, "" for none) as
// `kept`, every other one under its own name.  The moved names, as they
// are in the project, are listed in `moved` (capacity `size`; the end is
// cut when they do not fit), separated by ", ".  Returns 0 done, 1 when a
// rename failed (errno set; the files moved before it stay, and are
// listed).
int move_new_files(const char *dir, const ignore_list *ignore, const char *image, const char *kept,
                   char *moved, int size);

// Copies the file `name` of job directory `dir` (a program's log) to `to`;
// nothing when there is none.
void print_job_log(const char *dir, const char *name, FILE *to);

// Removes the job directory and everything in it, links not followed.
void remove_job_dir(const char *dir);

// Tells whether job directories can be made in the project directory (the
// file system may not hold symbolic links): 0 yes, 1 no (errno set).
int job_dirs_work();

// Whether the file `path` holds `text` (at most 64 bytes): 1 or 0.
int file_holds(const char *path, const char *text);

// Whether the file `path` holds the text "../": a frame whose scene or
// batch file does names a path through "..", and a job directory lies one
// level below the project, where such a path (an include file
// "../lib/set.inc", an image "+O../frames/x.png") names a place inside the
// project instead of beside it.  Such a range renders one frame after
// another in the project directory.  Returns 1 or 0.
int file_names_parent(const char *path);

// The same for the files a frame made in job directory `dir` (its logs
// ".zefd_*" left out): 1 with the first such file's name in `where`
// (capacity `size`), else 0.
int job_names_parent(const char *dir, char *where, int size);

// Removes the job directories left in the project directory by zefd runs
// that are no longer alive.
void remove_stale_job_dirs();

#endif
