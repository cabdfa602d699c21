// The one place where the model and the generator open files by name, so
// that names are found whatever the case of their letters.
#ifndef MODEL_OPEN_FILE_H
#define MODEL_OPEN_FILE_H

#include <cstdio>

// Opens name with an fopen mode; null when it cannot be opened.
FILE *open_file(const char *name, const char *mode);

// Opens name, found whatever the case of its letters, for reading, but only
// when it is a plain file: a directory would read as an empty file and a
// named pipe or a device would wait for a writer for ever, so they are
// refused like a file that cannot be opened (null).
FILE *open_file_to_read(const char *name);

// The file that writing name (found whatever the case of its letters)
// replaces, into real (capacity size): a symbolic link that names an
// existing file is followed to it, so the file itself is replaced and the
// link kept.  With follow_link 0 the link itself is the file replaced.
// Returns 0, or 1 when the file exists but may not be written, or the file
// a link names has a path longer than size - 1 (errno says which).
int write_target(const char *name, int follow_link, char *real, int size);

#endif
