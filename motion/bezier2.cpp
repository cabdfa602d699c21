// Bernstein evaluation of Bezier curves and the ease cubic.
#include "motion/bezier2.h"

#include <cstdio>

#include "model/globals.h"

// Factorials 0! to 10!, enough for the highest degree, MAX_EVALPOINT - 1 = 10; a larger
// MAX_EVALPOINT needs more entries.
static const long fctv[11] = {1, 1, 2, 6, 24, 120, 720, 5040, 40320, 362880, 3628800};
int co[MAX_EVALPOINT];
char bezier_error[BEZIER_ERROR_SIZE];

void compute_coefficients(int n)
{
    if (n < 0 || n >= MAX_EVALPOINT) return;
    // The division is exact: n = 3 gives 6/6, 6/2, 6/2, 6/6, that is 1, 3, 3, 1. Entries above n
    // keep their old values.
    for (int k = 0; k <= n; k++) co[k] = (int)(fctv[n] / (fctv[k] * fctv[n - k]));
}

float blending_value(int n, int k, float u)
{
    if (k < 0 || k >= MAX_EVALPOINT) return 0;
    float v = (float)co[k];
    for (int i = 0; i < k; i++) v = (float)(v * (extended)u);
    for (int i = 0; i < n - k; i++) v = (float)(v * (1 - (extended)u));
    return v;
}

vector compute_point(int n, float u, vector *ctrl)
{
    vector p;
    for (int k = 0; k <= n && k < MAX_EVALPOINT; k++) {
        extended b = blending_value(n, k, u);
        p.x = (float)(p.x + b * ctrl[k].x);
        p.y = (float)(p.y + b * ctrl[k].y);
        p.z = (float)(p.z + b * ctrl[k].z);
    }
    return p;
}

vector bezier_point(int n, float u, vector *ctrl)
{
    vector none;
    if (n > MAX_EVALPOINT) {
        if (!bezier_error[0])
            snprintf(bezier_error, sizeof bezier_error,
                     "n value too large (%f) in bezier calculation\n", (double)n);
        return none;
    }
    if (u < 0 || u > 1.000001) {
        if (!bezier_error[0])
            snprintf(bezier_error, sizeof bezier_error,
                     "u value too large (%f) in bezier calculation\n", (double)u);
        return none;
    }
    // The table must hold degree n - 1 before the sum reads it. With n = 0 the fill returns at
    // once and the sum has no terms.
    compute_coefficients(n - 1);
    return compute_point(n - 1, u, ctrl);
}

vector bpath1(vector start, vector end, int ef, int et, float u)
{
    vector c[4];
    vector d = divv(difv(end, start), 3);
    c[0] = start;
    // Ease 0 puts the inner points at thirds of the way, so motion is linear in u. With gain 1,
    // ease 100 moves an inner point onto its end, where the speed drops to zero.
    c[1] = sumv(start, mulv(d, (float)((100 - ef * (extended)g_ease_factor) / 100)));
    c[2] = difv(end, mulv(d, (float)((100 - et * (extended)g_ease_factor) / 100)));
    c[3] = end;
    return bezier_point(4, u, c);
}
