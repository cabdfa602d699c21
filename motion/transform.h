// Object transforms at the frame of the context, with links to parent
// objects, and the camera view.
#ifndef MOTION_TRANSFORM_H
#define MOTION_TRANSFORM_H

#include "model/camera.h"
#include "model/object.h"
#include "model/vector.h"

class motion_context;

// Link flag positions of s_object::link_typ ('y' on).  The same positions
// 0..8 select the components of the mask given to object_ta.
const int LINK_TRANSLATE = 0; // 0, 1, 2: x, y, z
const int LINK_ROTATE = 3;    // 3, 4, 5: rot.x, rot.y, rot.z
const int LINK_SCALE = 6;     // 6, 7, 8: x, y, z
const int LINK_SCALE_ON = 9;  // required for 6, 7, 8 to scale the child
const int LINK_LOOKAT = 10;   // turn toward the parent instead of rotate flags

// The matrix of po at mc->frame built from the components that mask
// selects (positions 0..8 as above, 'y' on; a short mask leaves the rest
// off).  iob is null for a top-level call and the child when a parent is
// computed for it.  The first call on an object after clear_compute stores
// its linked pos, rot and scl and sets compute_flag; later calls reuse
// them.  A null po gives the identity.  A link to a missing object, or to
// an object already on the chain being computed, is ignored.  The object
// "camera" gets the camera matrix while mc->camview is 1.
Tarray object_ta(motion_context *mc, s_object *po, s_object *iob, const char *mask);

// What object_ta(mc, po, nullptr, mask) stores in po (its linked pos, rot
// and scl), without building the matrix; nothing for a null po.
void object_values(motion_context *mc, s_object *po);

// The view matrix of cam at mc->frame, from the object "camera" (found by
// name on first use and kept in cam->cobj); also sets cam->dist from the
// object's scale.y.  The identity when there is no camera object.  It
// clears every object's cache first (clear_compute) and computes the
// camera's values afresh, with the camera at the top of its link chain.
Tarray get_view(motion_context *mc, Camera *cam);

#endif
