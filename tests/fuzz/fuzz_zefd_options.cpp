// Fuzz target: any bytes as zefd's argument vector (one argument a line,
// the program name first); a first line "ZEFD_JOBS=..." or
// "ZEFD_SKIP_DONE=..." sets that variable instead.  The index returned
// must lie inside the vector, the bad option text must be terminated in
// its buffer, and the options must hold what the parser promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zefd_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    unsetenv("ZEFD_JOBS");
    unsetenv("ZEFD_SKIP_DONE");
    std::vector<std::string> args;
    std::string text(reinterpret_cast<const char *>(data), size);
    size_t start = 0;
    while (start <= text.size() && args.size() < 64) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        args.push_back(text.substr(start, end - start).c_str());
        start = end + 1;
    }
    if (!args.empty() && (args[0].compare(0, 10, "ZEFD_JOBS=") == 0 ||
                          args[0].compare(0, 15, "ZEFD_SKIP_DONE=") == 0)) {
        size_t eq = args[0].find('=');
        setenv(args[0].substr(0, eq).c_str(), args[0].c_str() + eq + 1, 1);
        args[0] = "zefd";
    }
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    int argc = (int)args.size();
    zefd_options opt;
    char bad[32];
    std::memset(bad, 'x', sizeof bad);
    int first = read_zefd_options(argc, argv.data(), &opt, bad, sizeof bad);
    if (first < -1 || first > argc) __builtin_trap();
    if (first == -1 && !std::memchr(bad, '\0', sizeof bad)) __builtin_trap();
    if (first >= 0 && (opt.jobs < 0 || opt.jobs > 256)) __builtin_trap();
    return 0;
}
