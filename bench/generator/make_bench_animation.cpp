// make_bench_animation DIR OBJECTS: writes the benchmark animation
// (velto.syn, bench.zef, bench.pov) into DIR.
#include <cstdio>
#include <cstdlib>

#include "bench_animation.h"

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::printf("Usage: make_bench_animation dir objects\n");
        return 1;
    }
    return write_bench_animation(argv[1], std::atoi(argv[2]));
}
