// File opening for the model and the generator: names are found whatever
// the case of their letters, as on DOS.
#include "model/open_file.h"

#include "platform/dos.h"

FILE *open_file(const char *name, const char *mode) { return dos_fopen(name, mode); }
