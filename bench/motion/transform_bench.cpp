// Cost of one frame of motion for an animation of 1,000 objects with 20
// keys each and 50 paths: every object's transform at one frame, as the
// editor's playback computes it (one clear, then every object) and as the
// generator's markers do (a clear before every object).
#include <cstdio>
#include <cstring>

#include <benchmark/benchmark.h>

#include "model/globals.h"
#include "model/lists.h"
#include "motion/bezier2.h"
#include "motion/motion_context.h"
#include "motion/transform.h"

static const int OBJECTS = 1000;
static const int KEYS = 20;
static const int PATHS = 50;
static const char *ALL = "yyyyyyyyyyyy";

// Builds the animation once: paths of 3 to MAX_EVALPOINT points; each
// object has a path key, position, rotation, scale and free-attribute keys
// with eases, and every fourth object is linked to the one before it.
static void build_animation()
{
    if (start_object) return;
    for (int p = 0; p < PATHS; p++) {
        s_path *pp = new s_path;
        snprintf(pp->pname, sizeof pp->pname, "path%02d", p);
        int n = 3 + p % (MAX_EVALPOINT - 2);
        pp->init(n);
        for (int i = 0; i < n; i++) {
            vector v;
            setv(&v, (float)(i * 10), (float)((i * 7 + p) % 13), (float)(p % 5));
            pp->setpoint(i, v);
        }
        insert_path(pp);
    }
    for (int o = 0; o < OBJECTS; o++) {
        s_object *po = new s_object;
        snprintf(po->oname, sizeof po->oname, "obj%04d", o);
        if (o % 4 == 3) {
            snprintf(po->link_nm, sizeof po->link_nm, "obj%04d", o - 1);
            memcpy(po->link_typ, o % 8 == 3 ? "yyyyyyyyyyn" : "yyynnnnnnny", 11);
        }
        insert_object(po);
        for (int k = 0; k < KEYS; k++) {
            key *pk = new key;
            pk->frame_nbr = 1 + k * 5;
            pk->key_cd = k == 0 ? 0 : 1 + k % 5;
            if (pk->key_cd == 0) {
                snprintf(pk->pname, sizeof pk->pname, "path%02d", o % PATHS);
                pk->arg1 = (float)(20 + o % 40);
                pk->arg2 = 0.25f;
            } else if (pk->key_cd == 2) { // angles within a few radians
                pk->arg1 = 0.1f * (float)(o % 17 + k);
                pk->arg2 = (float)(k % 3) * 0.5f;
                pk->arg3 = -0.05f * k;
            } else {
                pk->arg1 = (float)(o % 17) + k;
                pk->arg2 = (float)(k % 3) * 0.5f;
                pk->arg3 = 1.0f + k * 0.1f;
            }
            pk->relative = k % 7 == 6;
            pk->easefrom = (unsigned)(k * 13 % 101);
            pk->easeto = (unsigned)(k * 29 % 101);
            insert_key(pk);
        }
    }
}

// Frame 15 lies inside most path windows and between keys of every code.
static void BM_FrameOfAllObjects(benchmark::State &state)
{
    build_animation();
    motion_context mc((int)state.range(0));
    for (auto _ : state) {
        clear_compute();
        for (s_object *po = start_object; po; po = po->nxt_object)
            po->ta = object_ta(&mc, po, nullptr, ALL);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_FrameOfAllObjects)->Arg(15)->Arg(70)->Unit(benchmark::kMicrosecond);

static void BM_FrameClearedPerObject(benchmark::State &state)
{
    build_animation();
    motion_context mc((int)state.range(0));
    for (auto _ : state) {
        for (s_object *po = start_object; po; po = po->nxt_object) {
            clear_compute();
            benchmark::DoNotOptimize(object_ta(&mc, po, nullptr, ALL));
        }
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_FrameClearedPerObject)->Arg(15)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
