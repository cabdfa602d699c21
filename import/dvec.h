// Vectors in double precision, as POV-Ray computes: the importer works out
// POV-Ray's camera and places to the last bit it can (the editor's own
// vectors are float).
#ifndef IMPORT_DVEC_H
#define IMPORT_DVEC_H

#include <cmath>

class dvec {
public:
    double x = 0, y = 0, z = 0;
    dvec() = default;
    dvec(double a, double b, double c) : x(a), y(b), z(c) {}
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double &operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
};

inline dvec operator+(dvec a, dvec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline dvec operator-(dvec a, dvec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline dvec operator*(dvec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline dvec operator*(double s, dvec a) { return a * s; }
inline double dot(dvec a, dvec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline dvec cross(dvec a, dvec b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(dvec a) { return std::sqrt(dot(a, a)); }
inline dvec normalized(dvec a) { return a * (1.0 / length(a)); }

// An affine transformation as POV-Ray keeps one: points are rows, p' = p . m
// + t (the rows of m are the images of x, y and z).
class dtransform {
public:
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    dvec t;
};

// p . m + t
inline dvec apply_point(const dtransform &a, dvec p)
{
    dvec r;
    for (int j = 0; j < 3; j++) r[j] = p.x * a.m[0][j] + p.y * a.m[1][j] + p.z * a.m[2][j] + a.t[j];
    return r;
}
// p . m
inline dvec apply_direction(const dtransform &a, dvec p)
{
    dvec r;
    for (int j = 0; j < 3; j++) r[j] = p.x * a.m[0][j] + p.y * a.m[1][j] + p.z * a.m[2][j];
    return r;
}

#endif
