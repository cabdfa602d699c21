// Fuzz target: any bytes as a scene template, expanded for the frames of a
// range both as a range run expands them (each line taken apart once,
// values kept once no key lies ahead) and as a run of each frame alone
// does; every line must come out the same both ways.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "generator/frame.h"
#include "generator/template.h"
#include "motion/motion_context.h"
#include "tests/fuzz/fuzz_animation_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Keys and a path window that end at different frames, a link chain
    // and a look-at: values change early in the range and stay later.
    static const char animation[] =
        "width 64\nheight 48\ninput scene.pov\n"
        "path p\n(0,0,0)\n(1,1,1)\n(2,0,0)\nend\n"
        "object ball (1,1,1)\n1 location (1,2,3)\n1 rotate (0.5,0,1)\n"
        "3 path p (8, 0.5, 0) easeto 50\n1 radius (0.25)\n9 color (1,0,0)\n"
        "14 rotate (0,90,0) easefrom 30\nend\n"
        "object camera (1,1,1) linkto ball yyyyyyyyyyy\n1 location (0,0,-5)\n"
        "6 location (1,0,-4)\nend\n"
        "object moon (1,1,1) linkto camera yyynnnnnnny\n18 scale (2,2,2)\nend\n";
    static bool ready = false;
    if (!ready) {
        if (!fuzz_load_syntax_once("location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\nbroken 5\n",
                                   "range"))
            return 0;
        fuzz_read_animation((const uint8_t *)animation, sizeof animation - 1);
        ready = true;
    }
    if (size < 2) return 0;
    int first = 1 + data[0] % 12;
    int step = 1 + data[1] % 6;
    data += 2;
    size -= 2;
    if (size == 0) return 0;
    for (int frame = first; frame <= 24; frame += step) {
        motion_context mc(frame);
        pov_file = fmemopen(const_cast<uint8_t *>(data), size, "r");
        if (!pov_file) break;
        pov_line = 0;
        while (read_pov() == 0) {
            char line[LINE_SIZE], alone[LINE_SIZE];
            std::memcpy(line, buf, LINE_SIZE);
            while (process_input(&mc))
                ;
            std::memcpy(alone, buf, LINE_SIZE);
            std::memcpy(buf, line, LINE_SIZE);
            expand_range_line(&mc);
            if (std::strcmp(buf, alone) != 0) __builtin_trap();
        }
        std::fclose(pov_file);
        pov_file = nullptr;
    }
    free_line_plans();
    g_err_flg = 0;
    return 0;
}
