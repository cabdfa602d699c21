// One Bezier path: a named array of control points.
#ifndef MODEL_PATH_H
#define MODEL_PATH_H

#include "model/flavour.h"
#include "model/key.h"
#include "model/vector.h"

const int MAX_BEZPOINT = 11;  // control points a path may hold
const int PATH_CAPACITY = 12; // size of every point array

class s_path {
public:
    int visible;
    char pname[NAME_SIZE];
    int np;     // points in use
    int nalloc; // capacity of v
    vector *v;
    s_path *nxt_path;

    s_path() : visible(1), pname{}, np(0), nalloc(0), v(nullptr), nxt_path(nullptr) {}
    ~s_path() { delete[] v; }
    s_path(const s_path &) = delete;
    s_path &operator=(const s_path &) = delete;

    // Replaces the point array by one of PATH_CAPACITY zero points and sets
    // np to n (0 <= n <= PATH_CAPACITY expected).  0 done; 1 when the array
    // cannot be allocated (reported through err_msg, np and nalloc left 0).
    int init(int n);
    // Stores p as point i when 0 <= i < np; otherwise nothing.
    void setpoint(int i, vector p);
    // Copies the first min(src->np, dst->np) points; nothing when either is null.
    static void copy(s_path *src, s_path *dst);
#if VELTO_IS_EDITOR
    // Inserts p before point i (0 <= i <= np); refuses with the alert
    // "Maximum points reached" when the path holds MAX_BEZPOINT points.
    void insert_point(vector p, int i);
    // Removes point i; refuses with the alert "Minimum points reached" when
    // the path holds 3 points.
    void delete_point(int i);
#endif
};

#endif
