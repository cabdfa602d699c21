// Fuzz target: the tag split of a document line on any bytes.  Every part
// must stay inside its field and the topic must end with '&'.
#include "tagline.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static char line[4096];
    size_t n = size < sizeof line - 1 ? size : sizeof line - 1;
    std::memcpy(line, data, n);
    line[n] = 0;
    split_tagged_text(line);
    if (std::strlen(tline) >= TAG_PART_BYTES || std::strlen(tline2) >= TAG_PART_BYTES ||
        std::strlen(ttext) >= TAG_NAME_BYTES || std::strlen(tdef) >= TAG_NAME_BYTES)
        std::abort();
    size_t d = std::strlen(tdef);
    if (d == 0 || tdef[d - 1] != '&') std::abort();
    return 0;
}
