// Fuzz target: any bytes as "velto.cfg".  The record read must hold every
// text terminated within its field and every number within what the reader
// promises, and must come back the same through a save and a load.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "editor/document/config.h"

static int text_ok(const char *s, int size)
{
    return std::memchr(s, '\0', (size_t)size) != nullptr;
}

static int render_ok(const gbl_render &r)
{
    return text_ok(r.rndargs, CFG_RNDARGS_SIZE) && r.resx >= 0 && r.resy >= 0 && r.start_frm >= 0 &&
           r.stop_frm >= 0 && r.step_frm >= 0;
}

static int same_record(const gbl_data &a, const gbl_data &b)
{
    unsigned char ra[CFG_RECORD_SIZE], rb[CFG_RECORD_SIZE];
    cfg_encode(&a, ra);
    cfg_encode(&b, rb);
    return std::memcmp(ra, rb, sizeof ra) == 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const char *tmp = std::getenv("TMPDIR");
    static std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/velto_fuzz_cfg_" +
                              std::to_string(getpid()) + ".cfg";
    FILE *f = std::fopen(name.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    gbl_data d, again;
    cfg_load(name.c_str(), &d);
    if (!text_ok(d.raytracer, CFG_CMD_SIZE) || !text_ok(d.editor, CFG_CMD_SIZE) ||
        !text_ok(d.pov_in, CFG_CMD_SIZE) || !text_ok(d.ifile, CFG_PATTERN_SIZE) ||
        !text_ok(d.usr3def, CFG_LABEL_SIZE) || !text_ok(d.usr3cmd, CFG_PATTERN_SIZE) ||
        !render_ok(d.prev1) || !render_ok(d.prev2) || !render_ok(d.final))
        __builtin_trap();
    if (cfg_save(name.c_str(), &d) == 0) {
        cfg_load(name.c_str(), &again);
        if (!same_record(d, again)) __builtin_trap();
    }
    std::remove(name.c_str());
    return 0;
}
