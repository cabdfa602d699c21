// Bounded copies into fixed-size NUL-terminated char arrays: what does not
// fit is cut, never overflows.
#pragma once

// Copies at most size - 1 characters of `src` into `dst` and terminates
// it; does nothing when `size` is 0 or less.  Reads no further than
// size - 1 characters of `src`, so it may be a field without a terminator.
void copy_cut(char *dst, const char *src, int size);

// Appends `part` to the string in `dst` (capacity `size`), cutting what
// does not fit.
void append_cut(char *dst, const char *part, int size);

// Joins the directory `dir` and the name `name` into the path `dst`
// (capacity `size`): "dir/name", with no separator added when `dir` is
// empty or already ends in one ("/").  `dir` may be `dst` itself, whose
// path then gets `name` added.  Returns 0, or 1 when the path did not fit
// and was cut (also when `size` is 0 or less, and then nothing is written).
int join_path(char *dst, int size, const char *dir, const char *name);
