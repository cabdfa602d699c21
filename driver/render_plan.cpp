#include "render_plan.h"

#include <cmath>

namespace {

int ceil_div(long long a, long long b) { return (int)((a + b - 1) / b); }

// Seconds of a run of `frames` frames with nothing else running: its start,
// each frame's work and waits, its end.
double run_seconds(const run_costs *c, int frames)
{
    return c->start + c->end + c->frame_cpu + (frames - 1) * (c->frame_wait + c->frame_cpu);
}

// The length of run expected to end the range soonest (see plan_runs), with
// the seconds expected in *seconds.
int best_length(const run_costs *c, const plan_state *s, double *seconds)
{
    int most = s->frames < plan_max_frames ? s->frames : plan_max_frames;
    std::vector<double> t(most + 1);
    double least = 0;
    for (int k = 1; k <= most; ++k) {
        t[k] = wave_seconds(c, s, k);
        if (k == 1 || t[k] < least) least = t[k];
    }
    int best = 1;
    for (int k = 1; k <= most; ++k)
        if (t[k] <= least * 1.02) best = k;
    *seconds = t[best];
    return best;
}

// `frames` frames in `runs` runs as even as they go, into `sizes`.
void even_runs(int frames, int runs, std::vector<int> *sizes)
{
    for (int r = 0; r < runs; ++r) {
        int n = (int)((long long)frames * (r + 1) / runs - (long long)frames * r / runs);
        if (n > 0) sizes->push_back(n);
    }
}

} // namespace

double wave_seconds(const run_costs *c, const plan_state *s, int per_run)
{
    if (s->frames <= 0) return s->run_end;
    if (per_run < 1) per_run = 1;
    int runs = ceil_div(s->frames, per_run);
    int longest = ceil_div(s->frames, runs);
    int slots = s->limit - s->running;
    if (slots < 1) slots = 1;
    int waves = ceil_div(runs, slots);
    // The runs start one after another, the last of a wave that much later.
    int together = runs < slots ? runs : slots;
    double waits = together * c->spawn + waves * run_seconds(c, longest);
    if (waits < s->run_end) waits = s->run_end;
    int cpus = s->processors < 1 ? 1 : s->processors;
    double work = (s->cpu_left + s->frames * c->frame_cpu + runs * c->run_cpu) / cpus;
    // While the first runs start, nothing else keeps the processors busy.
    if (s->running == 0) work += 0.6 * c->start;
    // Near the balance of the two, runs wait for processors and processors
    // for runs: the sum of fourth powers rounds the corner.
    return std::pow(std::pow(waits, 4) + std::pow(work, 4), 0.25);
}

double plan_runs(const run_costs *c, const plan_state *s, std::vector<int> *sizes)
{
    sizes->clear();
    if (s->frames <= 0) return s->run_end;
    double seconds;
    int length = best_length(c, s, &seconds);
    int slots = s->limit - s->running;
    int runs = ceil_div(s->frames, length);
    if (slots <= 0) return seconds;
    if (seconds <= plan_horizon) {
        int frames = s->frames;
        if (!c->measured && s->running == 0 && runs > 1 && seconds >= plan_keep_back) {
            // Runs started once the first images are in (and the frames'
            // processor time with them) must still end with these.
            double known = c->start + c->frame_cpu;
            if (run_seconds(c, length) >= known + run_seconds(c, 1)) frames -= frames / 4;
        }
        runs = ceil_div(frames, length);
        if (runs > slots) {
            runs = slots;
            frames = runs * length;
        }
        even_runs(frames, runs, sizes);
        return seconds;
    }
    // Guided: as many runs as keep the processors busy, each short enough
    // that a plan for the frames after it comes within the horizon; those
    // started together get lengths from that down to half of it, so that
    // they end one after another and the runs after them start so too.
    double pace = c->frame_wait + c->frame_cpu;
    int cpus = s->processors < 1 ? 1 : s->processors;
    int target = (int)std::ceil(1.5 * cpus * pace / c->frame_cpu);
    if (target > s->limit) target = s->limit;
    if (c->frame_cpu * target / cpus > pace) pace = c->frame_cpu * target / cpus;
    int most = (int)((plan_horizon - c->start - c->end) / pace);
    if (most > plan_max_frames) most = plan_max_frames;
    if (most < 1) most = 1;
    int count = target - s->running;
    int left = s->frames;
    for (int r = 0; r < count && left > 0; ++r) {
        int n = most - (int)((long long)most * r / (2 * count));
        if (n < 1) n = 1;
        if (n > left) n = left;
        sizes->push_back(n);
        left -= n;
    }
    return seconds;
}

int plan_limit(const run_costs *c, double memory, double disk, int running, int others)
{
    double most = others;
    if (c->memory > 0 && memory > 0 && running + memory / c->memory < most)
        most = running + memory / c->memory;
    if (c->disk > 0 && running + disk / c->disk < most) most = running + disk / c->disk;
    return most < 1 ? 1 : (int)most;
}
