#include <gtest/gtest.h>

#include "model/matrix.h"
#include "motion/transform.h"
#include "scene_fixture.h"

static const char *ALL = "yyyyyyyyyyyy";

class Transform : public MotionScene {
protected:
    // A top-level evaluation of po at frame f after clearing the caches.
    Tarray eval(s_object *po, int f = 1)
    {
        mc.frame = f;
        clear_compute();
        return object_ta(&mc, po, nullptr, ALL);
    }
};

TEST_F(Transform, UnlinkedObjectMatrixAndCache)
{
    s_object *po = add_object("box");
    key *pk = add_key(1, 1, 1, 2, 3);
    add_key(3, 1, 2, 2, 2);
    Tarray t = eval(po);
    float want[4][4] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {1, 2, 3, 1}};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) EXPECT_EQ(t.n[i][j], want[i][j]) << i << "," << j;
    EXPECT_EQ(po->compute_flag, 1u);
    EXPECT_VEC_NEAR(po->pos, 1, 2, 3, 0);
    EXPECT_VEC_NEAR(po->rot, 0, 0, 0, 0);
    EXPECT_VEC_NEAR(po->scl, 2, 2, 2, 0);

    // Until the caches are cleared the stored values are reused.
    pk->arg1 = 50;
    Tarray again = object_ta(&mc, po, nullptr, ALL);
    EXPECT_EQ(again.n[3][0], 1);
    EXPECT_EQ(eval(po).n[3][0], 50);

    // The mask selects components; the rest keep identity values.
    Tarray pos_only = object_ta(&mc, po, nullptr, "yyy");
    EXPECT_EQ(pos_only.n[0][0], 1);
    EXPECT_EQ(pos_only.n[3][1], 2);
    Tarray scale_only = object_ta(&mc, po, nullptr, "nnnnnnyyy");
    EXPECT_EQ(scale_only.n[0][0], 2);
    EXPECT_EQ(scale_only.n[3][0], 0);
    EXPECT_EQ(scale_only.n[3][3], 1);
}

TEST_F(Transform, TranslateLinks)
{
    add_object("parent");
    add_key(1, 1, 10, 20, 30);
    add_key(2, 1, 1.5f, 0, 0); // not selected by the child's flags
    s_object *at_origin = add_object("a");
    link(at_origin, "parent", "yyynnnnnnnn");
    s_object *offset = add_object("b");
    add_key(1, 1, 1, 0, 0);
    link(offset, "parent", "yyynnnnnnnn");
    s_object *x_only = add_object("c");
    link(x_only, "parent", "ynnnnnnnnnn");
    s_object *dangling = add_object("d");
    add_key(1, 1, 1, 0, 0);
    link(dangling, "nobody", "yyyyyyyyyyy");

    eval(at_origin);
    EXPECT_VEC_NEAR(at_origin->pos, 10, 20, 30, 0);
    // Its own position plus its position moved by the parent's matrix.
    eval(offset);
    EXPECT_VEC_NEAR(offset->pos, 12, 20, 30, 0);
    eval(x_only);
    EXPECT_VEC_NEAR(x_only->pos, 10, 0, 0, 0);
    eval(dangling);
    EXPECT_VEC_NEAR(dangling->pos, 1, 0, 0, 0);
}

TEST_F(Transform, RotateAndScaleLinks)
{
    add_object("parent");
    add_key(2, 1, 0.2f, 0.3f, 0.4f);
    add_key(3, 1, 3, 3, 3);
    s_object *rot = add_object("rot");
    add_key(2, 1, 0.1f, 0.1f, 0.1f);
    link(rot, "parent", "nnnynynnnnn");
    s_object *scaled = add_object("scaled");
    add_key(3, 1, 2, 2, 2);
    link(scaled, "parent", "nnnnnnyyyyn");
    s_object *unscaled = add_object("unscaled");
    add_key(3, 1, 2, 2, 2);
    link(unscaled, "parent", "nnnnnnyyynn");

    eval(rot);
    EXPECT_VEC_NEAR(rot->rot, 0.3f, 0.1f, 0.5f, 1e-6);
    eval(scaled);
    EXPECT_VEC_NEAR(scaled->scl, 6, 6, 6, 0);
    eval(unscaled);
    EXPECT_VEC_NEAR(unscaled->scl, 2, 2, 2, 0);
}

