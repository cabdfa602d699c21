// Fuzz target: any bytes as a scene template, expanded for one frame of a
// small animation.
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
        std::string base = "/tmp/velto_fuzz_template_" + std::to_string(getpid());
        static std::string syn = base + ".syn";
        std::string anim = base + ".zef";
        write(syn, "location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\nbroken 5\n");
        write(anim, "width 64\nheight 48\ninput scene.pov\n"
                    "path p\n(0,0,0)\n(1,1,1)\n(2,0,0)\nend\n"
                    "object ball (1,1,1)\n1 location (1,2,3)\n1 rotate (0.5,0,1)\n"
                    "1 path p (20, 0.5, 0) easeto 50\n1 radius (0.25)\n9 color (1,0,0)\nend\n"
                    "object camera (1,1,1) linkto ball yyyyyyyyyyy\n1 location (0,0,-5)\nend\n"
                    "object moon (1,1,1) linkto camera yyynnnnnnny\nend\n");
        syntax_file = syn.c_str();
        load_file(anim.c_str());
        std::remove(syn.c_str());
        std::remove(anim.c_str());
        ready = true;
    }
    if (size == 0) return 0;
    g_cur_frame = 1 + data[0] % 25;
    pov_file = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (!pov_file) return 0;
    pov_line = 0;
    while (read_pov() == 0) {
        while (process_input())
            ;
        if (std::strlen(buf) >= (size_t)LINE_SIZE) __builtin_trap();
    }
    std::fclose(pov_file);
    pov_file = nullptr;
    g_err_flg = 0;
    return 0;
}
