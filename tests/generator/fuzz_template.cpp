// Fuzz target: any bytes as a scene template, expanded for one frame of a
// small animation.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "generator/frame.h"
#include "generator/template.h"
#include "motion/motion_context.h"
#include "tests/fuzz/fuzz_animation_input.h"

// Builds one fixed animation on the first call and keeps it for later inputs, then reads each
// input as a template, expanding every line in the shared buf until process_input returns 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const char animation[] =
        "width 64\nheight 48\ninput scene.pov\n"
        "path p\n(0,0,0)\n(1,1,1)\n(2,0,0)\nend\n"
        "object ball (1,1,1)\n1 location (1,2,3)\n1 rotate (0.5,0,1)\n"
        "1 path p (20, 0.5, 0) easeto 50\n1 radius (0.25)\n9 color (1,0,0)\nend\n"
        "object camera (1,1,1) linkto ball yyyyyyyyyyy\n1 location (0,0,-5)\nend\n"
        "object moon (1,1,1) linkto camera yyynnnnnnny\nend\n";
    static bool ready = false;
    if (!ready) {
        if (!fuzz_load_syntax_once("location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\nbroken 5\n",
                                   "template"))
            return 0;
        fuzz_read_animation((const uint8_t *)animation, sizeof animation - 1);
        ready = true;
    }
    if (size == 0) return 0;
    // The first byte picks a frame from 1 to 25 and also stays in the template: a leading '%' (37)
    // gives 1 + 37 % 25 = 13.
    motion_context mc(1 + data[0] % 25);
    pov_file = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (!pov_file) return 0;
    pov_line = 0;
    while (read_pov() == 0) {
        while (process_input(&mc))
            ;
        // The longest text allowed is LINE_SIZE - 1 characters, leaving room for the terminator.
        if (std::strlen(buf) >= (size_t)LINE_SIZE) __builtin_trap();
    }
    std::fclose(pov_file);
    pov_file = nullptr;
    // This global outlives the call, so a flag left set would carry into the next input.
    g_err_flg = 0;
    return 0;
}
