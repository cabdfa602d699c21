/*
 * Starts a child from a command line: the words are cut from a local copy, while output files,
 * directory and signal settings are queued for posix_spawn to apply. The caller has to wait for
 * the returned process.
 */
#include "spawn_run.h"

#include "platform/bounded_text.h"
#include "platform/dos.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>

extern char **environ;

int spawn_run(const char *path, const char *line, const char *dir, const char *out, const char *err)
{
    const int most_words = 64;
    char text[4096];
    char *words[most_words + 1];
    copy_cut(text, line, sizeof text);
    if (split_words(text, words, most_words) == 0) {
        errno = ENOENT;
        return -1;
    }
    char out_path[4096], err_path[4096];
    join_path(out_path, sizeof out_path, dir, out);
    join_path(err_path, sizeof err_path, dir, err);
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&files, 1, out_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added. The output paths already contain dir, so with a
    // relative dir they must be opened before the directory changes.
    posix_spawn_file_actions_addchdir_np(&files, dir);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    // An ignored signal stays ignored across an exec, and catch_render_stop ignores these two in
    // zefd.
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    fflush(nullptr);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, path, &files, &attr, words, environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (failed) {
        // posix_spawn returns its error number instead of setting errno.
        errno = failed;
        return -1;
    }
    return (int)pid;
}
