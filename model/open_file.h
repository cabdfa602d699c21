// The one place where the model and the generator open files by name, so
// that names are found whatever the case of their letters.
#ifndef MODEL_OPEN_FILE_H
#define MODEL_OPEN_FILE_H

#include <cstdio>

// Opens name with an fopen mode; null when it cannot be opened.
FILE *open_file(const char *name, const char *mode);

#endif
