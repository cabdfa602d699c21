#include "run_costs.h"

namespace {

// Runs that must have shown a figure before it replaces the default.
const int enough_firsts = 4;
const int enough_steps = 3;
const int enough_ends = 2;

double at_least(double value, double floor) { return value < floor ? floor : value; }

} // namespace

double disk_guess(double pixels)
{
    const double state_bytes = 21; // a pixel of POV-Ray's render state file
    const double image_bytes = 3;  // a pixel of an image, uncompressed
    return pixels * (state_bytes + 2 * image_bytes) + 64 * 1024.0;
}

run_costs pixel_costs(double pixels)
{
    run_costs c;
    c.frame_cpu = 0.006 + 4e-7 * pixels;
    c.run_cpu = 0.011 + 7e-8 * pixels;
    c.disk = disk_guess(pixels);
    return c;
}

void note_spawns(cost_tally *t, int runs, double wall)
{
    t->spawns += runs;
    t->spawn_wall += wall;
}

void note_first_image(cost_tally *t, double wall, double cpu)
{
    ++t->firsts;
    t->first_wall += wall;
    t->first_cpu += cpu;
}

void note_images(cost_tally *t, int images, double wall, double cpu)
{
    if (images < 1) return;
    t->steps += images;
    t->step_wall += wall;
    t->step_cpu += cpu;
}

void note_run_end(cost_tally *t, int frames, double after, double cpu, double memory, double disk)
{
    if (after >= 0) {
        ++t->ends;
        t->end_wall += after;
    }
    if (cpu > 0) {
        ++t->whole;
        t->whole_cpu += cpu;
        t->whole_frames += frames;
    }
    if (memory > t->memory) t->memory = memory;
    if (disk > t->disk) t->disk = disk;
}

run_costs tallied_costs(const cost_tally *t, const run_costs *base)
{
    run_costs c = *base;
    // The processor time between a run's images is the frames' alone; at
    // its first image a run has spent little beyond its first frame.
    if (t->steps >= enough_steps) {
        c.frame_cpu = t->step_cpu / t->steps;
        c.measured = 1;
    } else if (t->firsts >= enough_firsts) {
        c.frame_cpu = t->first_cpu / t->firsts;
        c.measured = 1;
    }
    c.frame_cpu = at_least(c.frame_cpu, 0.001);
    if (t->firsts >= enough_firsts)
        c.start = at_least(t->first_wall / t->firsts - c.frame_cpu, 0.05);
    if (t->steps >= enough_steps)
        c.frame_wait = at_least((t->step_wall - t->step_cpu) / t->steps, 0.01);
    if (t->spawns >= enough_firsts) c.spawn = t->spawn_wall / t->spawns;
    if (t->ends >= enough_ends) c.end = at_least(t->end_wall / t->ends, 0.01);
    if (t->whole >= enough_ends)
        c.run_cpu = at_least((t->whole_cpu - t->whole_frames * c.frame_cpu) / t->whole, 0.001);
    // What one run held, with room for a larger frame.
    if (t->memory > 0) c.memory = at_least(1.25 * t->memory, 8 * mebibyte);
    if (t->disk > 0 && t->whole > 0) c.disk = 1.25 * t->disk;
    return c;
}
