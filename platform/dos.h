// DOS file and process services on Linux.
//
// File names are case-insensitive as on DOS: opening, testing or listing a
// name finds an existing file whatever the case of its letters, and a file
// that does not exist yet is created with the name as written.  A backslash
// is a directory separator.  Programs are found by their DOS names
// ("velto.exe" finds velto) in the current directory, then the directory of
// the running program, then PATH.  Command lines are split at blanks and run
// directly, never through a shell; a ".BAT" file is run by /bin/sh.
#ifndef VELTO_PLATFORM_DOS_H
#define VELTO_PLATFORM_DOS_H

#include <cstdio>

// Buffer sizes of the DOS path split, terminating NUL included.
#define MAXPATH  80
#define MAXDRIVE 3
#define MAXDIR   66
#define MAXFILE  9
#define MAXEXT   5

// Flags returned by fnsplit.
#define WILDCARDS 0x01
#define EXTENSION 0x02
#define FILENAME  0x04
#define DIRECTORY 0x08
#define DRIVE     0x10

// File attributes of findfirst.
#define FA_RDONLY 0x01
#define FA_HIDDEN 0x02
#define FA_SYSTEM 0x04
#define FA_LABEL  0x08
#define FA_DIREC  0x10
#define FA_ARCH   0x20

// Modes of dos_access (the values of the DOS library).
#define DOS_F_OK 0
#define DOS_W_OK 2
#define DOS_R_OK 4

// Mode of dos_spawnvp: run the child and wait for it.
#define P_WAIT 0

// ---------------------------------------------------------------- files

// Finds the file `name` (backslashes taken as separators) whatever the case
// of its letters and writes its real path into `path` (capacity `size`).
// Returns 0 when an existing file or directory was found; 1 when none
// exists, and then `path` holds the name as it would be created: the
// directories resolved, the last component as written.  A result longer
// than `size` - 1 is cut.
int dos_resolve(const char *name, char *path, int size);

// fopen with the case-insensitive lookup above.
FILE *dos_fopen(const char *name, const char *mode);

// access with the case-insensitive lookup: 0 when the file exists and
// allows `amode` (DOS_F_OK, DOS_R_OK, DOS_W_OK or a sum), -1 otherwise.
int dos_access(const char *name, int amode);

// Removes the file found by the case-insensitive lookup; 0 done, -1 failed
// (errno set; ENOENT when there is no such file).
int dos_remove(const char *name);

// 1 when another process holds a lock (flock) on the file `name`, with the
// first line of the file in `holder` (capacity `size`; the description the
// holder wrote there); 0 when none does or there is no such file.  The
// look takes the lock for a moment and gives it back.
int dos_file_locked(const char *name, char *holder, int size);

// Splits `path` into drive ("C:"), directory (with its trailing separator),
// base name and extension (with its dot).  Any output pointer may be null;
// each part is cut to its MAX... size.  Returns the flags of the parts that
// were present (DRIVE, DIRECTORY, FILENAME, EXTENSION, WILDCARDS).
int fnsplit(const char *path, char *drive, char *dir, char *name, char *ext);

// DOS time and date of a file.
struct ftime {
    unsigned ft_tsec : 5; // seconds / 2
    unsigned ft_min : 6;
    unsigned ft_hour : 5;
    unsigned ft_day : 5;
    unsigned ft_month : 4;
    unsigned ft_year : 7; // years since 1980
};

// Modification time of the open file `handle` (a file descriptor, e.g.
// fileno (fp)) in local time; 0 done, -1 failed.  Years outside 1980-2107
// are held at the nearest end.
int getftime(int handle, struct ftime *ftimep);

// One entry found by findfirst / findnext, and the search state.
struct ffblk {
    char ff_reserved_dir[MAXPATH]; // directory searched ("" = current)
    char ff_reserved_pat[MAXPATH]; // name pattern
    char ff_reserved_last[256];    // last name returned
    int ff_reserved_attr;          // attributes asked for
    char ff_attrib;
    unsigned short ff_ftime; // DOS packed time
    unsigned short ff_fdate; // DOS packed date
    long ff_fsize;
    char ff_name[MAXPATH]; // names that do not fit are not listed
};

// Finds the first file matching `pathname` (a directory part and a name
// pattern with the wildcards '*' and '?', case-insensitive; "*.*" matches
// every name).  Directories are listed only when `attrib` holds FA_DIREC,
// names starting with '.' only when it holds FA_HIDDEN; "." and ".." never.
// Files come in name order.  Returns 0 when one was found, -1 otherwise.
int findfirst(const char *pathname, struct ffblk *ffblk, int attrib);

