// The help document: loading "veltodoc.txt" into the line store and reading
// its lines back.
#ifndef HELP_DOCUMENT_H
#define HELP_DOCUMENT_H

#include "imgstore.h"

#include <cstdio>

enum {
    DOC_MAX_LINES = 6000, // lines a document may have
    DOC_ROW_BYTES = 90,   // bytes of a stored line, its NUL included
    DOC_READ_BYTES = 132  // bytes of one read
};

// written by load_lines (document.cpp); read by viewer.cpp and search.cpp
extern int lines; // number of document lines
// scratch written by load_lines, split_tagged_line and viewer.cpp before each use of it
extern char wline[DOC_READ_BYTES]; // line being read or shown

// Name of the document to open: "veltodoc.txt" in the current directory
// when it is there as a file (whatever the case of its letters), else the copy in the installed data directory beside
// the program (<bin>/../share/velto), else "veltodoc.txt" again so that the
// error names it.  `buf` receives the path (size bytes).
const char *find_document(char *buf, int size);

// Reads one line of at most size - 1 bytes, up to and including its '\n',
// into buf (NUL bytes become blanks); returns the bytes read, 0 at the end.
int read_doc_line(FILE *f, char *buf, int size);

// Loads the document at `path` into lxms and sets `lines`.  Reports the
// failure through help_error ("File %s not found\n", "Cannot read %s\n",
// "Line too long at %d\n", "Too many lines in help file\n", or that the
// line store is not usable) and returns 1;
// 0 when loaded.  A line end may be "\n" or "\r\n"; a line holds at most 89
// characters besides it.  Tabs become blanks to every 8th column (the line
// cut at 89 characters).  An empty document loads as one empty line.
int load_document(const char *path);

// Loads the lines of the open file f as load_document does (its messages
// but the first two); 0 when loaded, 1 on failure.
int load_lines(FILE *f);

// Copies line `line` from the store into dst (DOC_ROW_BYTES bytes, always
// NUL-terminated); an empty string when the line cannot be read.
void get_line(char *dst, long line);

#endif
