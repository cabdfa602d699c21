#include <cmath>

#include <gtest/gtest.h>

#include "model/matrix.h"
#include "scene_fixture.h"

static const float PI = 3.14159265f;

static vector apply(Tarray m, vector v)
{
    point3D q;
    mmul(&q, vect_to_pnt(v), m);
    return vec(q.n[0], q.n[1], q.n[2]);
}

TEST(Rotation, AnglesTurnAboutTheirAxes)
{
    struct {
        float r[3];
        vector in, out;
    } cases[] = {
        {{PI / 2, 0, 0}, vec(1, 0, 0), vec(0, 1, 0)}, // r.x about z
        {{0, PI / 2, 0}, vec(0, 1, 0), vec(0, 0, 1)}, // r.y about x
        {{0, 0, PI / 2}, vec(0, 0, 1), vec(1, 0, 0)}, // r.z about y
    };
    for (auto &c : cases) {
        Tarray t;
        rotateta(&t, c.r);
        EXPECT_VEC_NEAR(apply(t, c.in), c.out.x, c.out.y, c.out.z, 1e-6);
    }
}

// The rotation is Rz(r.x) * Ry(r.z) * Rx(r.y) and touches only the
// upper-left 3x3.
TEST(Rotation, EqualsTheProductOfElementaryRotations)
{
    float r[3] = {0.3f, -1.1f, 2.0f};
    Tarray t;
    t.n[0][3] = 7;
    t.n[3][1] = 8;
    rotateta(&t, r);
    EXPECT_EQ(t.n[0][3], 7);
    EXPECT_EQ(t.n[3][1], 8);
    EXPECT_EQ(t.n[3][3], 1);

    float ax[3] = {r[0], 0, 0}, az[3] = {0, 0, r[2]}, ay[3] = {0, r[1], 0};
    Tarray rz, ry, rx;
    rotateta(&rz, ax);
    rotateta(&ry, az);
    rotateta(&rx, ay);
    Tarray p = rz.mul(ry).mul(rx);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) EXPECT_NEAR(t.n[i][j], p.n[i][j], 1e-6) << i << "," << j;
}

TEST(ObjectMatrix, ScalesRotatesThenTranslates)
{
    float rot[3] = {0, 0, 0}, pos[3] = {1, 0, 0}, scl[3] = {2, 2, 2};
    Tarray t;
    computeta(&t, rot, pos, scl);
    EXPECT_VEC_NEAR(apply(t, vec(1, 1, 1)), 3, 2, 2, 0);

    float rot2[3] = {PI / 2, 0, 0}, scl2[3] = {2, 1, 1};
    Tarray u;
    computeta(&u, rot2, pos, scl2);
    // (1, 0, 0) scaled to (2, 0, 0), turned to (0, 2, 0), moved by (1, 0, 0).
    EXPECT_VEC_NEAR(apply(u, vec(1, 0, 0)), 1, 2, 0, 1e-6);
}

TEST(CameraMatrix, MovesTheCameraToTheOriginAndNegatesTwoAngles)
{
    float rot[3] = {0, 0, 0}, pos[3] = {0, 0, 5};
    Tarray t;
    computeca(&t, rot, pos);
    EXPECT_VEC_NEAR(apply(t, vec(0, 0, 5)), 0, 0, 0, 0);

    float rot2[3] = {PI / 2, 0.25f, 0.5f}, pos2[3] = {1, 2, 3};
    Tarray c;
    computeca(&c, rot2, pos2);
    EXPECT_FLOAT_EQ(rot2[0], -PI / 2);
    EXPECT_FLOAT_EQ(rot2[1], -0.25f);
    EXPECT_FLOAT_EQ(rot2[2], 0.5f);
    // p' = (p - pos) * R(-r.x, -r.y, r.z)
    float r[3] = {-PI / 2, -0.25f, 0.5f};
    Tarray rr;
    rotateta(&rr, r);
    vector want = apply(rr, vec(3, -1, 1));
    EXPECT_VEC_NEAR(apply(c, vec(4, 1, 4)), want.x, want.y, want.z, 1e-5);
}

TEST(LookAt, AnglesTowardTheTarget)
{
    struct {
        vector to;
        float a1, a2;
    } cases[] = {
        {vec(0, 5, 0), 0, 0},        {vec(5, 0, 0), -PI / 2, 0},
        {vec(-5, 0, 0), PI / 2, 0},  {vec(0, 0, 0), 0, 0}, // equal points
        {vec(0, 0, 5), 0, PI / 2}, // straight up the z axis: no turn about z
        {vec(0, 0, -5), 0, -PI / 2},
    };
    for (auto &c : cases) {
        vector a = lookat(vec(0, 0, 0), c.to);
        EXPECT_FALSE(std::isnan(a.x) || std::isnan(a.y));
        EXPECT_VEC_NEAR(a, c.a1, c.a2, 0, 1e-6);
    }
}

// For a target level with the source, or straight above or below it, the
// look-at angles turn the object's forward direction +y onto the target.
TEST(LookAt, TurnsTheForwardAxisOntoLevelAndVerticalTargets)
{
    vector from = vec(1, -2, 3);
    vector targets[] = {vec(4, 2, 3), vec(-3, 5, 3), vec(2, -7, 3), vec(1, -2, 10), vec(1, -2, -1)};
    for (vector to : targets) {
        vector a = lookat(from, to);
        float r[3] = {a.x, a.y, a.z};
        Tarray t;
        rotateta(&t, r);
        vector f = apply(t, vec(0, 1, 0));
        vector d = difv(to, from);
        float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        EXPECT_VEC_NEAR(f, d.x / len, d.y / len, d.z / len, 1e-5);
    }
}
