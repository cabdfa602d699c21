/*
 * Gives render runs going side by side a directory each, filled with symbolic links to the
 * project's entries, so that files of the same name do not collide. The kind of an entry carries
 * the state: a link is project input, while a regular file was put there for or by the run.
 * make_job_dir builds the directory, move_new_files brings results back to the current directory,
 * and clean_job_dir restores the links for another use. All of it works relative to the current
 * directory, which must stay the project's.
 */
#include "job_dir.h"

#include "render_copy.h"

#include "platform/bounded_text.h"
#include "platform/render_files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <dirent.h>
#include <ftw.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Directory names are this prefix, the process id, "_" and a slot, as in ".zefd_1234_2".
// remove_stale_job_dirs reads the id back, so both must change together.
const char *const job_prefix = ".zefd_";

// True for names that are never linked into a job directory.
int is_frame_file(const char *name)
{
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return 1;
    if (strncmp(name, job_prefix, strlen(job_prefix)) == 0) return 1;
    if (is_scene_file(name) || strcasecmp(name, batch_name) == 0) return 1;
    size_t n = strlen(name);
    return n >= 10 && strcasecmp(name + n - 10, ".pov-state") == 0;
}

// 1 when the mover leaves the file `name` where it is.
int ignored(const ignore_list *ignore, const char *name)
{
    // The listed names are compared with case and apply whether or not `frame_files` is set.
    for (int i = 0; i < ignore->count; ++i)
        if (strcmp(ignore->names[i], name) == 0) return 1;
    return ignore->frame_files && (strncmp(name, job_prefix, strlen(job_prefix)) == 0 ||
                                   is_scene_file(name) || is_batch_file(name));
}

int remove_entry(const char *p, const struct stat *, int, struct FTW *)
{
    // A failed removal is passed over so that the walk goes on. A caller that needs to know must
    // look again, as clean_job_dir does.
    remove(p);
    return 0;
}

// Links the project entry `name` (in the current directory, whose full
// path is `cwd`) into job directory `dir`; the render copy's name leads to
// the copy kept at the start of the range.  Returns 0 done, 1 failed.
int link_entry(const char *dir, const char *cwd, const char *name)
{
    char target[8192], link_name[4096];
    const char *kept = kept_render_copy();
    // The target starts with the full project path because a relative one would be resolved from
    // inside the job directory.
    join_path(target, sizeof target, cwd,
              kept[0] && strcasecmp(name, render_copy_name) == 0 ? kept : name);
    join_path(link_name, sizeof link_name, dir, name);
    return symlink(target, link_name) != 0;
}

// Whether the entry `e` of directory `dir` is a regular file or a link,
// as its type says or, where the file system gives none, lstat does.
int entry_type(const char *dir, const struct dirent *e)
{
    if (e->d_type != DT_UNKNOWN) return e->d_type;
    char path[4096];
    join_path(path, sizeof path, dir, e->d_name);
    struct stat st;
    if (lstat(path, &st) != 0) return DT_UNKNOWN;
    if (S_ISLNK(st.st_mode)) return DT_LNK;
    if (S_ISREG(st.st_mode)) return DT_REG;
    return S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
}

} // namespace

int make_job_dir(char *dir, int size, int slot)
{
    snprintf(dir, size, "%s%ld_%d", job_prefix, (long)getpid(), slot);
    // A directory left by an earlier process with the same id would make mkdir fail.
    remove_job_dir(dir);
    if (mkdir(dir, 0755) != 0) return 1;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return 1;
    DIR *d = opendir(".");
    if (!d) return 1;
    // A failed link does not stop the loop. The directory then stays, partly filled, with its name
    // in `dir` for remove_job_dir.
    int failed = 0;
    while (struct dirent *e = readdir(d))
        if (!is_frame_file(e->d_name) && link_entry(dir, cwd, e->d_name) != 0) failed = 1;
    closedir(d);
    return failed;
}

int link_job_file(const char *dir, const char *from, const char *name)
{
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return 1;
    char target[8192], link_name[4096];
    join_path(target, sizeof target, cwd, from);
    join_path(target, sizeof target, target, name);
    join_path(link_name, sizeof link_name, dir, name);
    return symlink(target, link_name) != 0;
}

// Where a run replaced the link "a.inc" by a file of its own, that file is removed and the link to
// the project's "a.inc" is made again. Names are gathered before anything changes, since readdir
// may or may not show entries altered during the reading.
int clean_job_dir(const char *dir, const char *unlinked)
{
    DIR *d = opendir(dir);
    if (!d) return 1;
    std::vector<std::string> made;
    while (struct dirent *e = readdir(d)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        if (entry_type(dir, e) != DT_LNK) made.push_back(e->d_name);
    }
    closedir(d);
    // The caller's name is added even when nothing stands there now, so its link comes back. A
    // name with a slash is refused, as it could lead through a linked directory into the project.
    if (unlinked && unlinked[0] && !strchr(unlinked, '/')) made.push_back(unlinked);
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return 1;
    int failed = 0;
    struct stat st;
    for (auto &name : made) {
        char path[4096];
        join_path(path, sizeof path, dir, name.c_str());
        if (lstat(path, &st) == 0) remove_job_dir(path);
        // remove_job_dir reports nothing, so a second lstat tells whether the entry is gone.
        if (lstat(path, &st) == 0)
            failed = 1;
        else if (!is_frame_file(name.c_str()) && lstat(name.c_str(), &st) == 0 &&
                 link_entry(dir, cwd, name.c_str()) != 0)
            failed = 1;
    }
    return failed;
}

