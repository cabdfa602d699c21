// Key interpolation with easing, and motion along paths.
#include "motion/interpolate.h"

#include <cmath>

#include "model/attrib.h"
#include "model/lists.h"
#include "motion/bezier2.h"
#include "motion/motion_context.h"

static unsigned clamp_ease(unsigned e) { return e > 100 ? 100 : e; }

// The position on the path of path key pk at mc->frame, as compute_path
// gives it when pk is the active path key.
static vector path_position(motion_context *mc, key *pk)
{
    vector none;
    s_path *pth = find_path_by_name(pk->pname);
    if (pth == nullptr || pth->np < 1 || pth->v == nullptr) return none;

    unsigned easeto = clamp_ease(pk->easeto);
    unsigned easefrom = clamp_ease(pk->easefrom);
    long long bframe = pk->frame_nbr;
    extended span = std::trunc((extended)pk->arg1);
    extended offset = pk->arg2;
    // A span that truncates to 0 would divide by zero below, so the path's first point is the
    // answer.
    if (span == 0) return pth->v[0];

    // Share of the window passed plus the fractional part of the offset: key at 10, span 20,
    // offset 0.9, frame 15 gives 0.25 + 0.9 = 1.15, wrapped to 0.15. Exactly 1 is not wrapped, so
    // with no offset the last frame reaches the path's end.
    float u = (float)((mc->frame - bframe) / span + (offset - std::trunc(offset)));
    if (u > 1) u = (float)(u - (extended)1);
    if (u < 0) u = (float)(u + (extended)1);
    if (easeto > 0 || easefrom > 0) {
        float gain = mc->ease_factor;
        // Gain 1 keeps the eased time within 0..1; with EASE_FACTOR and full ease it would dip
        // below 0 near the start and bezier_point would refuse it. The old gain is put back for
        // key values.
        mc->ease_factor = 1.0f;
        vector zero, one;
        setv(&one, 1, 0, 0);
        u = bpath1(mc, zero, one, (int)easefrom, (int)easeto, u).x;
        mc->ease_factor = gain;
    }
    return bezier_point(mc, pth->np, u, pth->v);
}

vector compute_key(motion_context *mc, s_object *po, int key_cd)
{
    return compute_vector(mc, po, key_cd);
}

vector compute_vector(motion_context *mc, s_object *s_obj, int key_cd)
{
    vector bv, ev;
    if (key_cd == KEY_SCALE) setv(&bv, 1, 1, 1);
    long long bframe = 0, eframe = 0;
    unsigned easefrom = 0, easeto = 0;

    if (s_obj == nullptr) return bv;
    if (key_cd == KEY_PATH || key_cd == KEY_LOCATION) {
        key *pk = active_path(mc, s_obj);
        if (pk) return path_position(mc, pk);
    }
    if (key_cd == KEY_PATH) return bv;

    // The walk relies on the keys being in frame order: relative keys add to the running value,
    // and the first later key ends it.
    for (key *pk = s_obj->first_key; pk; pk = pk->nxt_key) {
        if ((int)pk->key_cd != key_cd) continue;
        if (pk->frame_nbr <= mc->frame) {
            if (pk->relative == 0)
                setv(&bv, pk->arg1, pk->arg2, pk->arg3);
            else
                addv(&bv, pk->arg1, pk->arg2, pk->arg3);
            bframe = eframe = pk->frame_nbr;
            easefrom = pk->easefrom;
            // A later relative key adds to ev, so ev has to start from the value reached here.
            ev = bv;
        } else {
            if (pk->relative == 0)
                setv(&ev, pk->arg1, pk->arg2, pk->arg3);
            else
                addv(&ev, pk->arg1, pk->arg2, pk->arg3);
            eframe = pk->frame_nbr;
            easeto = pk->easeto;
            break;
        }
    }

    long long df = eframe - bframe;
    // With no later key both frames are equal, so the last value holds and the division below is
    // never by zero.
    if (eqlv(bv, ev) || df == 0) return bv;
    easeto = clamp_ease(easeto);
    easefrom = clamp_ease(easefrom);
    float f = (float)((extended)(mc->frame - bframe) / df);
    if (easeto == 0 && easefrom == 0) return sumv(bv, mulv(difv(ev, bv), f));
    return bpath1(mc, bv, ev, (int)easefrom, (int)easeto, f);
}

key *active_path(const motion_context *mc, s_object *po)
{
    if (po == nullptr) return nullptr;
    int this_frame = mc->frame;
    for (key *pk = po->first_key; pk; pk = pk->nxt_key) {
        // When windows overlap, the first key in the list wins. Both ends count: frame 10 with
        // arg1 20 covers 10 to 30.
        if (pk->key_cd != KEY_PATH || pk->frame_nbr > this_frame) continue;
        // The window's end is compared in extended precision so that no
        // argument, however large, overflows an int.
        extended last = std::trunc((extended)pk->frame_nbr + pk->arg1);
        if (this_frame <= last) return pk;
    }
    return nullptr;
}

vector compute_path(motion_context *mc, s_object *s_obj)
{
    key *pk = active_path(mc, s_obj);
    if (pk == nullptr) return vector();
    return path_position(mc, pk);
}
