// Shared set-up of the fuzz targets that read any bytes as an animation
// file: the syntax file is loaded once per process from a temporary file,
// and each input is read from memory through the model's own reader.
#ifndef TESTS_FUZZ_FUZZ_ANIMATION_INPUT_H
#define TESTS_FUZZ_FUZZ_ANIMATION_INPUT_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "model/model.h"

// Loads `syntax` as the syntax file the first time it is called (standard
// output goes to /dev/null from then on); `tag` names the temporary file.
// Returns 1 once the vocabulary is loaded, 0 when the file cannot be made.
inline int fuzz_load_syntax_once(const char *syntax, const char *tag)
{
    static bool ready = false;
    if (ready) return 1;
    std::freopen("/dev/null", "w", stdout);
    static std::string name =
        std::string("/tmp/velto_fuzz_") + tag + "_" + std::to_string(getpid()) + ".syn";
    FILE *f = std::fopen(name.c_str(), "wb");
    if (!f) return 0;
    std::fputs(syntax, f);
    std::fclose(f);
    syntax_file = name.c_str();
    load_syntax();
    std::remove(name.c_str());
    ready = true;
    return 1;
}

// Reads `size` bytes as an animation file into the model's lists; 0 when
// there is nothing to read.
inline int fuzz_read_animation(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    FILE *f = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (!f) return 0;
    g_line_nbr = 0;
    read_file_from(f);
    std::fclose(f);
    return 1;
}

#endif