// The next file of the search begun by findfirst; 0 found, -1 no more.
int findnext(struct ffblk *ffblk);

// -------------------------------------------------------------- processes

// Finds the program `name`: a name with a directory part is looked up
// there only; a plain name in the current directory, the directory of the
// running program and then each directory of PATH.  In each place the name
// as written is tried case-insensitively, then without a ".exe" or ".com"
// ending.  A program must be an executable file, a ".bat" file only a
// readable one.  Writes the path into `path`; returns 0 when found, 1 when
// not (errno ENOENT, or EACCES when only unusable files were seen).
int dos_find_program(const char *name, char *path, int size);

// Splits `line` in place at blanks, tabs and line ends into at most
// `limit` words; `words` (room for limit + 1 pointers) ends with a null
// pointer.  Returns the number of words.
int split_words(char *line, char *words[], int limit);

// The command interpreter: splits `cmd` at blanks and tabs, finds the
// program named by the first word and runs it with the words as its
// arguments, without a shell; a ".bat" file is run as "/bin/sh FILE
// words...".  While the child runs, SIGINT and SIGQUIT are ignored here
// (the child receives them).  Returns the child's exit status (128 plus
// the signal number when a signal ended it), or -1 with errno set when the
// program could not be started.
int dos_system(const char *cmd);

// Runs `prog` (found as by dos_find_program) with the argument vector
// `argv` (argv[0] is passed as written) and, for mode P_WAIT, waits for it.
// Returns the exit status as dos_system does, or -1 with errno set.
int dos_spawnvp(int mode, const char *prog, char *const argv[]);

// Replaces the running program by `prog` with the argument vector `argv`.
// Returns only on failure: -1 with errno set.
int dos_execvp(const char *prog, char *const argv[]);

// dos_execvp with the arguments listed, ending with a null pointer.
int dos_execlp(const char *prog, const char *arg0, ...);

// Starts the command line `cmd` as dos_system does but without waiting:
// in directory `dir` (which is then the current directory of the program
// lookup too), with its standard output and standard error going to the
// files `out_name` and `err_name` (relative to `dir`, created or
// truncated), and SIGINT and SIGQUIT at their defaults.  Returns the
// child's process id, or -1 with errno set when it could not be started.
int dos_start(const char *cmd, const char *dir, const char *out_name, const char *err_name);

// Starts the program `prog` (found as by dos_find_program; a ".bat" file
// run by /bin/sh) with the argument vector `argv` beside the running
// program, without waiting for it, with the environment variables named in
// `drop` (a null-terminated list, or null) taken out of its environment
// and the signals at their defaults.  With `out_name` its standard output
// and standard error are appended to that file (created when missing,
// emptied first when `truncate` is 1), its standard input is /dev/null and
// it runs in a process group of its own (a Ctrl+C in the terminal is not
// for it); without (null) it shares the terminal and the outputs of the
// running program.  Returns the child's process id; -1 with errno set when
// the program could not be started (it is missing, the exec failed), -2
// with errno set when the output file could not be opened.
int dos_spawn_beside(const char *prog, char *const argv[], const char *out_name, int truncate,
                     const char *const *drop);

// Looks whether the child `pid` started by dos_spawn_beside has ended,
// without waiting: 1 when it has (its exit status, as dos_system gives it,
// in *result; the child is then gone), 0 while it runs, -1 with errno set
// when there is no such child.
int dos_child_ended(int pid, int *result);

// Asks the child `pid` to stop (SIGTERM); 0 done, -1 with errno set.
int dos_stop_child(int pid);

// Waits up to timeout_ms milliseconds of real time for the child `pid` to
// end: 1 when it did (its exit status in *result), 0 when it still runs,
// -1 with errno set when there is no such child.
int dos_wait_child(int pid, int timeout_ms, int *result);

// Waits for any child to end.  Returns its process id and writes its exit
// status (as dos_system gives it) to *result; -1 with errno set when no
// child is left (ECHILD) or a signal interrupted the wait (EINTR).
int dos_wait_any(int *result);

// Waits for one key when standard input is a terminal (read without echo
// and without waiting for Enter); otherwise returns at once, so a program
// run from a script never hangs.
void dos_wait_key(void);

#endif
