// The generator's output files, written whole or not at all: each goes
// to a new temporary file beside its final name and is renamed into
// place once every write and the close have succeeded, so that a full
// disk never leaves a short file under the final name and a symbolic
// link planted under that name is replaced, never followed.
#ifndef GENERATOR_OUT_FILE_H
#define GENERATOR_OUT_FILE_H

#include <cstdio>

const int OUT_PATH_SIZE = 256;
const int OUT_BUFFER_SIZE = 65536; // written out in pieces of this size

class out_file {
public:
    FILE *fp;                     // the temporary file, null when closed
    const char *name;             // the final name as given, for messages
    char real[OUT_PATH_SIZE];     // the final path (an existing file found whatever its case)
    char tmp[OUT_PATH_SIZE + 24]; // the temporary file: real, ".PID.N"
    int err;                      // errno of the first failed write, 0 while none
    char buffer[OUT_BUFFER_SIZE]; // the stream's buffer while fp is open
};

// Creates the temporary file of `name` exclusively beside it.  The final
// name is an existing file found whatever the case of its letters, or,
// when `exact` is 1, the name as written.  0 done; 1 when it cannot be
// created (errno set, nothing left behind), also when a directory stands
// under the final name.
int out_open(out_file *of, const char *name, int exact);

// Writes text and a newline; the first failure is kept for out_commit.
void out_line(out_file *of, const char *text);

// Writes text alone (a piece of a line), as out_line otherwise.
void out_text(out_file *of, const char *text);

// Flushes and closes the temporary file and renames it to the final name.
// 0 done; 1 failed: "Failed to write NAME: REASON" has been reported
// through anim_err_msg and the temporary file is removed.
int out_commit(out_file *of);

// Closes and removes the temporary file; the final name is untouched.
void out_discard(out_file *of);

#endif
