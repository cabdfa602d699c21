// Starting the editor of a benchmark on the replay screen, in the current
// directory, on a scene the benchmark wrote.
#ifndef BENCH_EDITOR_BENCH_EDITOR_H
#define BENCH_EDITOR_BENCH_EDITOR_H

// Cleans up the editor this function started before, if any; then writes
// velto.syn holding `syntax`, starts the editor and loads BENCH.ZEF (which
// the caller has written) as the command line would.
void start_bench_editor(const char *syntax);

#endif
