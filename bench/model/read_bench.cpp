// Reading an animation file of 1,000 objects with 20 keys each and 50
// paths (and 100 objects, to show how the cost grows).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_animation.h"
#include "model/model.h"

static void BM_ReadAnimation(benchmark::State &state)
{
    std::string dir = make_bench_animation_dir((int)state.range(0));
    if (dir.empty()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::string syn = dir + "/velto.syn", anim = dir + "/bench.zef";
    syntax_file = syn.c_str();
    load_syntax();
    for (auto _ : state) {
        if (load_file(anim.c_str()) != 0) state.SkipWithError("load failed");
        free_objects();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadAnimation)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
