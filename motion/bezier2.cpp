// Bernstein evaluation of Bezier curves and the ease cubic.
#include "motion/bezier2.h"

#include <cstdio>

static const long fctv[11] = {1, 1, 2, 6, 24, 120, 720, 5040, 40320, 362880, 3628800};

void compute_coefficients(motion_context *mc, int n)
{
    if (n < 0 || n >= MAX_EVALPOINT) return;
    // The division is exact; degree 3 gives 1, 3, 3, 1. Entries above n keep their old values, so
    // a sum may read only 0..n.
    for (int k = 0; k <= n; k++) mc->co[k] = (int)(fctv[n] / (fctv[k] * fctv[n - k]));
}

float blending_value(const motion_context *mc, int n, int k, float u)
{
    if (k < 0 || k >= MAX_EVALPOINT) return 0;
    float v = (float)mc->co[k];
    for (int i = 0; i < k; i++) v = (float)(v * (extended)u);
    for (int i = 0; i < n - k; i++) v = (float)(v * (1 - (extended)u));
    return v;
}

vector compute_point(const motion_context *mc, int n, float u, vector *ctrl)
{
    vector p;
    for (int k = 0; k <= n && k < MAX_EVALPOINT; k++) {
        extended b = blending_value(mc, n, k, u);
        p.x = (float)(p.x + b * ctrl[k].x);
        p.y = (float)(p.y + b * ctrl[k].y);
        p.z = (float)(p.z + b * ctrl[k].z);
    }
    return p;
}

vector bezier_point(motion_context *mc, int n, float u, vector *ctrl)
{
    vector none;
    if (n > MAX_EVALPOINT) {
        if (!mc->bezier_error[0])
            snprintf(mc->bezier_error, sizeof mc->bezier_error,
                     "n value too large (%f) in bezier calculation\n", (double)n);
        return none;
    }
    if (u < 0 || u > 1.000001) {
        if (!mc->bezier_error[0])
            snprintf(mc->bezier_error, sizeof mc->bezier_error,
                     "u value too large (%f) in bezier calculation\n", (double)u);
        return none;
    }
    // The table may still hold another degree, as when path_position has just eased its time with
    // a cubic, so it is refilled here. With n = 0 the degree is -1 and the sum is empty.
    compute_coefficients(mc, n - 1);
    return compute_point(mc, n - 1, u, ctrl);
}

vector bpath1(motion_context *mc, vector start, vector end, int ef, int et, float u)
{
    vector c[4];
    vector d = divv(difv(end, start), 3);
    c[0] = start;
    // Without ease the inner points lie at the thirds and the motion is even. From 0 to 1 with ef
    // 100, gain 1 puts c[1] at 0, while gain 1.3 puts it at -0.1, so the value first backs away a
    // little.
    c[1] = sumv(start, mulv(d, (float)((100 - ef * (extended)mc->ease_factor) / 100)));
    c[2] = difv(end, mulv(d, (float)((100 - et * (extended)mc->ease_factor) / 100)));
    c[3] = end;
    return bezier_point(mc, 4, u, c);
}
