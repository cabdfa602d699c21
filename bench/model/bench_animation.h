// Writes the large animation of the benchmarks: a syntax file, an
// animation file of n objects with 20 keys each and 50 paths, and a scene
// template of 2,000 lines holding 1,000 markers spread over the objects
// (or as many markers as asked, on twice as many lines).
#ifndef BENCH_MODEL_BENCH_ANIMATION_H
#define BENCH_MODEL_BENCH_ANIMATION_H

#include <string>

const int BENCH_KEYS = 20;
const int BENCH_PATHS = 50;
const int BENCH_TEMPLATE_LINES = 2000;
const int BENCH_MARKERS = 1000;

// Files velto.syn, bench.zef and bench.pov in dir; 0 done, 1 failed.
// The template holds `markers` markers on twice as many lines.
int write_bench_animation(const std::string &dir, int objects, int markers = BENCH_MARKERS);

// Makes a scratch directory under /tmp and writes the animation of
// `objects` objects into it (as write_bench_animation); returns the
// directory's name, "" when no directory could be made.
std::string make_bench_animation_dir(int objects);

#endif
