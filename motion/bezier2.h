// Bezier curves in Bernstein form: a path of n control points is one curve
// of degree n - 1.  The same evaluator draws the eased cubic of key
// interpolation.
//
// compute_coefficients fills a shared binomial table that the evaluation
// after it reads, so the module is not reentrant.
#ifndef MOTION_BEZIER2_H
#define MOTION_BEZIER2_H

#include "model/vector.h"

// Largest number of control points bezier_point accepts: every path the
// editor and the reader allow (MAX_BEZPOINT), in the editor and the
// generator alike.
const int MAX_EVALPOINT = 11;

extern const long fctv[11];     // 0! .. 10!
extern int co[MAX_EVALPOINT];   // binomial coefficients of the current degree

// Sets co[k] = n! / (k! (n - k)!) for k = 0..n; degrees outside
// 0..MAX_EVALPOINT - 1 leave the table alone.
void compute_coefficients(int n);
// co[k] * u^k * (1 - u)^(n - k), the running value stored as a float after
// every multiplication.
float blending_value(int n, int k, float u);
// The Bernstein sum of degree n over ctrl[0..n] at u, with the table filled
// for that degree.
vector compute_point(int n, float u, vector *ctrl);
// The point at u of the curve through the n control points ctrl.  Prints
// "n value too large ..." or "u value too large ..." and ends the program
// with status 1 when n exceeds MAX_EVALPOINT or u lies outside
// [0, 1.000001].  No points give (0, 0, 0).
vector bezier_point(int n, float u, vector *ctrl);
// The eased cubic from start to end at u: ef slows the start, et the end,
// each scaled by the gain g_ease_factor.
vector bpath1(vector start, vector end, int ef, int et, float u);

#endif
