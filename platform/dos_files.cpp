// Case-insensitive file names, the DOS path split, file times and the
// directory search of the DOS library.
#include "dos.h"

#include "bounded_text.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <strings.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Maps DOS-style names onto a case-sensitive file system and rebuilds the DOS path split, file
// times and directory search on POSIX calls. Opening, access tests, removal, lock tests and the
// directory part of a search go through dos_resolve, which asks match_in_dir for a case variant
// when the exact name is absent. A search keeps its whole state in the caller's ffblk: findfirst
// fills it, and each step rescans the directory through find_after. Both the search and getftime
// take their times from pack_time.
const int work_size = 4096;

// Order of names in listings and among case variants: case-insensitive,
// ties broken by the exact bytes.
int name_order(const char *a, const char *b)
{
    // The strcmp tie-break makes this a total order: "README" and "readme" never compare equal, so
    // a search that steps past one still lists the other.
    int c = strcasecmp(a, b);
    return c != 0 ? c : strcmp(a, b);
}

// Finds in directory `dir` ("" = current) the entry whose name equals
// `comp` ignoring case; the first in name order when several do.  Writes
// it to `found` (capacity 256); returns 0 when there was one.
int match_in_dir(const char *dir, const char *comp, char *found)
{
    DIR *d = opendir(dir[0] ? dir : ".");
    if (!d) return 1;
    int got = 1;
    struct dirent *e;
    while ((e = readdir(d)) != nullptr) {
        if (strcasecmp(e->d_name, comp) != 0) continue;
        // `found` is uninitialised until the first match, so got must be tested before the names
        // are compared. Keeping the smallest name makes the result independent of readdir order.
        if (got != 0 || name_order(e->d_name, found) < 0) {
            copy_cut(found, e->d_name, 256);
            got = 0;
        }
    }
    closedir(d);
    return got;
}

// Wildcard match of DOS names: '*' any run of characters, '?' one
// character, letters compared without case; "*.*" matches every name.
int wild_match(const char *pat, const char *name)
{
    // The test also applies to the rest of a pattern during recursion, so "a*.*" matches "abc"
    // although that name has no dot.
    if (strcmp(pat, "*.*") == 0) return 1;
    if (*pat == '\0') return *name == '\0';
    if (*pat == '*') {
        // Tries each possible length for the star, from nothing up to the whole rest of the name.
        // The end is tested after the match so that a trailing '*' can match an empty rest.
        for (const char *s = name;; ++s) {
            if (wild_match(pat + 1, s)) return 1;
            if (*s == '\0') return 0;
        }
    }
    if (*name == '\0') return 0;
    if (*pat != '?' && tolower((unsigned char)*pat) != tolower((unsigned char)*name)) return 0;
    return wild_match(pat + 1, name + 1);
}

// Packs local time into the two DOS words. 13:45:30 becomes 13<<11 | 45<<5 | 15 = 28079, and 9
// March 2024 becomes 44<<9 | 3<<5 | 9 = 22633. Seconds are halved to fit five bits, so an odd
// second is lost.
void pack_time(time_t t, unsigned short *dtime, unsigned short *ddate)
{
    struct tm tmv;
    localtime_r(&t, &tmv);
    int year = tmv.tm_year + 1900 - 1980;
    // The year has seven bits. Only the year is clamped; month, day and time stay those of the
    // file.
    if (year < 0) year = 0;
    if (year > 127) year = 127;
    *dtime = (unsigned short)((tmv.tm_hour << 11) | (tmv.tm_min << 5) | (tmv.tm_sec / 2));
    *ddate = (unsigned short)((year << 9) | ((tmv.tm_mon + 1) << 5) | tmv.tm_mday);
}

