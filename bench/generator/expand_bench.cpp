// Expanding a scene template of 2,000 lines holding 1,000 markers for one
// frame of the 1,000-object animation (and of a 100-object one).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

#include "bench_animation.h"
#include "generator/template.h"
#include "model/model.h"
#include "motion/motion_context.h"

static void BM_ExpandTemplate(benchmark::State &state)
{
    std::string dir = make_bench_animation_dir((int)state.range(0));
    if (dir.empty()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::string syn = dir + "/velto.syn", anim = dir + "/bench.zef";
    syntax_file = syn.c_str();
    // The generator's reader prints its summary; keep it off the report.
    std::fflush(stdout);
    int saved = dup(1);
    int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0) dup2(null_fd, 1);
    int failed = load_file(anim.c_str());
    // The summary may still sit in stdio's buffer. It has to be flushed while descriptor 1 points
    // to /dev/null, or it would come out after the real output is restored.
    std::fflush(stdout);
    if (saved >= 0) dup2(saved, 1);
    if (null_fd >= 0) close(null_fd);
    if (saved >= 0) close(saved);
    std::vector<std::string> lines;
    std::ifstream in(dir + "/bench.pov");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The rate below assumes BENCH_MARKERS markers per pass, so a template of another length is
    // refused as well as a failed load.
    if (failed || lines.size() != (size_t)BENCH_TEMPLATE_LINES) {
        state.SkipWithError("benchmark animation did not load");
        return;
    }
    motion_context mc(10);
    size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string &line : lines) {
            // process_input is handed no text and works on the shared buf, so every pass copies
            // the line in afresh; it is then called until it returns 0.
            std::snprintf(buf, LINE_SIZE, "%s", line.c_str());
            while (process_input(&mc))
                ;
            bytes += std::strlen(buf);
        }
        // Using the summed lengths keeps the compiler from dropping the work as unused.
        benchmark::DoNotOptimize(bytes);
    }
    // Items are markers, so the rate means the same for both object counts.
    state.SetItemsProcessed(state.iterations() * BENCH_MARKERS);
    free_objects();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExpandTemplate)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
