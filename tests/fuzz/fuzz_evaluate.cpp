// Fuzz target: any bytes as an animation file, then every attribute of
// every object evaluated at every frame of the animation (sampled to at
// most 64 frames, and the frames of the keys themselves), with the links
// and the camera view, as the generator does for a frame.  Values read
// from a file are held at read, so every result must be finite.  The
// editor's evaluator is used: it takes paths of every length a file can
// bring (the generator's stops the program at more than 9 points).  Frames
// start at 1, as in both programs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "model/model.h"
#include "motion/interpolate.h"
#include "motion/motion_context.h"
#include "motion/transform.h"
#include "tests/fuzz/fuzz_animation_input.h"

static const char SYNTAX[] = "location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\nalong 2\n";

static void check(const vector &v)
{
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) __builtin_trap();
}

static void evaluate(int frame)
{
    motion_context mc(frame);
    clear_compute();
    for (s_object *po = start_object; po; po = po->nxt_object) {
        object_ta(&mc, po, nullptr, "yyyyyyyyyyyy");
        check(po->pos);
        check(po->rot);
        check(po->scl);
        for (int code = 0; code < hi_word; code++) check(compute_key(&mc, po, code));
    }
    get_view(&mc, &camera);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!fuzz_load_syntax_once(SYNTAX, "eval")) return 0;
    strt_frm = 1;
    last_frm = 30;
    if (!fuzz_read_animation(data, size)) return 0;
    // Frames 1 to one past the last, sampled evenly when there are more
    // than 64; then each key's frame and the frames beside it.
    long span = (long)last_frm + 1;
    long step = span > 64 ? span / 64 : 1;
    for (long f = 1; f <= span; f += step) evaluate((int)f);
    int keys = 0;
    for (s_object *po = start_object; po && keys < 64; po = po->nxt_object)
        for (key *pk = po->first_key; pk && keys < 64; pk = pk->nxt_key, keys++)
            for (int d = -1; d <= 1; d++)
                if ((long)pk->frame_nbr + d >= 1) evaluate(pk->frame_nbr + d);
    free_objects();
    return 0;
}
