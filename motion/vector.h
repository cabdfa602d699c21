// The small value types under all motion: a three-component vector, a
// homogeneous point and a 4x4 transform matrix.  Points are row vectors
// (p' = p * M); the translation of a transform is its last row.
#ifndef MOTION_VECTOR_H
#define MOTION_VECTOR_H

class vector {
public:
    float x, y, z;
    vector() : x(0), y(0), z(0) {}
};

class point3D {
public:
    float n[4];                 // x, y, z, w
    point3D() : n{1, 1, 1, 1} {}
};

class Tarray {
public:
    float n[4][4];              // row-major
    Tarray()
    {
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++)
                n[i][j] = (i == j) ? 1.0f : 0.0f;
    }
    // Returns this * b.
    Tarray mul(Tarray b);
};

#endif
