// A small in-memory animation for the motion tests: objects, keys and
// paths built through the model's list operations, freed after each test.
#ifndef TESTS_MOTION_SCENE_FIXTURE_H
#define TESTS_MOTION_SCENE_FIXTURE_H

#include <gtest/gtest.h>

#include "model/globals.h"
#include "model/lists.h"
#include "model/vector.h"
#include "motion/motion_context.h"

class MotionScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The evaluation the tests run, at frame 0 until a test sets its frame.
    motion_context mc;

    // A new object of that name; it becomes current_object.
    s_object *add_object(const char *name);
    // A key of the current object; eases default to 0 in both flavours.
    key *add_key(int code, int frame, float x, float y, float z, int relative = 0,
                 unsigned easefrom = 0, unsigned easeto = 0);
    // A path key of the current object.
    key *add_path_key(int frame, const char *path, float frames, float offset);
    // A path of n points p[0..n-1].
    s_path *add_path(const char *name, int n, const vector *p);
    // Links child to the object named parent with the eleven flag characters.
    void link(s_object *child, const char *parent, const char *flags);
};

vector vec(float x, float y, float z);

// Expects every component of a within tol of (x, y, z).
#define EXPECT_VEC_NEAR(a, ex, ey, ez, tol)                                                        \
    do {                                                                                           \
        vector a_ = (a);                                                                           \
        EXPECT_NEAR(a_.x, (ex), (tol));                                                            \
        EXPECT_NEAR(a_.y, (ey), (tol));                                                            \
        EXPECT_NEAR(a_.z, (ez), (tol));                                                            \
    } while (0)

#endif
