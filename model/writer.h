// The animation file writer.
#ifndef MODEL_WRITER_H
#define MODEL_WRITER_H

#include <cstdio>

#include "model/globals.h"

extern FILE *out;                  // stream the print_ functions write to
extern char file_nm[FILE_NAME_SIZE];  // project name shown in the header

// Writes the whole animation to path; failures are shown as an alert
// ("Failed to open %s for output") and nothing is written.
void create_objfile(const char *path);
void print_path(s_path *pp);
void print_obj(s_object *po);
void print_key(key *pk);

#endif