// Looks for the next entry after ff_reserved_last that matches the search
// of `ff`, fills the result fields and returns 0; -1 when none is left.
int find_after(struct ffblk *ff)
{
    DIR *d = opendir(ff->ff_reserved_dir[0] ? ff->ff_reserved_dir : ".");
    if (!d) return -1;
    char best[256] = "";
    struct dirent *e;
    while ((e = readdir(d)) != nullptr) {
        const char *n = e->d_name;
        if (strcmp(n, ".") == 0 || strcmp(n, "..") == 0) continue;
        if ((int)strlen(n) >= (int)sizeof ff->ff_name) continue;
        if (!wild_match(ff->ff_reserved_pat, n)) continue;
        // Together with the next test this picks the smallest name greater than the last one
        // returned. With a, b and c present and "a" returned last, the scan settles on b.
        if (ff->ff_reserved_last[0] && name_order(n, ff->ff_reserved_last) <= 0) continue;
        if (best[0] && name_order(n, best) >= 0) continue;
        char full[work_size];
        snprintf(full, sizeof full, "%s%s", ff->ff_reserved_dir, n);
        struct stat st;
        // stat follows symbolic links, so a link is listed as its target and a dangling link is
        // left out.
        if (stat(full, &st) != 0) continue;
        if (S_ISDIR(st.st_mode) && !(ff->ff_reserved_attr & FA_DIREC)) continue;
        if (n[0] == '.' && !(ff->ff_reserved_attr & FA_HIDDEN)) continue;
        copy_cut(best, n, sizeof best);
    }
    closedir(d);
    if (!best[0]) return -1;

    char full[work_size];
    snprintf(full, sizeof full, "%s%s", ff->ff_reserved_dir, best);
    struct stat st;
    if (stat(full, &st) != 0) return -1;
    // The search position moves only here, once the entry's data has been read.
    copy_cut(ff->ff_reserved_last, best, sizeof ff->ff_reserved_last);
    copy_cut(ff->ff_name, best, sizeof ff->ff_name);
    int attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= FA_DIREC;
    else
        attr |= FA_ARCH;
    if (best[0] == '.') attr |= FA_HIDDEN;
    // Read-only means that this process may not write the file, not that a particular mode bit is
    // clear.
    if (access(full, W_OK) != 0) attr |= FA_RDONLY;
    ff->ff_attrib = (char)attr;
    ff->ff_fsize = (long)st.st_size;
    pack_time(st.st_mtime, &ff->ff_ftime, &ff->ff_fdate);
    return 0;
}

} // namespace

// Builds the path one component at a time in `out`. An exact name wins over case variants, and "."
// and ".." are kept without a lookup. After the first component that cannot be found, the rest are
// appended as written. Repeated and trailing separators disappear in the split.
int dos_resolve(const char *name, char *path, int size)
{
    char work[work_size];
    copy_cut(work, name, sizeof work);
    for (char *p = work; *p; ++p)
        if (*p == '\\') *p = '/';

    char out[work_size] = "";
    // strtok_r swallows the leading slash, so the root has to be put in first or an absolute name
    // would turn relative.
    if (work[0] == '/') copy_cut(out, "/", sizeof out);
    int missing = 0;
    char *save = nullptr;
    for (char *comp = strtok_r(work, "/", &save); comp; comp = strtok_r(nullptr, "/", &save)) {
        char cand[work_size];
        join_path(cand, sizeof cand, out, comp);
        struct stat st;
        // lstat lets a dangling symbolic link count as an existing name.
        if (missing == 0 && strcmp(comp, ".") != 0 && strcmp(comp, "..") != 0 &&
            lstat(cand, &st) != 0) {
            char found[256];
            char dir[work_size];
            copy_cut(dir, out, sizeof dir);
            if (match_in_dir(dir, comp, found) == 0) {
                join_path(cand, sizeof cand, out, found);
            } else {
                missing = 1;
            }
        }
        copy_cut(out, cand, sizeof out);
    }
    // An empty name yields no components and counts as missing; "/" alone leaves "/" and counts as
    // found.
    if (out[0] == '\0') missing = 1;
    copy_cut(path, out, size);
    return missing;
}

// The result of dos_resolve is ignored on purpose: for a missing file the path is the one to
// create, and a read mode simply fails in fopen.
FILE *dos_fopen(const char *name, const char *mode)
{
    char path[work_size];
    dos_resolve(name, path, sizeof path);
    return fopen(path, mode);
}

int dos_access(const char *name, int amode)
{
    char path[work_size];
    if (dos_resolve(name, path, sizeof path) != 0) {
        errno = ENOENT;
        return -1;
    }
    int m = F_OK;
    // Bit 1 has no name in dos.h; it asks for execute permission.
    if (amode & 1) m |= X_OK;
    if (amode & DOS_W_OK) m |= W_OK;
    if (amode & DOS_R_OK) m |= R_OK;
    return access(path, m) == 0 ? 0 : -1;
}

int dos_remove(const char *name)
{
    char path[work_size];
    if (dos_resolve(name, path, sizeof path) != 0) {
        errno = ENOENT;
        return -1;
    }
    return unlink(path) == 0 ? 0 : -1;
}

int dos_file_locked(const char *name, char *holder, int size)
{
    if (size > 0) holder[0] = '\0';
    char path[work_size];
    if (dos_resolve(name, path, sizeof path) != 0) return 0;
    // flock does not need write access, so read-only is enough to test the lock. Close-on-exec
    // keeps the descriptor out of programs started meanwhile.
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    // The exclusive request also conflicts with a shared lock. Only EWOULDBLOCK counts as held;
    // other flock errors report 0.
    int held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!held) {
        flock(fd, LOCK_UN);
    } else if (size > 0) {
        char line[512];
        ssize_t n = pread(fd, line, sizeof line - 1, 0);
        // A failed read returns -1 and is treated like an empty file, leaving an empty holder.
        line[n > 0 ? n : 0] = '\0';
        line[strcspn(line, "\r\n")] = '\0';
        copy_cut(holder, line, size);
    }
    close(fd);
    return held;
}

