/*
 * Compares an image's stat data from before a raytracer run with what is there afterwards, and
 * unlinks what the run left. guard_output takes the name from the batch file's command, while
 * guard_file gets it from its caller and also derives the render state file. The guard must be
 * filled before the run, since the drop functions trust its fields and do nothing for a name that
 * is empty.
 */
#include "output_guard.h"

#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "platform/render_files.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Notes whether `name` exists and, if so, its size, time and inode.
void note_state(const char *name, int *existed, long long *size, long long *mtime_ns,
                unsigned long long *inode)
{
    // stat follows links, so under a link the target's size, time and inode are noted; a failed
    // stat leaves all four values 0.
    struct stat st;
    *existed = stat(name, &st) == 0;
    *size = *existed ? (long long)st.st_size : 0;
    *mtime_ns = *existed ? (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec : 0;
    *inode = *existed ? (unsigned long long)st.st_ino : 0;
}

} // namespace

int find_output_name(const char *line, char *name, int size)
{
    char work[1024];
    // strtok_r overwrites the separators it finds, so the splitting is done on a copy.
    copy_cut(work, line, sizeof work);
    int found = 1;
    char *save = nullptr;
    for (char *w = strtok_r(work, " \t\r\n", &save); w; w = strtok_r(nullptr, " \t\r\n", &save)) {
        const char *value = nullptr;
        if ((w[0] == '+' || w[0] == '-') && (w[1] == 'o' || w[1] == 'O'))
            value = w + 2;
        else if (strncasecmp(w, "output_file_name=", 17) == 0)
            value = w + 17;
        if (!value || !value[0] || strcmp(value, "-") == 0) continue;
        copy_cut(name, value, size);
        found = 0; // the last option counts, as with the raytracer itself
    }
    return found;
}

int batch_output_name(const char *batch, char *name, int size)
{
    // find_output_name leaves `name` untouched when it finds nothing, so it is emptied first.
    if (size > 0) name[0] = '\0';
    char line[1024];
    if (read_batch_line(batch, line, sizeof line) != 0) return 1;
    return find_output_name(line, name, size);
}

int guard_output(output_guard *guard, const char *batch)
{
    guard->existed = 0;
    guard->state[0] = '\0'; // the raw option's name may lack POV-Ray's extension
    guard->state_existed = 0;
    if (batch_output_name(batch, guard->name, sizeof guard->name) != 0) return 1;
    note_state(guard->name, &guard->existed, &guard->size, &guard->mtime_ns, &guard->inode);
    return 0;
}

void guard_file(output_guard *guard, const char *name)
{
    copy_cut(guard->name, name, sizeof guard->name);
    // A slot's guard serves one frame after another: the last frame's values must go before the
    // early return for "".
    guard->existed = 0;
    guard->state[0] = '\0';
    guard->state_existed = 0;
    if (!guard->name[0]) return;
    note_state(guard->name, &guard->existed, &guard->size, &guard->mtime_ns, &guard->inode);
    state_file_name(guard->name, guard->state, sizeof guard->state);
    struct stat st;
    guard->state_existed = lstat(guard->state, &st) == 0;
}

void state_file_name(const char *image, char *state, int size)
{
    if (size > 0) state[0] = '\0';
    const char *base = strrchr(image, '/');
    base = base ? base + 1 : image;
    const char *dot = strrchr(base, '.');
    // Only a dot inside the last path component starts an extension: "out.d/img" gives
    // "out.d/img.pov-state", and ".img" gives ".img.pov-state".
    size_t keep = dot && dot != base ? (size_t)(dot - image) : strlen(image);
    static const char ext[] = ".pov-state";
    // A name that does not fit whole names no file: none is guessed.
    if (!image[0] || size < 0 || keep + sizeof ext > (size_t)size) return;
    memcpy(state, image, keep);
    // sizeof ext counts the terminating zero, so this also ends the string.
    memcpy(state + keep, ext, sizeof ext);
}

int drop_planted_links(const output_guard *guard)
{
    int dropped = 0;
    struct stat st;
    // lstat and unlink act on the link itself, so its target stays untouched.
    for (const char *name : {guard->name, guard->state})
        if (name[0] && lstat(name, &st) == 0 && S_ISLNK(st.st_mode) && unlink(name) == 0)
            dropped = 1;
    return dropped;
}

int drop_state_file(const output_guard *guard)
{
    if (!guard->state[0] || guard->state_existed) return 0;
    struct stat st;
    if (lstat(guard->state, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return unlink(guard->state) == 0 ? 1 : 0;
}

int drop_partial_output(const output_guard *guard)
{
    if (!guard->name[0]) return 0;
    int existed;
    long long size, mtime_ns;
    unsigned long long inode;
    note_state(guard->name, &existed, &size, &mtime_ns, &inode);
    if (!existed) return 0;
    // The inode shows a replaced file even when size and time agree; without an earlier file,
    // whatever is there now counts as the run's.
    int touched = !guard->existed || size != guard->size || mtime_ns != guard->mtime_ns ||
                  inode != guard->inode;
    if (!touched) return 0;
    return unlink(guard->name) == 0 ? 1 : 0;
}
