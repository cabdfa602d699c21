// What the runs of a chunked render cost on this machine and this scene.
// A run of POV-Ray's own animation loop waits a while before its first
// frame, waits again between frames (beyond the frames' own processor
// work) and once more after its last image; it uses processor time for
// each frame and a little for itself, and holds memory and disk space (its
// render state file beside the image it writes, its logs) while it runs.
// The figures start as those of a small scene on an ordinary machine and
// are replaced by what the range's own runs show as they go (cost_tally).
#ifndef VELTO_DRIVER_RUN_COSTS_H
#define VELTO_DRIVER_RUN_COSTS_H

const double mebibyte = 1048576.0;

class run_costs {
public:
    double start = 0.32;           // seconds from a run's start to its first frame's work
    double frame_wait = 0.214;     // seconds a frame waits beyond its processor work
    double end = 0.36;             // seconds from a run's last image to its end
    double frame_cpu = 0.008;      // processor seconds of one frame
    double run_cpu = 0.011;        // processor seconds of one run beyond its frames
    double spawn = 0.001;          // seconds zefd takes to start one run
    double memory = 48 * mebibyte; // bytes of memory one run holds at most
    double disk = 0;  // bytes of disk one run holds at most, images handed over not counted
    int measured = 0; // 1 once frame_cpu is the range's own
};

// Bytes of disk a run of an image of `pixels` pixels holds before any of
// its runs were seen: POV-Ray's render state file beside the image (about
// 20 bytes a pixel: 1.56 MB at 320x240), the image it is writing and the
// next one, and its logs.
double disk_guess(double pixels);

// The figures before any run was seen, for images of `pixels` pixels:
// the defaults above, with what a frame and a run of that size cost with a
// simple scene (a few objects and lights, antialiased, as the shipped demo:
// a frame twice what an empty scene costs, whose image is encoded and
// state file written in about 0.2 microseconds a pixel besides 3 ms; a
// run's own buffers about 0.07 microseconds a pixel besides 11 ms) and
// disk_guess.
run_costs pixel_costs(double pixels);

// What the range's runs showed so far: sums over the runs, read into
// figures by tallied_costs.
class cost_tally {
public:
    int firsts = 0;        // runs whose first image was seen
    double first_wall = 0; // their seconds from start to first image, summed
    double first_cpu = 0;  // their processor seconds then, summed
    int steps = 0;         // images seen after a run's first, over all runs
    double step_wall = 0;  // seconds between a run's images, summed
    double step_cpu = 0;   // processor seconds between them, summed
    int ends = 0;          // runs that ended well after their last image was seen
    double end_wall = 0;   // their seconds from last image to end, summed
    int whole = 0;         // runs whose whole processor time is known
    double whole_cpu = 0;  // their processor seconds, summed
    int whole_frames = 0;  // and their frames
    int spawns = 0;        // runs started
    double spawn_wall = 0; // seconds zefd took to start them, summed
    double memory = 0;     // the most memory one run held (bytes)
    double disk = 0;       // the most disk one run held (bytes)
};

// Starting `runs` runs took zefd `wall` seconds.
void note_spawns(cost_tally *t, int runs, double wall);

// A run's first image appeared `wall` seconds after its start, when it had
// used `cpu` processor seconds.
void note_first_image(cost_tally *t, double wall, double cpu);

// A run showed `images` more images in `wall` seconds and `cpu` processor
// seconds.
void note_images(cost_tally *t, int images, double wall, double cpu);

// A run of `frames` frames ended well `after` seconds after its last image
// was seen, having used `cpu` processor seconds, `memory` bytes of memory
// at most and `disk` bytes of disk at most.
void note_run_end(cost_tally *t, int frames, double after, double cpu, double memory, double disk);

// The figures from `t`, each taken from the defaults `base` until enough
// runs showed it: the frames' processor time once a few first images were
// seen (then `measured` is 1), the waits and the run's own processor time
// from the images after the first and the runs that ended.
run_costs tallied_costs(const cost_tally *t, const run_costs *base);

#endif
