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

// written by compute_coefficients (bezier2.cpp); read by bezier_point there and by tests
extern int co[MAX_EVALPOINT]; // binomial coefficients of the current degree

// The first stop of the evaluator since the program last emptied it: the
// message as the program prints it when it ends ("n value too large
// (10.000000) in bezier calculation\n"), "" while there was none.  Written
// only by bezier_point; the programs read it and end through their fatal.
const int BEZIER_ERROR_SIZE = 128;
extern char bezier_error[BEZIER_ERROR_SIZE];

// Sets co[k] = n! / (k! (n - k)!) for k = 0..n; degrees outside
// 0..MAX_EVALPOINT - 1 leave the table alone.
void compute_coefficients(int n);
// co[k] * u^k * (1 - u)^(n - k), the running value stored as a float after
// every multiplication.
float blending_value(int n, int k, float u);
// The Bernstein sum of degree n over ctrl[0..n] at u, with the table filled
// for that degree.
vector compute_point(int n, float u, vector *ctrl);
// The point at u of the curve through the n control points ctrl.  When n
// exceeds MAX_EVALPOINT or u lies outside [0, 1.000001] it gives (0, 0, 0)
// and keeps "n value too large ..." or "u value too large ..." in
// bezier_error (unless an earlier stop is kept there); the program ends
// with status 1 on it.  No points give (0, 0, 0).
vector bezier_point(int n, float u, vector *ctrl);
// The eased cubic from start to end at u: ef slows the start, et the end,
// each scaled by the gain g_ease_factor.
vector bpath1(vector start, vector end, int ef, int et, float u);

#endif
