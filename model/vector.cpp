// Vector, point and matrix arithmetic.
#include "model/vector.h"

// With row vectors, a.mul(b) is the transform that applies a first and b second. The product is
// built in c, so neither operand changes.
Tarray Tarray::mul(Tarray b)
{
    Tarray c;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            float sum = 0;
            // The cast widens one factor before the multiplication, so the product is not rounded
            // to float until it has been added to sum.
            for (int k = 0; k < 4; k++) sum = (float)(sum + (extended)n[i][k] * b.n[k][j]);
            c.n[i][j] = sum;
        }
    return c;
}

void cpyv(vector a, vector *d) { *d = a; }

vector difv(vector a, vector b)
{
    vector r;
    r.x = (float)((extended)a.x - b.x);
    r.y = (float)((extended)a.y - b.y);
    r.z = (float)((extended)a.z - b.z);
    return r;
}

vector sumv(vector a, vector b)
{
    vector r;
    r.x = (float)((extended)a.x + b.x);
    r.y = (float)((extended)a.y + b.y);
    r.z = (float)((extended)a.z + b.z);
    return r;
}

vector mulv(vector a, float f)
{
    vector r;
    r.x = (float)((extended)a.x * f);
    r.y = (float)((extended)a.y * f);
    r.z = (float)((extended)a.z * f);
    return r;
}

vector divv(vector a, float f)
{
    vector r;
    r.x = (float)((extended)a.x / f);
    r.y = (float)((extended)a.y / f);
    r.z = (float)((extended)a.z / f);
    return r;
}

void setv(vector *d, float x, float y, float z)
{
    d->x = x;
    d->y = y;
    d->z = z;
}

void addv(vector *d, float x, float y, float z)
{
    d->x = (float)((extended)d->x + x);
    d->y = (float)((extended)d->y + y);
    d->z = (float)((extended)d->z + z);
}

// There is no tolerance: values that differ in the last bit are unequal, a NaN equals nothing, and
// 0 equals -0.
int eqlv(vector a, vector b) { return (a.x == b.x && a.y == b.y && a.z == b.z) ? 1 : 0; }

point3D vect_to_pnt(vector v)
{
    point3D p;
    p.n[0] = v.x;
    p.n[1] = v.y;
    p.n[2] = v.z;
    p.n[3] = 1;
    return p;
}

void mmul(point3D *out, point3D p, Tarray m)
{
    point3D r;
    for (int i = 0; i < 4; i++) {
        float sum = 0;
        // Column i of m gives component i: for the point (2, 0, 0, 1) and an identity matrix with
        // 5 in n[3][0], r.n[0] is 2 * 1 + 1 * 5 = 7.
        for (int j = 0; j < 4; j++) sum = (float)(sum + (extended)p.n[j] * m.n[j][i]);
        r.n[i] = sum;
    }
    *out = r;
}
