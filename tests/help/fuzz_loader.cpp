// Fuzz target: loading any bytes as the help document and driving the
// viewer over it on the in-memory console.  The last bytes of the input
// choose the keys.  The cursor must stay on a document line and on the
// screen whatever the document holds.
#include "console_memory.h"
#include "document.h"
#include "search.h"
#include "viewer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const int key_table[] = {
    9, 271, 13, '?', 'c', 'b', 'f', 336, 328, 337, 329, 327, 335, 331, 333, '.', '/', 'x',
};
const int key_count = sizeof key_table / sizeof key_table[0];

void check_state()
{
    if (current < 0 || current >= lines || topline < 0 || topline > current ||
        current > topline + (bottom - top))
        std::abort();
    if (memcon_cursor_x() < 1 || memcon_cursor_x() > 80 || memcon_cursor_y() < 1 ||
        memcon_cursor_y() > 25)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *f =
        size ? fmemopen(const_cast<uint8_t *>(data), size, "r") : std::fopen("/dev/null", "r");
    if (!f) return 0;
    static FILE *quiet = std::freopen("/dev/null", "w", stdout); // the load's messages
    (void)quiet;
    int failed = load_lines(f);
    std::fclose(f);
    if (failed) return 0;
    memcon_open();
    text_info saved;
    viewer_begin(&saved);
    check_state();
    size_t nkeys = size < 24 ? size : 24;
    for (size_t i = size - nkeys; i < size; i++) {
        int key = key_table[data[i] % key_count];
        if (key == '/') memcon_keys(data[i] & 1 ? "the\r" : "zz\x1b");
        viewer(key);
        check_state();
    }
    return 0;
}
