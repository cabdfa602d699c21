// The plan of a chunked render on its figures: what the runs showed ->
// the figures, the figures and what is going on -> the runs to start.
#include "render_plan.h"
#include "run_costs.h"

#include <gtest/gtest.h>

namespace {

TEST(RunCosts, FiguresComeFromTheRunsOnceEnoughOfThemShowedEach)
{
    const run_costs base;
    cost_tally t;
    run_costs c = tallied_costs(&t, &base);
    EXPECT_EQ(c.measured, 0);
    EXPECT_DOUBLE_EQ(c.frame_cpu, base.frame_cpu);

    // Three first images are not enough; the fourth is.
    for (int i = 0; i < 3; ++i) note_first_image(&t, 0.45, 0.1);
    EXPECT_EQ(tallied_costs(&t, &base).measured, 0);
    note_first_image(&t, 0.45, 0.1);
    c = tallied_costs(&t, &base);
    EXPECT_EQ(c.measured, 1);
    EXPECT_DOUBLE_EQ(c.frame_cpu, 0.1);
    EXPECT_DOUBLE_EQ(c.start, 0.35); // the first frame's work is no wait
    EXPECT_DOUBLE_EQ(c.frame_wait, base.frame_wait);

    // The work between a run's images is the frames' alone: it wins over
    // what the first images showed.
    note_images(&t, 2, 0.6, 0.5);
    note_images(&t, 1, 0.3, 0.25);
    c = tallied_costs(&t, &base);
    EXPECT_DOUBLE_EQ(c.frame_cpu, 0.25);
    EXPECT_NEAR(c.frame_wait, 0.05, 1e-12);
    EXPECT_DOUBLE_EQ(c.end, base.end);

    // Two runs that ended: their waits after the last image, their own
    // processor time beyond their frames', the most they held.
    note_run_end(&t, 3, 0.3, 1.0, 20 * mebibyte, 0);
    EXPECT_DOUBLE_EQ(tallied_costs(&t, &base).end, base.end);
    note_run_end(&t, 1, 0.5, 0.35, 10 * mebibyte, 2e6);
    c = tallied_costs(&t, &base);
    EXPECT_DOUBLE_EQ(c.end, 0.4);
    EXPECT_DOUBLE_EQ(c.run_cpu, (1.35 - 4 * 0.25) / 2);
    EXPECT_DOUBLE_EQ(c.memory, 25 * mebibyte);
    EXPECT_DOUBLE_EQ(c.disk, 2.5e6);

    // A run that ended badly shows no end; tiny figures are held to floors.
    cost_tally small;
    for (int i = 0; i < 4; ++i) note_first_image(&small, 0.01, 0);
    note_run_end(&small, 1, -1, 0.0005, mebibyte, 0);
    note_run_end(&small, 1, -1, 0.0005, mebibyte, 0);
    c = tallied_costs(&small, &base);
    EXPECT_DOUBLE_EQ(c.frame_cpu, 0.001);
    EXPECT_DOUBLE_EQ(c.start, 0.05);
    EXPECT_DOUBLE_EQ(c.end, base.end);
    EXPECT_DOUBLE_EQ(c.run_cpu, 0.001);
    EXPECT_DOUBLE_EQ(c.memory, 8 * mebibyte);
    EXPECT_DOUBLE_EQ(c.disk, base.disk);
}

TEST(RunCosts, FiguresBeforeAnyRunGrowWithTheImage)
{
    // 320x240: POV-Ray's state file alone is 1.56 MB.
    EXPECT_GT(disk_guess(320 * 240), 1.56e6);
    EXPECT_LT(disk_guess(320 * 240), 3e6);
    EXPECT_GT(disk_guess(800 * 600), 4 * disk_guess(320 * 240));
    run_costs small = pixel_costs(64 * 48), large = pixel_costs(800 * 600);
    EXPECT_EQ(small.measured, 0);
    EXPECT_LT(small.frame_cpu, 0.01); // a simple scene's frame at 64x48
    EXPECT_GT(large.frame_cpu, 0.15); // and at 800x600
    EXPECT_GT(large.run_cpu, small.run_cpu);
    EXPECT_DOUBLE_EQ(large.disk, disk_guess(800 * 600));
}

// Figures of frames that take `cpu` processor seconds each, measured.
run_costs frames_of(double cpu)
{
    run_costs c;
    c.frame_cpu = cpu;
    c.measured = 1;
    return c;
}

plan_state range_of(int frames, int processors, int limit = 480)
{
    plan_state s;
    s.frames = frames;
    s.processors = processors;
    s.limit = limit;
    return s;
}

int sum(const std::vector<int> &sizes)
{
    int n = 0;
    for (int k : sizes) n += k;
    return n;
}

// Frames of a run of the plan, the longest.
int longest(const std::vector<int> &sizes)
{
    int n = 0;
    for (int k : sizes) n = k > n ? k : n;
    return n;
}

TEST(RenderPlan, ShortRangeStartsAtOnceInEvenRunsLongerOnFewerProcessors)
{
    struct {
        double frame_cpu;
        int processors;
    } cases[] = {{0.01, 2}, {0.01, 4}, {0.01, 15}, {0.1, 2}, {0.1, 4}, {0.4, 2}, {0.4, 4}};
    int light_runs[16] = {};
    int last_length = 1000;
    for (auto &k : cases) {
        SCOPED_TRACE(std::to_string(k.frame_cpu) + " s a frame on " + std::to_string(k.processors));
        run_costs c = frames_of(k.frame_cpu);
        int frames = k.frame_cpu < 0.05 ? 480 : k.frame_cpu < 0.2 ? 120 : 24;
        plan_state s = range_of(frames, k.processors);
        std::vector<int> sizes;
        double seconds = plan_runs(&c, &s, &sizes);
        EXPECT_EQ(sum(sizes), frames);
        for (int n : sizes) EXPECT_GE(n, longest(sizes) - 1);
        // Never below what the processors need for the frames' work.
        EXPECT_GE(seconds, frames * k.frame_cpu / k.processors);
        if (k.frame_cpu < 0.05) {
            // Light frames: the waits dominate, and fewer processors want
            // fewer, longer runs.
            EXPECT_LT(longest(sizes), last_length);
            last_length = longest(sizes);
            light_runs[k.processors] = (int)sizes.size();
        } else if (k.frame_cpu < 0.2) {
            // Heavier frames keep the processors busy with fewer runs.
            EXPECT_LT((int)sizes.size() * 4, light_runs[k.processors]);
        }
    }
    EXPECT_LE(last_length, 2); // 15 processors: a frame or two a run
}

TEST(RenderPlan, FirstPlanKeepsTheLastQuarterBackUntilTheFramesAreMeasured)
{
    run_costs guess; // the defaults: not measured
    std::vector<int> sizes;
    plan_state s = range_of(2000, 2);
    EXPECT_GE(plan_runs(&guess, &s, &sizes), plan_keep_back);
    EXPECT_EQ(sum(sizes), 1500);
    EXPECT_GT(longest(sizes), 1);
    // A range that ends soon starts whole.
    s = range_of(480, 2);
    EXPECT_LT(plan_runs(&guess, &s, &sizes), plan_keep_back);
    EXPECT_EQ(sum(sizes), 480);
    // Runs this short end before later runs could end with them.
    s = range_of(480, 15);
    plan_runs(&guess, &s, &sizes);
    EXPECT_LE(longest(sizes), 2);
    EXPECT_EQ(sum(sizes), 480);
    // Once runs are going, what is kept back waits for the figures; once
    // they are in, everything starts.
    run_costs c = frames_of(guess.frame_cpu);
    s = range_of(2000, 2);
    plan_runs(&c, &s, &sizes);
    EXPECT_EQ(sum(sizes), 2000);
}

TEST(RenderPlan, RunsStartedLaterEndWithTheRunningOnes)
{
    run_costs c = frames_of(0.01);
    for (double end : {1.5, 3.0, 6.0}) {
        SCOPED_TRACE(end);
        plan_state s = range_of(120, 2);
        s.running = 45;
        s.run_end = end;
        s.cpu_left = 45 * (end / 0.224) * 0.01;
        std::vector<int> sizes;
        plan_runs(&c, &s, &sizes);
        EXPECT_EQ(sum(sizes), 120);
        double run =
            c.start + c.end + c.frame_cpu + (longest(sizes) - 1) * (c.frame_wait + c.frame_cpu);
        EXPECT_LE(run, end * 1.1) << longest(sizes);
    }
}

TEST(RenderPlan, LimitOnRunsAtOnceHolds)
{
    run_costs c = frames_of(0.01);
    std::vector<int> sizes;
    // Fewer runs allowed than the frames would want: longer runs, still all
    // at once.
    plan_state s = range_of(480, 15, 40);
    plan_runs(&c, &s, &sizes);
    EXPECT_LE((int)sizes.size(), 40);
    EXPECT_EQ(sum(sizes), 480);
    // One run left: it takes its share, the rest waits for it.
    s = range_of(480, 15, 10);
    s.running = 9;
    s.run_end = 1;
    plan_runs(&c, &s, &sizes);
    EXPECT_EQ(sizes.size(), 1u);
    EXPECT_LT(sum(sizes), 480);
    // None left, or nothing to start.
    s.running = 10;
    plan_runs(&c, &s, &sizes);
    EXPECT_TRUE(sizes.empty());
    s = range_of(0, 15);
    plan_runs(&c, &s, &sizes);
    EXPECT_TRUE(sizes.empty());
}

TEST(RenderPlan, LongRangeIsHandedOutInShrinkingRuns)
{
    run_costs c = frames_of(0.01);
    plan_state s = range_of(20000, 2);
    std::vector<int> sizes;
    double seconds = plan_runs(&c, &s, &sizes);
    EXPECT_GT(seconds, plan_horizon);
    ASSERT_GT(sizes.size(), 2u);
    EXPECT_LT(sum(sizes), 20000);
    EXPECT_LE(sizes.front(), plan_max_frames);
    for (size_t i = 1; i < sizes.size(); ++i) EXPECT_LE(sizes[i], sizes[i - 1]);
    EXPECT_LT(sizes.back(), sizes.front());
    // Later, with those runs going, only as many more as ended.
    s.frames = 20000 - sum(sizes);
    s.running = (int)sizes.size() - 3;
    s.run_end = 20;
    std::vector<int> more;
    plan_runs(&c, &s, &more);
    EXPECT_LE(more.size(), 3u);
}

TEST(RenderPlan, MemoryDiskAndProcessesLimitTheRunsAtOnce)
{
    run_costs c;
    c.memory = 50e6;
    c.disk = 2e6;
    struct {
        double memory, disk;
        int running, others, most;
    } cases[] = {
        {1e9, 1e9, 0, 512, 20},  // memory: 1 GB of 50 MB runs
        {1e12, 10e6, 0, 512, 5}, // disk: 10 MB of 2 MB runs
        {1e12, 10e6, 3, 512, 8}, // the running runs hold theirs already
        {1e12, 1e12, 0, 7, 7},   // open files and processes
        {0, 0, 0, 512, 1},       // no room at all: one run still
    };
    for (auto &k : cases)
        EXPECT_EQ(plan_limit(&c, k.memory, k.disk, k.running, k.others), k.most)
            << k.memory << " " << k.disk << " " << k.running;
    c.disk = 0; // not known: no limit from the disk
    EXPECT_EQ(plan_limit(&c, 1e12, 0, 0, 100), 100);
}

} // namespace
