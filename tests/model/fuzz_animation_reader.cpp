// Fuzz target: any bytes as an animation file, read and written again.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "model/model.h"

static const char SYNTAX[] = "location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\nbroken 7\n";

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        std::freopen("/dev/null", "w", stdout);
        static std::string name = "/tmp/velto_fuzz_anim_" + std::to_string(getpid()) + ".syn";
        FILE *f = std::fopen(name.c_str(), "wb");
        if (!f) return 0;
        std::fwrite(SYNTAX, 1, sizeof SYNTAX - 1, f);
        std::fclose(f);
        syntax_file = name.c_str();
        load_syntax();
        std::remove(name.c_str());
        ready = true;
    }
    if (size == 0) return 0;
    in_file = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (!in_file) return 0;
    g_line_nbr = 0;
    read_file();
    std::fclose(in_file);
    in_file = nullptr;
    for (s_object *po = start_object; po; po = po->nxt_object)
        if (std::strlen(po->oname) >= NAME_SIZE || std::strlen(po->link_typ) != LINK_FLAGS)
            __builtin_trap();
    for (s_path *pp = start_path; pp; pp = pp->nxt_path)
        if (pp->np < 0 || pp->np > MAX_BEZPOINT) __builtin_trap();
    create_objfile("/dev/null");
    free_objects();
    return 0;
}
