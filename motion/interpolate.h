// Key interpolation: the value of one attribute of an object at the frame
// of the context, from the object's keys, with easing and motion along
// paths.
#ifndef MOTION_INTERPOLATE_H
#define MOTION_INTERPOLATE_H

#include "model/key.h"
#include "model/object.h"
#include "model/vector.h"

class motion_context;

// The value of key code key_cd of po at mc->frame (the result of
// compute_vector).  A scalar attribute uses only x.
vector compute_key(motion_context *mc, s_object *po, int key_cd);
// Interpolates between the last key of the code at or before the frame and
// the first one after it.  Before the first key the value starts from the
// default at frame 0: (1, 1, 1) for scale (code 3), (0, 0, 0) otherwise.
// Codes 0 and 1 follow an active path key instead when there is one.
vector compute_vector(motion_context *mc, s_object *s_obj, int key_cd);
// The first path key (code 0) of po whose window frame_nbr ..
// trunc(frame_nbr + arg1) holds mc->frame; null when none or po is null.
key *active_path(const motion_context *mc, s_object *po);
// The position on the path of the active path key at mc->frame; (0, 0, 0)
// without an active key or when its path does not exist or has no points.
vector compute_path(motion_context *mc, s_object *s_obj);

#endif