// Once the link is gone, a write under this name makes a file in the job directory instead of
// going through to the project's. A regular file is left alone and gives 0.
int unlink_job_link(const char *dir, const char *name)
{
    char path[4096];
    join_path(path, sizeof path, dir, name);
    struct stat st;
    return lstat(path, &st) == 0 && S_ISLNK(st.st_mode) && unlink(path) == 0;
}

int list_job_files(const char *dir, char names[][64], int max)
{
    DIR *d = opendir(dir);
    if (!d) return 0;
    int n = 0;
    while (struct dirent *e = readdir(d)) {
        if (n < max && entry_type(dir, e) == DT_REG) copy_cut(names[n++], e->d_name, 64);
    }
    closedir(d);
    return n;
}

// Stops at the first failed rename, leaving the rest in `dir`, while `moved` names those already
// brought over. An existing project file of the same name is replaced.
int move_new_files(const char *dir, const ignore_list *ignore, const char *image, const char *kept,
                   char *moved, int size)
{
    if (size > 0) moved[0] = '\0';
    DIR *d = opendir(dir);
    if (!d) return 1;
    std::vector<std::string> results;
    while (struct dirent *e = readdir(d))
        if (entry_type(dir, e) == DT_REG && !ignored(ignore, e->d_name))
            results.push_back(e->d_name);
    closedir(d);
    std::sort(results.begin(), results.end());
    for (auto &name : results) {
        char from[4096];
        join_path(from, sizeof from, dir, name.c_str());
        // With image "a.png" and kept "a0007.png", the file arrives as "a0007.png", so frames do
        // not overwrite one another.
        const char *to = image[0] && name == image ? kept : name.c_str();
        if (rename(from, to) != 0) return 1;
        if (moved[0]) append_cut(moved, ", ", size);
        append_cut(moved, to, size);
    }
    return 0;
}

void remove_job_dir(const char *dir)
{
    struct stat st;
    if (lstat(dir, &st) != 0) return;
    // FTW_PHYS keeps the walk from following links and deleting the project's own files. FTW_DEPTH
    // visits the contents first, as a directory must be empty to be removed.
    nftw(dir, remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

int file_holds(const char *path, const char *text)
{
    FILE *f = fopen(path, "rb");
    if (!f) return 0;
    const size_t block = 4096, len_text = strlen(text);
    // At most 63 bytes are carried between blocks, which the 64 spare bytes of `buf` must hold.
    if (len_text == 0 || len_text > 64) {
        fclose(f);
        return 0;
    }
    char buf[block + 64];
    size_t kept = 0, n;
    int found = 0;
    // Each block is searched with the last bytes of the one before it, so
    // a text across two blocks is seen too.
    while (!found && (n = fread(buf + kept, 1, block, f)) > 0) {
        size_t len = kept + n;
        for (size_t i = 0; i + len_text <= len && !found; ++i)
            found = memcmp(buf + i, text, len_text) == 0;
        // For "../" two bytes are carried, so ".." ending one block and "/" starting the next are
        // found.
        kept = len < len_text - 1 ? len : len_text - 1;
        memmove(buf, buf + len - kept, kept);
    }
    fclose(f);
    return found;
}

// From a job directory "../" leads to the project itself, not to its parent. The bytes are
// searched without parsing, so a match inside a comment counts too.
int file_names_parent(const char *path) { return file_holds(path, "../"); }

int job_names_parent(const char *dir, char *where, int size)
{
    if (size > 0) where[0] = '\0';
    char made[16][64];
    int n = list_job_files(dir, made, 16);
    for (int i = 0; i < n; ++i) {
        if (strncmp(made[i], job_prefix, strlen(job_prefix)) == 0) continue;
        char path[4096];
        join_path(path, sizeof path, dir, made[i]);
        if (file_names_parent(path)) {
            copy_cut(where, made[i], size);
            return 1;
        }
    }
    return 0;
}

void remove_stale_job_dirs()
{
    DIR *d = opendir(".");
    if (!d) return;
    char stale[64][64];
    int n = 0;
    while (struct dirent *e = readdir(d)) {
        if (strncmp(e->d_name, job_prefix, strlen(job_prefix)) != 0) continue;
        long pid = strtol(e->d_name + strlen(job_prefix), nullptr, 10);
        if (pid <= 0 || pid == (long)getpid()) continue;
        // Signal 0 only tests whether the process exists. Errors other than ESRCH, such as EPERM
        // for another user's process, do not prove it gone, so its directory stays.
        if (kill((pid_t)pid, 0) == 0 || errno != ESRCH) continue;
        size_t len = strlen(e->d_name);
        // A name too long is skipped, since a cut one would mean another entry. Directories beyond
        // 64 wait for a later call.
        if (n < 64 && len < sizeof stale[0]) memcpy(stale[n++], e->d_name, len + 1);
    }
    closedir(d);
    for (int i = 0; i < n; ++i) remove_job_dir(stale[i]);
}

// Returns 0 when a directory and a link in it can be made, else 1 with errno from the step that
// failed, saved across the clean-up.
int job_dirs_work()
{
    char dir[128], link_name[160];
    snprintf(dir, sizeof dir, "%s%ld_probe", job_prefix, (long)getpid());
    remove_job_dir(dir);
    if (mkdir(dir, 0755) != 0) return 1;
    join_path(link_name, sizeof link_name, dir, "probe");
    int failed = symlink(".", link_name) != 0;
    int e = errno;
    remove_job_dir(dir);
    errno = e;
    return failed;
}

void print_job_log(const char *dir, const char *name, FILE *to)
{
    char path[512];
    join_path(path, sizeof path, dir, name);
    FILE *f = fopen(path, "r");
    if (!f) return;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) fwrite(buf, 1, n, to);
    fclose(f);
    // Flushed so that the log is out before anything written to the same place by other means.
    fflush(to);
}