// With the look-at flag the child turns toward the parent and keeps only
// its own rot.z; the rotate flags are not applied.
TEST_F(Transform, LookAtLink)
{
    add_object("target");
    add_key(1, 1, 0, 10, 0);
    add_key(2, 1, 1, 1, 1);
    s_object *ahead = add_object("ahead");
    add_key(2, 1, 0.7f, 0.8f, 0.9f);
    link(ahead, "target", "nnnyyynnnny");
    eval(ahead);
    EXPECT_VEC_NEAR(ahead->rot, 0, 0, 0.9f, 1e-6);

    s_object *side = add_object("side");
    add_key(1, 1, -5, 10, 0);
    link(side, "target", "nnnnnnnnnny");
    eval(side);
    EXPECT_NEAR(side->rot.x, -3.14159265f / 2, 1e-6);
}

// Two objects linked to each other: the one computed first takes the
// other's values, the other is unlinked for that frame.
TEST_F(Transform, MutualLinksFollowTheOrderOfComputation)
{
    s_object *a = add_object("a");
    add_key(1, 1, 1, 0, 0);
    s_object *b = add_object("b");
    add_key(1, 1, 10, 0, 0);
    link(a, "b", "yyynnnnnnnn");
    link(b, "a", "yyynnnnnnnn");

    eval(a);
    object_ta(&mc, b, nullptr, ALL);
    EXPECT_VEC_NEAR(a->pos, 12, 0, 0, 0);
    EXPECT_VEC_NEAR(b->pos, 10, 0, 0, 0);

    eval(b);
    object_ta(&mc, a, nullptr, ALL);
    EXPECT_VEC_NEAR(b->pos, 21, 0, 0, 0);
    EXPECT_VEC_NEAR(a->pos, 1, 0, 0, 0);
}

// A -> B -> C -> B loops below the top of the chain: C's link back to B,
// already on the chain, is ignored and the evaluation ends.
TEST_F(Transform, LoopBelowTheTopOfTheChainIsCut)
{
    s_object *a = add_object("a");
    add_key(1, 1, 1, 0, 0);
    s_object *b = add_object("b");
    add_key(1, 1, 10, 0, 0);
    s_object *c = add_object("c");
    add_key(1, 1, 100, 0, 0);
    link(a, "b", "yyynnnnnnnn");
    link(b, "c", "yyynnnnnnnn");
    link(c, "b", "yyynnnnnnnn");
    s_object *self = add_object("self");
    add_key(1, 1, 5, 0, 0);
    link(self, "self", "yyynnnnnnnn");

    eval(a);
    EXPECT_VEC_NEAR(c->pos, 100, 0, 0, 0);
    EXPECT_VEC_NEAR(b->pos, 120, 0, 0, 0);
    EXPECT_VEC_NEAR(a->pos, 122, 0, 0, 0);
    EXPECT_EQ(mc.initial_object, a);
    eval(self);
    EXPECT_VEC_NEAR(self->pos, 5, 0, 0, 0);
}

TEST_F(Transform, CameraViewWithoutACamera)
{
    add_object("box");
    camera.dist = 3;
    Tarray v = get_view(&mc, &camera);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) EXPECT_EQ(v.n[i][j], i == j ? 1 : 0);
    EXPECT_EQ(camera.dist, 3);
    EXPECT_EQ(camera.cobj, nullptr);
}

TEST_F(Transform, CameraView)
{
    s_object *cam = add_object("camera");
    add_key(1, 1, 0, 0, 5);
    add_key(2, 1, 0.5f, 0.25f, 0.1f);
    mc.frame = 1;
    Tarray v = get_view(&mc, &camera);
    EXPECT_EQ(camera.cobj, cam);
    EXPECT_EQ(mc.camview, 0); // the camera view lasts while its matrix is computed
    EXPECT_FLOAT_EQ(camera.dist, 2.2f);
    // p' = (p - position) * R(-rot.x, -rot.y, rot.z); the object keeps its
    // own angles.
    float r[3] = {-0.5f, -0.25f, 0.1f};
    Tarray rr;
    rotateta(&rr, r);
    point3D q, want;
    mmul(&q, vect_to_pnt(vec(1, 2, 8)), v);
    mmul(&want, vect_to_pnt(vec(1, 2, 3)), rr);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(q.n[i], want.n[i], 1e-5);
    EXPECT_VEC_NEAR(cam->rot, 0.5f, 0.25f, 0.1f, 0);

    // Outside the camera view (as in the generator) the camera is an
    // ordinary object.
    Tarray plain = eval(cam);
    EXPECT_EQ(plain.n[3][2], 5);

    add_key(3, 1, 1, 0, 1);
    get_view(&mc, &camera);
    EXPECT_FLOAT_EQ(camera.dist, 0.01f);
}
