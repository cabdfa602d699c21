// Bezier curves in Bernstein form: a path of n control points is one curve
// of degree n - 1.  The same evaluator draws the eased cubic of key
// interpolation.
//
// compute_coefficients fills the binomial table of the context that the
// evaluation after it reads, so the two calls belong together.
#ifndef MOTION_BEZIER2_H
#define MOTION_BEZIER2_H

#include "model/vector.h"
#include "motion/motion_context.h"

// Sets mc->co[k] = n! / (k! (n - k)!) for k = 0..n; degrees outside
// 0..MAX_EVALPOINT - 1 leave the table alone.
void compute_coefficients(motion_context *mc, int n);
// co[k] * u^k * (1 - u)^(n - k), the running value stored as a float after
// every multiplication.
float blending_value(const motion_context *mc, int n, int k, float u);
// The Bernstein sum of degree n over ctrl[0..n] at u, with the table filled
// for that degree.
vector compute_point(const motion_context *mc, int n, float u, vector *ctrl);
// The point at u of the curve through the n control points ctrl.  When n
// exceeds MAX_EVALPOINT or u lies outside [0, 1.000001] it gives (0, 0, 0)
// and keeps "n value too large ..." or "u value too large ..." in
// mc->bezier_error (unless an earlier stop is kept there); the program ends
// with status 1 on it.  No points give (0, 0, 0).
vector bezier_point(motion_context *mc, int n, float u, vector *ctrl);
// The eased cubic from start to end at u: ef slows the start, et the end,
// each scaled by the gain mc->ease_factor.
vector bpath1(motion_context *mc, vector start, vector end, int ef, int et, float u);

#endif
