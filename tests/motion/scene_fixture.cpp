/*
 * Builds a test's scene in the model's global lists, which are emptied before and after each test.
 * Keys go to the current object, so a test adds an object first and then its keys; links and path
 * keys refer to their targets by name.
 */
#include "scene_fixture.h"

#include <cstring>

vector vec(float x, float y, float z)
{
    vector v;
    setv(&v, x, y, z);
    return v;
}

void MotionScene::SetUp()
{
    free_objects();
    current_object = nullptr;
    mc = motion_context(0);
    camera.cobj = nullptr;
    camera.dist = 2.0f;
    clear_compute();
}

void MotionScene::TearDown()
{
    // The camera is global and outlives the test, so its object pointer is dropped before the
    // objects are freed.
    camera.cobj = nullptr;
    free_objects();
}

s_object *MotionScene::add_object(const char *name)
{
    s_object *po = new s_object;
    strncpy(po->oname, name, sizeof po->oname - 1);
    insert_object(po);
    return po;
}

key *MotionScene::add_key(int code, int frame, float x, float y, float z, int relative,
                          unsigned easefrom, unsigned easeto)
{
    key *pk = new key;
    pk->key_cd = code;
    pk->frame_nbr = frame;
    pk->arg1 = x;
    pk->arg2 = y;
    pk->arg3 = z;
    pk->relative = relative;
    pk->easefrom = easefrom;
    pk->easeto = easeto;
    insert_key(pk);
    return pk;
}

key *MotionScene::add_path_key(int frame, const char *path, float frames, float offset)
{
    // A path key has code 0 and keeps its length in arg1 and its start offset in arg2: frame 10,
    // frames 20, offset 0.5 covers frames 10 to 30, starting halfway along.
    key *pk = add_key(0, frame, frames, offset, 0);
    strncpy(pk->pname, path, sizeof pk->pname - 1);
    return pk;
}

s_path *MotionScene::add_path(const char *name, int n, const vector *p)
{
    s_path *pp = new s_path;
    strncpy(pp->pname, name, sizeof pp->pname - 1);
    pp->init(n);
    // With n = 0 the loop never reads p, so p may be null.
    for (int i = 0; i < n; i++) pp->setpoint(i, p[i]);
    insert_path(pp);
    return pp;
}

void MotionScene::link(s_object *child, const char *parent, const char *flags)
{
    strncpy(child->link_nm, parent, sizeof child->link_nm - 1);
    strncpy(child->link_typ, flags, sizeof child->link_typ - 1);
}
