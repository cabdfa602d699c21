// Fuzz target: any bytes as a scene template, expanded for the frames of a
// range both as a range run expands them (each line taken apart once,
// values kept once no key lies ahead) and as a run of each frame alone
// does; every line must come out the same both ways.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "generator/frame.h"
#include "generator/template.h"
#include "model/model.h"

static void write(const std::string &name, const char *text)
{
    FILE *f = std::fopen(name.c_str(), "wb");
    if (f) {
        std::fputs(text, f);
        std::fclose(f);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        std::freopen("/dev/null", "w", stdout);
        std::string base = "/tmp/velto_fuzz_range_" + std::to_string(getpid());
        static std::string syn = base + ".syn";
        std::string anim = base + ".zef";
        write(syn, "location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\nbroken 5\n");
        // Keys and a path window that end at different frames, a link chain
        // and a look-at: values change early in the range and stay later.
        write(anim, "width 64\nheight 48\ninput scene.pov\n"
                    "path p\n(0,0,0)\n(1,1,1)\n(2,0,0)\nend\n"
                    "object ball (1,1,1)\n1 location (1,2,3)\n1 rotate (0.5,0,1)\n"
                    "3 path p (8, 0.5, 0) easeto 50\n1 radius (0.25)\n9 color (1,0,0)\n"
                    "14 rotate (0,90,0) easefrom 30\nend\n"
                    "object camera (1,1,1) linkto ball yyyyyyyyyyy\n1 location (0,0,-5)\n"
                    "6 location (1,0,-4)\nend\n"
                    "object moon (1,1,1) linkto camera yyynnnnnnny\n18 scale (2,2,2)\nend\n");
        syntax_file = syn.c_str();
        load_file(anim.c_str());
        std::remove(syn.c_str());
        std::remove(anim.c_str());
        ready = true;
    }
    if (size < 2) return 0;
    int first = 1 + data[0] % 12;
    int step = 1 + data[1] % 6;
    data += 2;
    size -= 2;
    if (size == 0) return 0;
    for (int frame = first; frame <= 24; frame += step) {
        g_cur_frame = frame;
        pov_file = fmemopen(const_cast<uint8_t *>(data), size, "r");
        if (!pov_file) break;
        pov_line = 0;
        while (read_pov() == 0) {
            char line[LINE_SIZE], alone[LINE_SIZE];
            std::memcpy(line, buf, LINE_SIZE);
            while (process_input())
                ;
            std::memcpy(alone, buf, LINE_SIZE);
            std::memcpy(buf, line, LINE_SIZE);
            expand_range_line();
            if (std::strcmp(buf, alone) != 0) __builtin_trap();
        }
        std::fclose(pov_file);
        pov_file = nullptr;
    }
    free_line_plans();
    g_err_flg = 0;
    return 0;
}
