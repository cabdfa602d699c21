// Safe writing: every file the editor writes goes into a new temporary
// file in the same directory, which is renamed over the old file only when
// the whole file was written, flushed and closed without error.  On any
// error the old file stays as it was and the failure is shown in red on
// the message line.
#ifndef EDITOR_FILEIO_WRITE_H
#define EDITOR_FILEIO_WRITE_H

#include <cstdio>

#include "editor/document/document.h"

const int REAL_PATH_SIZE = 512; // a name with its directories resolved

// Writes the content of a file to fp; 0 done, 1 failed.  Errors of the
// stream itself are found by safe_write.
typedef int (*file_writer)(FILE *fp, const void *data);

// Writes a file through writer (fopen mode "w" or "wb") into a temporary
// file beside name (name found whatever the case of its letters) and
// renames it over name.  With follow_link, a symbolic link to a file is
// followed and the file it names replaced (write_target of open_file.h);
// otherwise the link itself is replaced.  0 done; 1 failed: the temporary
// file is removed, the old file kept, "!Failed to open %s for output" (an
// existing file that may not be written, or no temporary file) or
// "!Failed to write %s: REASON" shown (the system's reason, when known).
int safe_write(const char *name, const char *mode, file_writer writer, const void *data,
               int follow_link);
// The model's file writer (print_objfile) as a writer of safe_write.
int write_animation(FILE *fp, const void *data);
// Writes the animation to the user's file name safely with the model's
// file writer, through a symbolic link; 0 done, 1 failed (reported).
int write_objfile(const char *name);

// A file name fitted into width characters for the message line: a longer
// name is cut at the left and starts with "..." so that its end stays
// visible.  dest holds size bytes; the result is also cut to size - 1.
void fit_file_name(char *dest, int size, const char *name, int width);
// Formats format (one "%s", an optional leading "!" not counted) with name
// into doc.file_msg, followed by ": " and reason when reason is not null, the
// name cut at the left so that the whole text fits in cols characters
// (not cut when cols leaves no room).
void format_with_name(const char *format, const char *name, int cols, const char *reason = nullptr);
// format_with_name for the message line, with the text of the system's
// error err as the reason (none when err is 0), shown; sets doc.save_failed.
void report_file_failure(const char *format, const char *name, int err = 0);

#endif
