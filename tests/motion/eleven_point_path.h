// A path of 11 points, the most a path may hold, and its curve computed
// independently of the evaluator (Bernstein sum in double precision), so
// that the editor's and the generator's evaluators are held to the same
// values.
#ifndef TESTS_MOTION_ELEVEN_POINT_PATH_H
#define TESTS_MOTION_ELEVEN_POINT_PATH_H

const int ELEVEN = 11;
const double eleven_points[ELEVEN][3] = {
    {-100, 26, -20}, {-60, 110, 140}, {20, 26, 120}, {60, 100, -80}, {120, 26, 40},  {90, -40, 75},
    {30, 60, -15},   {-45, 5, 0},     {-80, 90, 33}, {10, -70, 60},  {140, 12, -90},
};

// The point of the curve at u.
inline void eleven_point_curve(double u, double out[3])
{
    static const double binomial[ELEVEN] = {1, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1};
    out[0] = out[1] = out[2] = 0;
    for (int k = 0; k < ELEVEN; k++) {
        double b = binomial[k];
        for (int i = 0; i < k; i++) b *= u;
        for (int i = 0; i < ELEVEN - 1 - k; i++) b *= 1 - u;
        for (int c = 0; c < 3; c++) out[c] += b * eleven_points[k][c];
    }
}

#endif
