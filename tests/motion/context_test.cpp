// Evaluations in two contexts side by side: each keeps its own frame and
// scratch state, so neither changes what the other computes.
#include <gtest/gtest.h>

#include "motion/bezier2.h"
#include "motion/interpolate.h"
#include "motion/motion_context.h"
#include "scene_fixture.h"

class Contexts : public MotionScene {
protected:
    s_object *po = nullptr;
    void SetUp() override
    {
        MotionScene::SetUp();
        // A curve of five points (the binomial table of degree 4, where the
        // ease cubic fills degree 3), eased keys of position and of a free
        // attribute, and an eased path key (its time eased with the gain 1).
        vector curve[] = {vec(0, 0, 0), vec(10, 20, 0), vec(20, -20, 5), vec(30, 20, 0),
                          vec(40, 0, 0)};
        add_path("curve", 5, curve);
        po = add_object("ball");
        add_key(1, 0, 0, 0, 0, 0, 60, 0);
        add_key(1, 100, 100, 50, -25, 0, 0, 80);
        add_key(4, 0, 1, 2, 3, 0, 90, 0);
        add_key(4, 100, 5, 6, 7, 0, 0, 90);
        key *pk = add_path_key(20, "curve", 20, 0.25f);
        pk->easefrom = 70;
        pk->easeto = 40;
    }
};

// Contexts at three frames, evaluated turn about, give what each frame
// gives alone: two frames inside the path's window and one before it.
TEST_F(Contexts, InterleavedEvaluationsGiveEachFrameItsOwnValues)
{
    const int frames[3] = {24, 36, 10};
    const int codes[] = {0, 1, 4};
    vector alone[3][3];
    for (int i = 0; i < 3; i++) {
        motion_context c(frames[i]);
        for (int k = 0; k < 3; k++) alone[i][k] = compute_key(&c, po, codes[k]);
    }
    EXPECT_FALSE(eqlv(alone[0][1], alone[1][1]));
    EXPECT_FALSE(eqlv(alone[1][1], alone[2][1]));

    motion_context mcs[3] = {motion_context(frames[0]), motion_context(frames[1]),
                             motion_context(frames[2])};
    for (int round = 0; round < 2; round++)
        for (int k = 0; k < 3; k++)
            for (int i = 0; i < 3; i++) {
                SCOPED_TRACE(testing::Message() << "round " << round << " code " << codes[k]
                                                << " frame " << frames[i]);
                EXPECT_TRUE(eqlv(compute_key(&mcs[i], po, codes[k]), alone[i][k]));
            }
}

// What one context holds between calls (its binomial table, its gain, its
// stop) is its own.
TEST_F(Contexts, ScratchStateBelongsToItsContext)
{
    motion_context a(10), b(33);
    compute_coefficients(&a, 3);
    compute_coefficients(&b, 10);
    EXPECT_FLOAT_EQ(blending_value(&a, 3, 1, 0.5f), 0.375f);
    vector cubic[] = {vec(0, 0, 0), vec(1, 0, 0), vec(2, 0, 0), vec(3, 0, 0)};
    EXPECT_NEAR(compute_point(&a, 3, 0.5f, cubic).x, 1.5f, 1e-6);

    b.ease_factor = 1.0f;
    EXPECT_LT(bpath1(&a, vec(0, 0, 0), vec(1, 0, 0), 100, 0, 0.05f).x, 0);
    EXPECT_GE(bpath1(&b, vec(0, 0, 0), vec(1, 0, 0), 100, 0, 0.05f).x, 0);
    b.ease_factor = EASE_FACTOR;

    vector twelve[12];
    for (int i = 0; i < 12; i++) twelve[i] = vec((float)i, 0, 0);
    bezier_point(&a, 12, 0.5f, twelve);
    EXPECT_STRNE(a.bezier_error, "");
    EXPECT_STREQ(b.bezier_error, "");
    motion_context c(33);
    EXPECT_TRUE(eqlv(compute_key(&b, po, 1), compute_key(&c, po, 1)));
    EXPECT_STREQ(b.bezier_error, "");
}
