#include <regex>

#include <gtest/gtest.h>

#include "model/globals.h"
#include "motion/bezier2.h"
#include "motion/motion_context.h"
#include "scene_fixture.h"
#include "tests/motion/eleven_point_path.h"

// A stop of the evaluator: the call gives the origin and hands the message
// the program ends with back in the context's bezier_error; the first stop
// is kept.
#define EXPECT_FATAL(stmt, text)                                                                   \
    do {                                                                                           \
        mc.bezier_error[0] = '\0';                                                                 \
        EXPECT_VEC_NEAR(stmt, 0, 0, 0, 0);                                                         \
        EXPECT_TRUE(std::regex_search(mc.bezier_error, std::regex(text))) << mc.bezier_error;      \
        vector again[] = {vec(0, 0, 0)};                                                           \
        bezier_point(&mc, 1, 2.0f, again);                                                         \
        EXPECT_TRUE(std::regex_search(mc.bezier_error, std::regex(text))) << mc.bezier_error;      \
        mc.bezier_error[0] = '\0';                                                                 \
    } while (0)

TEST(Bezier, ThreePointCurveAtItsMiddle)
{
    motion_context mc;
    vector p[] = {vec(0, 0, 0), vec(1, 2, 0), vec(2, 0, 0)};
    EXPECT_VEC_NEAR(bezier_point(&mc, 3, 0.5f, p), 1, 1, 0, 1e-6);
}

// Every curve the evaluator accepts passes through its first point at
// u = 0 and its last at u = 1; one point is that point everywhere; no
// points give the origin.
TEST(Bezier, EndsAndDegenerateCurves)
{
    motion_context mc;
    vector p[MAX_EVALPOINT];
    for (int i = 0; i < MAX_EVALPOINT; i++) p[i] = vec((float)i, (float)(i * i), -2.0f * i);
    for (int n = 1; n <= MAX_EVALPOINT; n++) {
        SCOPED_TRACE(n);
        EXPECT_VEC_NEAR(bezier_point(&mc, n, 0, p), 0, 0, 0, 0);
        EXPECT_VEC_NEAR(bezier_point(&mc, n, 1, p), p[n - 1].x, p[n - 1].y, p[n - 1].z, 1e-4);
    }
    vector one[] = {vec(3, 4, 5)};
    for (float u : {0.0f, 0.3f, 1.0f}) EXPECT_VEC_NEAR(bezier_point(&mc, 1, u, one), 3, 4, 5, 0);
    EXPECT_VEC_NEAR(bezier_point(&mc, 0, 0.5f, p), 0, 0, 0, 0);
}

TEST(Bezier, BinomialCoefficients)
{
    motion_context mc;
    compute_coefficients(&mc, 3);
    EXPECT_EQ(mc.co[0], 1);
    EXPECT_EQ(mc.co[1], 3);
    EXPECT_EQ(mc.co[2], 3);
    EXPECT_EQ(mc.co[3], 1);
    int want[] = {1, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1};
    compute_coefficients(&mc, 10);
    for (int k = 0; k < MAX_EVALPOINT; k++) EXPECT_EQ(mc.co[k], want[k]) << k;
    compute_coefficients(&mc, 3);
    EXPECT_FLOAT_EQ(blending_value(&mc, 3, 1, 0.5f), 0.375f);
}

TEST(Bezier, ParameterToleranceAboveOne)
{
    motion_context mc;
    vector p[] = {vec(0, 0, 0), vec(2, 0, 0)};
    EXPECT_VEC_NEAR(bezier_point(&mc, 2, 1.0000005f, p), 2, 0, 0, 1e-5);
    EXPECT_STREQ(mc.bezier_error, "");
    EXPECT_FATAL(bezier_point(&mc, 2, 1.00001f, p),
                 "^u value too large \\(1\\.000010\\) in bezier calculation\n$");
    EXPECT_FATAL(bezier_point(&mc, 2, -0.001f, p),
                 "^u value too large \\(-0\\.001000\\) in bezier calculation\n$");
}

// The editor and the generator evaluate every path a project can hold
// (11 points); a twelfth point is refused.
TEST(Bezier, PointLimitIsTheLargestPath)
{
    motion_context mc;
    vector p[12];
    for (int i = 0; i < 12; i++) p[i] = vec((float)i, 0, 0);
    EXPECT_EQ(MAX_EVALPOINT, MAX_BEZPOINT);
    EXPECT_VEC_NEAR(bezier_point(&mc, 10, 1, p), 9, 0, 0, 1e-4);
    EXPECT_VEC_NEAR(bezier_point(&mc, 11, 0.5f, p), 5, 0, 0, 1e-4);
    EXPECT_FATAL(bezier_point(&mc, 12, 0.5f, p),
                 "^n value too large \\(12\\.000000\\) in bezier calculation\n$");

    // The curve of the shared 11-point path, which the generator's test
    // checks zef3 against.
    vector q[ELEVEN];
    for (int i = 0; i < ELEVEN; i++)
        q[i] =
            vec((float)eleven_points[i][0], (float)eleven_points[i][1], (float)eleven_points[i][2]);
    for (float u : {0.0f, 0.3f, 0.5f, 0.7f, 1.0f}) {
        double want[3];
        eleven_point_curve(u, want);
        SCOPED_TRACE(u);
        EXPECT_VEC_NEAR(bezier_point(&mc, ELEVEN, u, q), want[0], want[1], want[2], 1e-3);
    }
}

class EaseCurve : public MotionScene {};

TEST_F(EaseCurve, NoEaseIsLinear)
{
    EXPECT_VEC_NEAR(bpath1(&mc, vec(0, 0, 0), vec(3, 0, 0), 0, 0, 0.25f), 0.75f, 0, 0, 1e-6);
    for (float u : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f})
        EXPECT_VEC_NEAR(bpath1(&mc, vec(1, 2, 3), vec(4, -4, 9), 0, 0, u), 1 + 3 * u, 2 - 6 * u,
                        3 + 6 * u, 1e-5);
}

TEST_F(EaseCurve, StrongEaseStartsBackwardsWithTheGain)
{
    EXPECT_LT(bpath1(&mc, vec(0, 0, 0), vec(1, 0, 0), 100, 0, 0.05f).x, 0);
    // With the gain 1.0 the inner points stay within the ends.
    mc.ease_factor = 1.0f;
    EXPECT_GE(bpath1(&mc, vec(0, 0, 0), vec(1, 0, 0), 100, 0, 0.05f).x, 0);
}
