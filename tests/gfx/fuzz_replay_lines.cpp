// Fuzz target: any text as a replay file.  Every line is queued (snapshot
// lines are left out, so the input never names files to write), then the
// replay screen runs the queue through the input calls until its end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/screen_replay.h"
#include "platform/timer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    replay_reset();
    std::string text(reinterpret_cast<const char *>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 8, "snapshot") != 0)
            replay_push(line.c_str());
        start = end + 1;
    }
    replay_push("wait 0");
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) return 0;
    for (int i = 0; i < 20000 && !quit_forced(); i++) {
        int m1 = 3, m2 = 0, m3 = 0, m4 = 0;
        cmouses(&m1, &m2, &m3, &m4);
        if (kbhit()) getch();
        if (i % 100 == 0) delay(10);
    }
    closegraph();
    return 0;
}
