// The point array of a Bezier path.
#include "model/path.h"

#include <new>

#include "model/report.h"

int s_path::init(int n)
{
    // The old points are gone even when the allocation fails; v is then null, which the methods
    // below test before using it.
    delete[] v;
    v = new (std::nothrow) vector[PATH_CAPACITY];
    if (!v) {
        err_msg("Failed to allocate vectors for path");
        nalloc = 0;
        np = 0;
        return 1;
    }
    nalloc = PATH_CAPACITY;
    if (n < 0) n = 0;
    if (n > PATH_CAPACITY) n = PATH_CAPACITY;
    np = n;
    return 0;
}

void s_path::setpoint(int i, vector p)
{
    if (v && i >= 0 && i < np) v[i] = p;
}

void s_path::copy(s_path *src, s_path *dst)
{
    if (!src || !dst || !src->v || !dst->v) return;
    int n = src->np < dst->np ? src->np : dst->np;
    for (int i = 0; i < n; i++) dst->v[i] = src->v[i];
}

#if VELTO_IS_EDITOR
void s_path::insert_point(vector p, int i)
{
    // This limit is one below PATH_CAPACITY, so a full path gets the alert here and not the silent
    // return of the nalloc test.
    if (np >= MAX_BEZPOINT) {
        alert_fn("Maximum points reached");
        return;
    }
    if (!v || i < 0 || i > np || np >= nalloc) return;
    // Runs from the end down so that no point is overwritten before it has moved: with np 4 and i
    // 2, v[3] goes to v[4], then v[2] to v[3].
    for (int j = np; j > i; j--) v[j] = v[j - 1];
    v[i] = p;
    np++;
}

void s_path::delete_point(int i)
{
    if (np <= 3) {
        alert_fn("Minimum points reached");
        return;
    }
    if (!v || i < 0 || i >= np) return;
    for (int j = i; j < np - 1; j++) v[j] = v[j + 1];
    np--;
}
#endif
