#include <climits>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "motion/bezier2.h"
#include "motion/interpolate.h"
#include "scene_fixture.h"

class Interpolate : public MotionScene {
protected:
    vector at(s_object *po, int code, int frame)
    {
        mc.frame = frame;
        return compute_key(&mc, po, code);
    }
    key *path_at(s_object *po, int frame)
    {
        mc.frame = frame;
        return active_path(&mc, po);
    }
};

struct key_row {
    int code, frame;
    float x, y, z;
    int relative;
    unsigned easefrom, easeto;
};

struct frame_row {
    int code, frame;
    float x, y, z;
};

// Each case is a key list and the values expected at some frames.
TEST_F(Interpolate, KeyListsGiveTheirValues)
{
    struct {
        const char *what;
        std::vector<key_row> keys;
        std::vector<frame_row> frames;
    } cases[] = {
        {"two position keys",
         {{1, 10, 0, 0, 0, 0, 0, 0}, {1, 20, 10, 0, 0, 0, 0, 0}},
         {{1, 15, 5, 0, 0},
          {1, 25, 10, 0, 0},
          {1, 5, 0, 0, 0},
          {1, 10, 0, 0, 0},
          {1, 20, 10, 0, 0}}},
        {"one scale key starts from unit scale at frame 0",
         {{3, 10, 3, 3, 3, 0, 0, 0}},
         {{3, 5, 2, 2, 2}, {3, 12, 3, 3, 3}, {3, 0, 1, 1, 1}, {1, 5, 0, 0, 0}}},
        {"relative key adds to the absolute one before it",
         {{1, 0, 1, 0, 0, 0, 0, 0}, {1, 10, 2, 0, 0, 1, 0, 0}},
         {{1, 10, 3, 0, 0}, {1, 5, 2, 0, 0}, {1, 40, 3, 0, 0}}},
        {"relative first scale key is approached as itself, then added to the default",
         {{3, 10, 1, 1, 1, 1, 0, 0}},
         {{3, 5, 1, 1, 1}, {3, 10, 2, 2, 2}, {3, 11, 2, 2, 2}}},
        {"only the next key matters",
         {{1, 10, 0, 0, 0, 0, 0, 0}, {1, 20, 10, 0, 0, 0, 0, 0}, {1, 30, 100, 0, 0, 0, 0, 0}},
         {{1, 15, 5, 0, 0}, {1, 25, 55, 0, 0}}},
        {"other key codes play no part",
         {{2, 10, 1, 2, 3, 0, 0, 0}, {1, 20, 4, 0, 0, 0, 0, 0}, {2, 30, 3, 2, 1, 0, 0, 0}},
         {{2, 20, 2, 2, 2}, {1, 10, 2, 0, 0}, {4, 10, 0, 0, 0}}},
        {"eases 100 overshoot backwards with the gain 1.3",
         {{1, 0, 0, 0, 0, 0, 100, 0}, {1, 100, 100, 0, 0, 0, 0, 100}},
         {{1, 1, -0.26126f, 0, 0}, {1, 50, 50, 0, 0}, {1, 99, 100.26126f, 0, 0}}},
        {"eases 50 rise smoothly",
         {{1, 0, 0, 0, 0, 0, 50, 0}, {1, 100, 100, 0, 0, 0, 0, 50}},
         {{1, 5, 2.22125f, 0, 0}, {1, 50, 50, 0, 0}}},
        {"eases above 100 count as 100",
         {{1, 0, 0, 0, 0, 0, 250, 0}, {1, 100, 100, 0, 0, 0, 0, 1000}},
         {{1, 1, -0.26126f, 0, 0}}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        free_objects();
        s_object *po = add_object("ball");
        for (auto &k : c.keys)
            add_key(k.code, k.frame, k.x, k.y, k.z, k.relative, k.easefrom, k.easeto);
        for (auto &f : c.frames) {
            SCOPED_TRACE(f.frame);
            EXPECT_VEC_NEAR(at(po, f.code, f.frame), f.x, f.y, f.z, 2e-4);
        }
    }
}

TEST_F(Interpolate, EasedMotionIsMonotonicBelowTheOvershoot)
{
    s_object *po = add_object("ball");
    add_key(1, 0, 0, 0, 0, 0, 50, 0);
    add_key(1, 100, 100, 0, 0, 0, 0, 50);
    float last = at(po, 1, 0).x;
    for (int f = 1; f <= 100; f++) {
        float x = at(po, 1, f).x;
        EXPECT_GT(x, last) << f;
        last = x;
    }
}

// Keys of one frame apply in list order, newest first: the oldest absolute
// key wins, relative keys all add up.
TEST_F(Interpolate, KeysOfTheSameFrame)
{
    s_object *po = add_object("ball");
    add_key(1, 10, 1, 0, 0);
    add_key(1, 10, 2, 0, 0);
    EXPECT_VEC_NEAR(at(po, 1, 10), 1, 0, 0, 0);
    s_object *pr = add_object("rel");
    add_key(1, 10, 1, 0, 0, 1);
    add_key(1, 10, 2, 0, 0, 1);
    EXPECT_VEC_NEAR(at(pr, 1, 10), 3, 0, 0, 0);
}

TEST_F(Interpolate, NoKeysAndNoObject)
{
    s_object *po = add_object("ball");
    EXPECT_VEC_NEAR(at(po, 1, 7), 0, 0, 0, 0);
    EXPECT_VEC_NEAR(at(po, 3, 7), 1, 1, 1, 0);
    EXPECT_VEC_NEAR(at(nullptr, 3, 7), 1, 1, 1, 0);
    EXPECT_EQ(path_at(nullptr, 7), nullptr);
}

// Frame numbers at the ends of the int range and extreme key values are
// evaluated without overflow (the sanitizer build checks the arithmetic).
TEST_F(Interpolate, ExtremeFramesAndValues)
{
    s_object *po = add_object("far");
    add_key(1, INT_MIN, 1, 0, 0, 0, 100, 100);
    add_key(1, INT_MAX, 3, 0, 0, 0, 100, 100);
    add_key(2, INT_MIN, 3e38f, -3e38f, NAN);
    add_key(2, INT_MAX, -3e38f, 3e38f, 0, 1);
    EXPECT_VEC_NEAR(at(po, 1, INT_MIN), 1, 0, 0, 0);
    EXPECT_VEC_NEAR(at(po, 1, INT_MAX), 3, 0, 0, 0);
    float mid = at(po, 1, 0).x;
    EXPECT_NEAR(mid, 2, 0.01);
    EXPECT_TRUE(std::isnan(at(po, 2, 0).z));

    vector line[] = {vec(0, 0, 0), vec(4, 0, 0)};
    add_path("line", 2, line);
    key *pk = add_path_key(INT_MAX - 10, "line", 1e30f, 0);
    EXPECT_EQ(path_at(po, INT_MAX), pk);
    EXPECT_VEC_NEAR(at(po, 1, INT_MAX), 0, 0, 0, 1e-6);
    pk->arg1 = NAN;
    EXPECT_EQ(path_at(po, INT_MAX), nullptr);
}

class PathMotion : public Interpolate {
protected:
    s_object *po = nullptr;
    void SetUp() override
    {
        Interpolate::SetUp();
        vector line[] = {vec(0, 0, 0), vec(4, 0, 0)};
        add_path("line", 2, line);
        po = add_object("ball");
        add_key(1, 0, 7, 7, 7);
    }
};

TEST_F(PathMotion, FollowsThePathDuringItsWindowWithTheOffset)
{
    add_path_key(10, "line", 20, 0.5f);
    struct {
        int frame;
        float x, y, z;
    } cases[] = {
        {9, 7, 7, 7},                    // before the window: position keys
        {10, 2, 0, 0},                   // offset 0.5
        {20, 4, 0, 0},                   // u = 1.0 exactly is not wrapped
        {21, 0.2f, 0, 0},                // u = 1.05 wraps to 0.05
        {30, 2, 0, 0},    {31, 7, 7, 7}, // after the window
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_VEC_NEAR(at(po, 1, c.frame), c.x, c.y, c.z, 1e-5);
        vector p = at(po, 0, c.frame); // code 0 follows the path too
        if (c.x != 7)
            EXPECT_VEC_NEAR(p, c.x, c.y, c.z, 1e-5);
        else
            EXPECT_VEC_NEAR(p, 0, 0, 0, 0);
    }
}

TEST_F(PathMotion, WindowEdgesAndOffsets)
{
    key *pk = add_path_key(10, "line", 5.9f, -0.25f);
    EXPECT_EQ(path_at(po, 15), pk); // the window end is truncated
    EXPECT_EQ(path_at(po, 16), nullptr);
    EXPECT_EQ(path_at(po, 9), nullptr);
    // u = -0.25 wraps to 0.75; only the fraction of the offset counts.
    EXPECT_VEC_NEAR(at(po, 1, 10), 3, 0, 0, 1e-5);
    pk->arg2 = 2.25f;
    EXPECT_VEC_NEAR(at(po, 1, 10), 1, 0, 0, 1e-5);
}

TEST_F(PathMotion, FirstActiveKeyInListOrderWins)
{
    key *first = add_path_key(10, "line", 20, 0);
    add_path_key(12, "line", 20, 0.5f);
    EXPECT_EQ(path_at(po, 15), first);
    EXPECT_VEC_NEAR(at(po, 1, 15), 1, 0, 0, 1e-5);
}

TEST_F(PathMotion, MissingPathAndZeroSpan)
{
    add_path_key(10, "nowhere", 20, 0);
    EXPECT_VEC_NEAR(at(po, 1, 15), 0, 0, 0, 0);

    s_object *pz = add_object("zero");
    add_key(1, 0, 7, 7, 7);
    add_path_key(10, "line", 0, 0.5f);
    EXPECT_VEC_NEAR(at(pz, 1, 10), 0, 0, 0, 0); // the first point
    EXPECT_VEC_NEAR(at(pz, 1, 11), 7, 7, 7, 0);

    s_path *empty = add_path("empty", 0, nullptr);
    ASSERT_NE(empty, nullptr);
    s_object *pe = add_object("onempty");
    add_path_key(10, "empty", 0, 0);
    EXPECT_VEC_NEAR(at(pe, 1, 10), 0, 0, 0, 0);
}

// The path parameter is eased with the gain 1.0, which stays within the
// path; the gain 1.3 of key values is restored afterwards.
TEST_F(PathMotion, EasedPathParameter)
{
    key *pk = add_path_key(0, "line", 100, 0);
    pk->easefrom = 100;
    pk->easeto = 100;
    EXPECT_VEC_NEAR(at(po, 1, 50), 2, 0, 0, 1e-5);
    float early = at(po, 1, 5).x;
    EXPECT_GE(early, 0);
    EXPECT_LT(early, 4 * 0.05f);
    EXPECT_FLOAT_EQ(mc.ease_factor, 1.3f);
    for (int f = 0; f <= 100; f++) {
        float x = at(po, 1, f).x;
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 4.00001f);
    }
}

// A path key on a path of 10 points moves the object in both flavours.
TEST_F(PathMotion, TenPointPathInEachFlavour)
{
    vector p[10];
    for (int i = 0; i < 10; i++) p[i] = vec((float)i, 0, 0);
    add_path("long", 10, p);
    s_object *pl = add_object("long_rider");
    add_path_key(1, "long", 10, 0);
    EXPECT_VEC_NEAR(at(pl, 1, 11), 9, 0, 0, 1e-4);
}

// A path of more points than the evaluator takes (the reader never makes
// one) moves nothing: the stop comes back to the caller in the context's
// bezier_error, which the program ends with.
TEST_F(PathMotion, TooLongPathHandsTheStopBack)
{
    vector p[12];
    for (int i = 0; i < 12; i++) p[i] = vec((float)i, 0, 0);
    add_path("longer", 12, p);
    s_object *pl = add_object("longer_rider");
    add_path_key(1, "longer", 10, 0);
    EXPECT_VEC_NEAR(at(pl, 1, 5), 0, 0, 0, 0);
    EXPECT_STREQ(mc.bezier_error, "n value too large (12.000000) in bezier calculation\n");
}
