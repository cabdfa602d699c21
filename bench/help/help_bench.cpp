// Load time of a 6000-line help document, and the time of a search that
// goes round the whole document before it finds its text.
#include "console_memory.h"
#include "document.h"
#include "search.h"
#include "viewer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Writes a document of 6000 lines of 60 to 89 characters, a link on every
// tenth line and an anchor on every hundredth; "needle" only on line 0.
std::string make_document()
{
    char name[] = "/tmp/vthelp_bench_XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) std::abort();
    FILE *f = fdopen(fd, "w");
    std::fprintf(f, "needle at the top of the document\n");
    for (int i = 1; i < 6000; i++) {
        if (i % 100 == 0)
            std::fprintf(f, "&:T%d&Topic %d heading of a section of the document text\n", i, i);
        else if (i % 10 == 0)
            std::fprintf(f, "Some words before &a link to a topic:T%d& and words after it\n",
                         i / 100 * 100);
        else
            std::fprintf(f, "Line %d of plain text, as a manual has it, %.*s\n", i, i % 30,
                         "with a few more words at the end of it");
    }
    std::fclose(f);
    return name;
}

std::string document = make_document();

void BM_Load6000Lines(benchmark::State &state)
{
    for (auto _ : state) {
        if (load_document(document.c_str()) != 0 || lines != 6000)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_Load6000Lines)->Unit(benchmark::kMillisecond);

void BM_SearchWrappingRound(benchmark::State &state)
{
    if (load_document(document.c_str()) != 0) state.SkipWithError("load failed");
    memcon_open();
    text_info saved;
    viewer_begin(&saved);
    for (auto _ : state) {
        current = 1;
        curx = left;
        sx = left;
        std::strcpy(sstr, "needle");
        search_for_string(sstr);
        if (current != 0) state.SkipWithError("not found");
    }
}
BENCHMARK(BM_SearchWrappingRound)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    unlink(document.c_str());
    return 0;
}
