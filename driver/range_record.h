// What a range leaves in the project directory for the editor and the
// user: "zefd.log", the whole output of the last range (zefd's own lines
// and those of every program it ran), and the hand-back message
// (handback_name of platform/render_files.h), one line telling
// why a range stopped early or was refused, which the editor shows when it
// comes back.  Both appear only whole, through a rename.
#ifndef VELTO_DRIVER_RANGE_RECORD_H
#define VELTO_DRIVER_RANGE_RECORD_H

// Name of the range's log in the project directory.
extern const char *const range_log_name;

// From here on, everything written to standard output and standard error,
// by zefd and by the programs it starts, passes through a copy that starts
// zefd's own lines on lines of their own (log_record) and, when `keep_log`
// is 1, also goes to a temporary file in the current directory
// (".zefd_<pid>_log").  Returns 0 when the copy runs, 1 when it could not
// be set up (the outputs are then as they were and no log is kept).
int start_range_log(int keep_log);

// While the copy runs: makes `record` (capacity `size`) of the text
// text[0..n) of zefd's own for stream `stream` (1 standard output, 2
// standard error), which written whole to that stream the copy passes on
// starting on a line of its own.  Returns the record's length, or 0 when no
// copy runs (the text is then written as it is).
int log_record(int stream, const char *text, int n, char *record, int size);

// After a record was written: waits until the copy has passed it on, so
// that what zefd starts next writes after it.
void log_record_wait();

// Ends the copy started by start_range_log: gives zefd its own outputs
// back, copies what is still on its way and puts the log in place as
// "zefd.log".  Returns 0 done (or when no copy ran); the errno of the
// failure when the log could not be written whole or put in place, in
// which case the log of the range before stays as it was.
int finish_range_log();

// Removes a message file left from an earlier range.
void clear_handback_message();

// Writes `text` as the one line of the message file (a temporary file
// renamed into place).  Returns 0 done, 1 failed.
int write_handback_message(const char *text);

#endif