// "C:\GAMES\velto.exe" gives "C:", "\GAMES\", "velto" and ".exe" with flags 0x1E. The flags
// describe the path as given, even where a part is cut or its output pointer is null.
int fnsplit(const char *path, char *drive, char *dir, char *name, char *ext)
{
    int flags = 0;
    const char *p = path;
    char part[work_size];

    if (drive) drive[0] = '\0';
    if (dir) dir[0] = '\0';
    if (name) name[0] = '\0';
    if (ext) ext[0] = '\0';

    if (isalpha((unsigned char)p[0]) && p[1] == ':') {
        flags |= DRIVE;
        if (drive) {
            drive[0] = p[0];
            drive[1] = ':';
            drive[2] = '\0';
        }
        p += 2;
    }
    const char *base = p;
    for (const char *s = p; *s; ++s)
        if (*s == '\\' || *s == '/') base = s + 1;
    if (base > p) {
        flags |= DIRECTORY;
        int n = (int)(base - p);
        if (n > (int)sizeof part - 1) n = sizeof part - 1;
        memcpy(part, p, n);
        part[n] = '\0';
        if (dir) copy_cut(dir, part, MAXDIR);
    }
    // Only the last dot separates the extension: "a.tar.gz" splits into "a.tar" and ".gz", while
    // ".bat" is an extension with no FILENAME flag.
    const char *dot = strrchr(base, '.');
    int nlen = dot ? (int)(dot - base) : (int)strlen(base);
    if (nlen > 0) {
        flags |= FILENAME;
        if (nlen > (int)sizeof part - 1) nlen = sizeof part - 1;
        memcpy(part, base, nlen);
        part[nlen] = '\0';
        if (name) copy_cut(name, part, MAXFILE);
    }
    if (dot) {
        flags |= EXTENSION;
        if (ext) copy_cut(ext, dot, MAXEXT);
    }
    if (strpbrk(base, "*?")) flags |= WILDCARDS;
    return flags;
}

int getftime(int handle, struct ftime *ftimep)
{
    struct stat st;
    if (fstat(handle, &st) != 0) return -1;
    unsigned short t, d;
    // Going through the packed words gives the same rounding and year limits as a directory
    // search; the masks below undo the shifts of pack_time.
    pack_time(st.st_mtime, &t, &d);
    ftimep->ft_tsec = t & 0x1f;
    ftimep->ft_min = (t >> 5) & 0x3f;
    ftimep->ft_hour = (t >> 11) & 0x1f;
    ftimep->ft_day = d & 0x1f;
    ftimep->ft_month = (d >> 5) & 0x0f;
    ftimep->ft_year = (d >> 9) & 0x7f;
    return 0;
}

int findfirst(const char *pathname, struct ffblk *ff, int attrib)
{
    char dir[work_size];
    // Clearing the block empties ff_reserved_last, which makes find_after start at the first name.
    memset(ff, 0, sizeof *ff);
    ff->ff_reserved_attr = attrib;

    // The directory part goes up to the last separator; the rest is the
    // pattern.  fnsplit would cut long directories, so split here.
    const char *base = pathname;
    for (const char *s = pathname; *s; ++s)
        if (*s == '\\' || *s == '/') base = s + 1;
    copy_cut(ff->ff_reserved_pat, base, sizeof ff->ff_reserved_pat);
    // A path ending in a separator has no pattern and finds nothing.
    if (!ff->ff_reserved_pat[0]) return -1;
    if (base > pathname) {
        int n = (int)(base - pathname);
        if (n > (int)sizeof dir - 1) n = sizeof dir - 1;
        memcpy(dir, pathname, n);
        dir[n] = '\0';
        char real[work_size];
        if (dos_resolve(dir, real, sizeof real) != 0) return -1;
        // The 2 covers the added slash and the NUL. A directory that does not fit is refused,
        // since a cut path could name a different one.
        if (strlen(real) + 2 > sizeof ff->ff_reserved_dir) return -1;
        copy_cut(ff->ff_reserved_dir, real, sizeof ff->ff_reserved_dir);
        // find_after joins directory and name without a separator, so the stored directory must
        // end in one; the root already does.
        if (strcmp(real, "/") != 0)
            append_cut(ff->ff_reserved_dir, "/", sizeof ff->ff_reserved_dir);
    }
    return find_after(ff);
}

// No directory handle stays open between calls, so a search may be dropped at any point. A
// relative directory is looked up afresh each time, so the current directory must not change
// during a search.
int findnext(struct ffblk *ff) { return find_after(ff); }
