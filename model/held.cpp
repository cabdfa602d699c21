/*
 * Clamps doubles into a range; the float and int forms convert only after clamping.
 */
#include "model/held.h"

#include <cmath>

double held(double v, double lo, double hi)
{
    // NaN fails both comparisons below and would otherwise be returned unchanged.
    if (std::isnan(v)) v = 0.0;
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float held_float(double v, float lo, float hi) { return (float)held(v, lo, hi); }

int held_int(double v, int lo, int hi) { return (int)held(v, lo, hi); }
