// The small value types under all motion: a three-component vector, a
// homogeneous point and a 4x4 transform matrix.  Points are row vectors
// (p' = p * M); the translation of a transform is its last row.
//
// Every operation works in extended precision and stores its result as a
// 32-bit float after each step, so the values printed with six decimals do
// not depend on how the compiler keeps intermediates.
#ifndef MODEL_VECTOR_H
#define MODEL_VECTOR_H

// Precision of every intermediate result of the motion code.
typedef long double extended;

class vector {
public:
    float x, y, z;
    vector() : x(0), y(0), z(0) {}
};

class point3D {
public:
    float n[4]; // x, y, z, w
    point3D() : n{1, 1, 1, 1} {}
};

class Tarray {
public:
    float n[4][4]; // row-major
    Tarray()
    {
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++) n[i][j] = (i == j) ? 1.0f : 0.0f;
    }
    // Returns this * b; each element's running sum is stored as a float
    // after every term.
    Tarray mul(Tarray b);
};

void cpyv(vector a, vector *d);
vector difv(vector a, vector b); // a - b
vector sumv(vector a, vector b); // a + b
vector mulv(vector a, float f);  // each component times f
vector divv(vector a, float f);  // each component divided by f
void setv(vector *d, float x, float y, float z);
void addv(vector *d, float x, float y, float z);
// 1 when all three components are exactly equal, else 0.
int eqlv(vector a, vector b);
// The point (v.x, v.y, v.z, 1).
point3D vect_to_pnt(vector v);
// *out = p * m over all four components (w is transformed too).
void mmul(point3D *out, point3D p, Tarray m);

#endif
