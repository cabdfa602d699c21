#include <gtest/gtest.h>

#include "model/vector.h"
#include "scene_fixture.h"

TEST(Vector, ArithmeticOperations)
{
    vector a = vec(1, 2, 3), b = vec(0.5f, -1, 4);
    EXPECT_VEC_NEAR(difv(a, b), 0.5f, 3, -1, 0);
    EXPECT_VEC_NEAR(sumv(a, b), 1.5f, 1, 7, 0);
    EXPECT_VEC_NEAR(mulv(a, 2), 2, 4, 6, 0);
    EXPECT_VEC_NEAR(divv(a, 4), 0.25f, 0.5f, 0.75f, 0);
    vector d;
    cpyv(a, &d);
    EXPECT_EQ(eqlv(a, d), 1);
    addv(&d, 1, 1, 1);
    EXPECT_VEC_NEAR(d, 2, 3, 4, 0);
    setv(&d, 7, 8, 9);
    EXPECT_VEC_NEAR(d, 7, 8, 9, 0);
    point3D p = vect_to_pnt(a);
    EXPECT_EQ(p.n[0], 1);
    EXPECT_EQ(p.n[1], 2);
    EXPECT_EQ(p.n[2], 3);
    EXPECT_EQ(p.n[3], 1);
}

TEST(Vector, EqualityIsExact)
{
    EXPECT_EQ(eqlv(vec(0.1f, 0, 0), vec(0.1f, 0, 0)), 1);
    EXPECT_EQ(eqlv(vec(0.1f, 0, 0), vec(0.1000001f, 0, 0)), 0);
    EXPECT_EQ(eqlv(vec(0, 0, 1), vec(0, 0, 1.0000001f)), 0);
}

// The products store their running sum as a float after every term: with
// terms 1e8, 1 and -1e8 the 1 is lost in float, where a sum kept in higher
// precision would give 1.
TEST(Matrix, ProductsRoundTheRunningSumToFloat)
{
    Tarray a, b;
    a.n[0][0] = 1e8f;
    a.n[0][1] = 1;
    a.n[0][2] = -1e8f;
    b.n[2][0] = 1;
    b.n[1][0] = 1;
    Tarray c = a.mul(b);
    EXPECT_EQ(c.n[0][0], 0.0f);

    point3D p;
    p.n[0] = 1e8f;
    p.n[1] = 1;
    p.n[2] = -1e8f;
    p.n[3] = 0;
    Tarray m;
    m.n[1][0] = 1;
    m.n[2][0] = 1;
    point3D q;
    mmul(&q, p, m);
    EXPECT_EQ(q.n[0], 0.0f);
}

TEST(Matrix, ProductOrderAndHomogeneousPoint)
{
    Tarray s, t;
    s.n[0][0] = 2; // scale x by 2
    t.n[3][0] = 5; // then move x by 5
    Tarray st = s.mul(t);
    point3D p = vect_to_pnt(vec(1, 1, 1)), q;
    mmul(&q, p, st);
    EXPECT_FLOAT_EQ(q.n[0], 7);
    EXPECT_FLOAT_EQ(q.n[1], 1);
    EXPECT_FLOAT_EQ(q.n[3], 1);
    mmul(&q, p, t.mul(s)); // moved first, then scaled
    EXPECT_FLOAT_EQ(q.n[0], 12);
    Tarray w;
    w.n[0][3] = 1; // w is transformed too
    mmul(&q, p, w);
    EXPECT_FLOAT_EQ(q.n[3], 2);
}
