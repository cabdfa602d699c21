// The undo step an editing command records, on a scene of 1,000 objects
// with five keys each and 100 paths, next to one frame's evaluation of
// the same scene for scale.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "editor/commands/playback.h"
#include "editor/document/undo.h"
#include "editor/document/frame.h"
#include "model/lists.h"

// Clearing first keeps a scene from an earlier run out of the count. insert_key is given no
// object, so each object's keys are added straight after its own insert_object. With keys = 5 they
// lie at frames 1, 11, 21, 31 and 41 with codes 1, 2, 3, 1 and 2.
static void build_scene(int objects, int keys, int paths)
{
    free_objects();
    for (int i = 0; i < objects; i++) {
        s_object *po = new s_object;
        snprintf(po->oname, sizeof po->oname, "object%d", i);
        insert_object(po);
        for (int k = 0; k < keys; k++) {
            key *pk = new key;
            pk->frame_nbr = 1 + k * 10;
            pk->key_cd = 1 + k % 3;
            pk->arg1 = (float)k;
            insert_key(pk);
        }
    }
    for (int i = 0; i < paths; i++) {
        s_path *pp = new s_path;
        snprintf(pp->pname, sizeof pp->pname, "path%d", i);
        pp->init(5);
        insert_path(pp);
    }
}

static void BM_UndoStepObjects(benchmark::State &state)
{
    build_scene((int)state.range(0), 5, 100);
    for (auto _ : state) {
        undo_record(UNDO_OBJECTS);
        // Each pass drops the step it recorded, so the reported time covers the record and the
        // drop together.
        undo_drop();
    }
    // Counts objects, not steps, so the runs with 100 and 1,000 objects can be compared per
    // object.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    free_objects();
}
BENCHMARK(BM_UndoStepObjects)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_UndoStepPaths(benchmark::State &state)
{
    build_scene(1000, 5, 100);
    for (auto _ : state) {
        undo_record(UNDO_PATHS);
        undo_drop();
    }
    free_objects();
}
BENCHMARK(BM_UndoStepPaths)->Unit(benchmark::kMicrosecond);

static void BM_ComputeFrame(benchmark::State &state)
{
    build_scene(1000, 5, 100);
    // Frame 15 lies between the keys at 11 and 21, so no object has a key exactly on it.
    g_cur_frame = 15;
    for (auto _ : state) compute_frame();
    free_objects();
}
BENCHMARK(BM_ComputeFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
