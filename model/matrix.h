// The rotation, object and camera matrices and the look-at angles.
//
// A rotation vector r holds three angles in radians that do not follow the
// usual axis names: r.x turns about the z axis, r.y about the x axis and
// r.z about the y axis.  A point is turned first by r.x about z, then by
// r.z about y, then by r.y about x.  Angle arguments passed as float*
// point at three floats in the order x, y, z.
#ifndef MODEL_MATRIX_H
#define MODEL_MATRIX_H

#include "model/vector.h"

// Writes the rotation of the angles r[0..2] into the upper-left 3x3 of *t;
// the other seven elements are left as they are (callers pass identity).
void rotateta(Tarray *t, float *r);
// The object matrix into *t (passed as identity): scale by scl, rotate by
// rot, then translate by pos, so p' = ((p * S) * R) + pos.
void computeta(Tarray *t, float *rot, float *pos, float *scl);
// The camera matrix into *t (passed as identity):
// p' = (p - trans) * R(-rot.x, -rot.y, rot.z).  Negates rot[0] and rot[1]
// in the caller's array.
void computeca(Tarray *t, float *rot, float *trans);
// The rotation angles (about z, about x, 0) that turn an object at vs so it
// faces vd; (0, 0, 0) when the points are equal.  Straight along the z axis
// the angle about z is 0 and the angle about x is +-pi/2.
vector lookat(vector vs, vector vd);

#endif
