// File opening for the model and the generator.
#include "model/open_file.h"

FILE *open_file(const char *name, const char *mode)
{
    return std::fopen(name, mode);
}
