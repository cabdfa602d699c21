// Test helpers: a scratch directory that is the current directory while a
// test runs, and small file helpers.  Shared by the tests of the DOS
// services, the render driver, the swap runner and the end-to-end renders.
#ifndef VELTO_TESTS_SCRATCH_DIR_H
#define VELTO_TESTS_SCRATCH_DIR_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Makes a fresh directory under TMPDIR (or /tmp), enters it, and on
// destruction goes back and removes it with everything in it.
class scratch_dir {
public:
    char path[512];
    char old_cwd[4096];

    scratch_dir()
    {
        const char *tmp = getenv("TMPDIR");
        snprintf(path, sizeof path, "%s/velto_test_XXXXXX", tmp && tmp[0] ? tmp : "/tmp");
        if (!mkdtemp(path)) abort();
        if (!getcwd(old_cwd, sizeof old_cwd)) old_cwd[0] = '\0';
        if (chdir(path) != 0) abort();
    }
    ~scratch_dir()
    {
        if (old_cwd[0] && chdir(old_cwd) != 0) return;
        nftw(path, remove_entry, 16, FTW_DEPTH | FTW_PHYS);
    }
    scratch_dir(const scratch_dir &) = delete;
    scratch_dir &operator=(const scratch_dir &) = delete;

    // Full path of `name` inside the directory.
    std::string at(const char *name) const { return std::string(path) + "/" + name; }

private:
    static int remove_entry(const char *p, const struct stat *, int, struct FTW *)
    {
        remove(p);
        return 0;
    }
};

// Writes `text` to `name` and gives it the permission bits `mode`.
inline void write_file(const char *name, const char *text, int mode = 0644)
{
    FILE *f = fopen(name, "w");
    if (!f) abort();
    fputs(text, f);
    fclose(f);
    chmod(name, mode);
}

// Writes an executable shell script.
inline void write_script(const char *name, const char *body)
{
    std::string text = std::string("#!/bin/sh\n") + body + "\n";
    write_file(name, text.c_str(), 0755);
}

// Whole content of `name`, "" when it cannot be read.
inline std::string read_file(const char *name)
{
    std::string out;
    FILE *f = fopen(name, "r");
    if (!f) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    fclose(f);
    return out;
}

inline bool file_exists(const char *name)
{
    struct stat st;
    return stat(name, &st) == 0;
}

// Waits up to `seconds` for `name` to appear, looking every 5 ms; whether
// it is there.
inline bool wait_for_file(const char *name, int seconds)
{
    for (int i = 0; i < seconds * 200 && !file_exists(name); ++i) usleep(5000);
    return file_exists(name);
}

#endif
