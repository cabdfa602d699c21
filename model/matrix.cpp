// Rotation, object and camera matrices, and the look-at angles.
#include "model/matrix.h"

#include <cmath>

void rotateta(Tarray *t, float *r)
{
    extended cx = std::cos((extended)r[0]), sx = std::sin((extended)r[0]);
    extended cy = std::cos((extended)r[1]), sy = std::sin((extended)r[1]);
    extended cz = std::cos((extended)r[2]), sz = std::sin((extended)r[2]);

    // Each row is the image of one axis: with r = (pi/2, 0, 0), row 0 is about (0, 1, 0), so x
    // turns onto y.
    t->n[0][0] = (float)(cz * cx);
    t->n[0][1] = (float)(cy * sx + sy * sz * cx);
    t->n[0][2] = (float)(sy * sx - cy * sz * cx);
    t->n[1][0] = (float)(-cz * sx);
    t->n[1][1] = (float)(cy * cx - sy * sz * sx);
    t->n[1][2] = (float)(sy * cx + cy * sz * sx);
    t->n[2][0] = (float)sz;
    t->n[2][1] = (float)(-sy * cz);
    t->n[2][2] = (float)(cy * cz);
}

void computeta(Tarray *t, float *rot, float *pos, float *scl)
{
    // Only the diagonal is set, so this relies on a new Tarray being the identity. Scaling comes
    // before rotation and so acts along the object's own axes.
    Tarray s;
    s.n[0][0] = scl[0];
    s.n[1][1] = scl[1];
    s.n[2][2] = scl[2];
    rotateta(t, rot);
    *t = s.mul(*t);
    t->n[3][0] = pos[0];
    t->n[3][1] = pos[1];
    t->n[3][2] = pos[2];
    t->n[3][3] = 1;
}

void computeca(Tarray *t, float *rot, float *trans)
{
    Tarray tr;
    tr.n[3][0] = -trans[0];
    tr.n[3][1] = -trans[1];
    tr.n[3][2] = -trans[2];
    // A second call with the same array would flip these back, so rot must be refilled before each
    // call.
    rot[0] = -rot[0];
    rot[1] = -rot[1];
    Tarray r;
    rotateta(&r, rot);
    *t = tr.mul(*t).mul(r);
}

vector lookat(vector vs, vector vd)
{
    vector a;
    if (eqlv(vs, vd)) return a;
    vector d = difv(vd, vs);
    float h = (float)std::sqrt((extended)d.x * d.x + (extended)d.y * d.y);
    float a1 = 0; // straight along z: no turn about z
    if (h != 0) {
        // acos gives only 0..pi, so the sign of d.x picks the side: d = (1, 0, 1) gives a1 =
        // -pi/2.
        a1 = (float)-std::acos((extended)d.y / h);
        if (d.x < 0) a1 = -a1;
    }
    // The y component after turning by a1, in effect h. For (1, 0, 1), e = 1 and l = sqrt(2), so
    // a2 = pi/4; with d.z = -1 it is -pi/4.
    float e = (float)(std::cos((extended)a1) * d.y + std::sin((extended)a1) * -(extended)d.x);
    float l = (float)std::sqrt((extended)d.z * d.z + (extended)e * e);
    float a2 = 0;
    if (l != 0) {
        a2 = (float)std::acos((extended)e / l);
        if (d.z < 0) a2 = -a2;
    }
    setv(&a, a1, a2, 0);
    return a;
}
