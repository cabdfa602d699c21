// make_bench_animation DIR OBJECTS [MARKERS]: writes the benchmark
// animation (velto.syn, bench.zef, bench.pov with MARKERS markers, 1,000
// when not given) into DIR.
#include <cstdio>
#include <cstdlib>

#include "bench_animation.h"

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::printf("Usage: make_bench_animation dir objects [markers]\n");
        return 1;
    }
    int markers = argc > 3 ? std::atoi(argv[3]) : BENCH_MARKERS;
    return write_bench_animation(argv[1], std::atoi(argv[2]), markers);
}
