// Fuzz target: any bytes as an animation file, read and written again.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "model/model.h"
#include "tests/fuzz/fuzz_animation_input.h"

static const char SYNTAX[] = "location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\nbroken 7\n";

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!fuzz_load_syntax_once(SYNTAX, "anim") || !fuzz_read_animation(data, size)) return 0;
    // A trap turns a broken rule into a crash the fuzzer reports: names must leave room for their
    // terminator, and link_typ must be exactly LINK_FLAGS long.
    for (s_object *po = start_object; po; po = po->nxt_object)
        if (std::strlen(po->oname) >= NAME_SIZE || std::strlen(po->link_typ) != LINK_FLAGS)
            __builtin_trap();
    for (s_path *pp = start_path; pp; pp = pp->nxt_path)
        if (pp->np < 0 || pp->np > MAX_BEZPOINT) __builtin_trap();
    // Runs the writer without keeping its output; it must come before free_objects releases what
    // was read.
    create_objfile("/dev/null");
    free_objects();
    return 0;
}
