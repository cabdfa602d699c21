// Fuzz target: any bytes as the syntax file.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "model/model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::string name;
    // Done once per process. The pid keeps parallel fuzzers off each other's file, and name is
    // static because syntax_file points into it.
    if (name.empty()) {
        std::freopen("/dev/null", "w", stdout);
        name = "/tmp/velto_fuzz_syntax_" + std::to_string(getpid()) + ".syn";
        syntax_file = name.c_str();
    }
    FILE *f = std::fopen(name.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    // Closing flushes the bytes before load_syntax runs.
    std::fclose(f);
    load_syntax();
    if (hi_word < 1 || hi_word > MAX_SYNTAX_ATTRIBS + 1) __builtin_trap();
    for (int i = 0; i <= hi_word; i++) {
        // The extra byte guarantees a terminator even when the word fills its whole field.
        char word[ATTRIB_WORD_SIZE + 1];
        std::memcpy(word, attribs[i].word, ATTRIB_WORD_SIZE);
        word[ATTRIB_WORD_SIZE] = '\0';
        int idx;
        get_attrib_type(word, &idx);
    }
    std::remove(name.c_str());
    return 0;
}
