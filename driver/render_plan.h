// The plan of a chunked render: how many frames each run of POV-Ray's own
// animation loop gets and how many runs go side by side.  A run mostly
// waits (run_costs.h), so many runs side by side keep the processors busy;
// but each run costs processor time of its own, and a run longer than the
// others keeps the range waiting at its end.  The plan chooses the frames
// a run from what the range is expected to take with the figures at hand:
// the runs' waits one after another, against the processor work of all
// frames and runs spread over the processors.  It is made again for the
// frames not yet started whenever runs end or the figures change, so that
// the last runs end with the others.
#ifndef VELTO_DRIVER_RENDER_PLAN_H
#define VELTO_DRIVER_RENDER_PLAN_H

#include "run_costs.h"

#include <vector>

// Frames of one run at most.
const int plan_max_frames = 200;

// Seconds of a range that one plan may take on at once; a longer range is
// handed out in runs of shrinking length (guided), so that later runs are
// sized from what the earlier ones showed.
const double plan_horizon = 10;

// Seconds a range must be expected to take before its first plan keeps
// frames back for the figures of its first runs: a shorter one is over
// before later runs could make up for starting late.
const double plan_keep_back = 4;

// What is going on when a plan is made.
class plan_state {
public:
    int frames = 0;      // frames not yet started
    int running = 0;     // runs going
    double cpu_left = 0; // processor seconds the running runs still need
    double run_end = 0;  // seconds until the last running run ends
    int processors = 1;  // processors the runs may use
    int limit = 1;       // most runs side by side
};

// Seconds from now until the range ends when its `s->frames` frames start
// now in runs of at most `per_run` frames (as many runs at once as
// `s->limit` leaves, the others as those end), with the runs of `s` going.
double wave_seconds(const run_costs *c, const plan_state *s, int per_run);

// The runs to start now: the frames of each, in range order, into `sizes`
// (empty: none now).  Returns the seconds the range is expected to take
// from now (0 when nothing is left to start).
// - A range expected to end within plan_horizon starts all its frames at
//   once, in runs of the length that is expected to end it soonest (of
//   lengths within 2 % of that, the longest: fewer runs cost less).  Before
//   the figures are the range's own, the first plan of a range expected to
//   take plan_keep_back or more keeps back its last quarter when its runs
//   are long enough that runs started once the first images are in still
//   end with them.
// - A longer range goes in generations: as many runs at once as keep the
//   processors busy (half as many again as the frames' waits and work
//   need, at most the limit), each of at most the frames that end it
//   within plan_horizon, those started together shorter and shorter down
//   to half of that, so that they end one after another; the frames left
//   are planned again as they do, the last of them to end with the others.
double plan_runs(const run_costs *c, const plan_state *s, std::vector<int> *sizes);

// Most runs side by side: `memory` bytes of memory and `disk` bytes of
// disk free now, shared out by what one run needs of each (run_costs), on
// top of the `running` runs that hold theirs already, and `others` (open
// files, processes); at least 1.
int plan_limit(const run_costs *c, double memory, double disk, int running, int others);

#endif
