#include "import/editor_space.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// The editor's views at their first zoom (1 pixel a unit) show 353 x 304
// pixels: a scene spanning 300 x 250 units fills them with a margin.
const double view_wide = 300, view_high = 250;

} // namespace

dvec editor_direction(const editor_space &sp, dvec pov)
{
    return {pov[sp.axis[0]] * sp.sign[0], pov[sp.axis[1]] * sp.sign[1],
            pov[sp.axis[2]] * sp.sign[2]};
}

dvec pov_direction(const editor_space &sp, dvec e)
{
    dvec p;
    for (int i = 0; i < 3; i++) p[sp.axis[i]] = e[i] * sp.sign[i];
    return p;
}

dvec editor_point(const editor_space &sp, dvec pov)
{
    return editor_direction(sp, pov - sp.origin) * (1.0 / sp.unit);
}

dvec pov_point(const editor_space &sp, dvec e)
{
    return pov_direction(sp, e) * sp.unit + sp.origin;
}

int space_mirror(const editor_space &sp)
{
    dvec ax = pov_direction(sp, {1, 0, 0}), ay = pov_direction(sp, {0, 1, 0}),
         az = pov_direction(sp, {0, 0, 1});
    return dot(cross(ax, ay), az) > 0 ? 1 : -1;
}

void choose_axes(dvec up, dvec direction, int handed, editor_space *sp)
{
    auto largest = [](dvec v, int skip) {
        int best = -1;
        for (int i = 0; i < 3; i++)
            if (i != skip && (best < 0 || std::fabs(v[i]) > std::fabs(v[best]))) best = i;
        return best;
    };
    int z = largest(up, -1);
    int y = largest(direction, z);
    // A camera looking straight up or down: its depth is taken from its up.
    if (std::fabs(direction[y]) < 1e-9 * length(direction)) y = largest(up, z);
    int x = 3 - y - z;
    sp->axis[0] = x;
    sp->axis[1] = y;
    sp->axis[2] = z;
    sp->sign[2] = up[z] < 0 ? -1 : 1;
    sp->sign[1] = direction[y] < 0 ? -1 : 1;
    sp->sign[0] = 1;
    // velto.inc's camera has the hand -mirror: a left-handed camera wants
    // the editor's axes as a mirror image.
    if (space_mirror(*sp) != -handed) sp->sign[0] = -1;
}

void choose_scale(dvec lo, dvec hi, editor_space *sp)
{
    dvec size = editor_direction(*sp, hi - lo);
    double need =
        std::fmax(std::fabs(size.x) / view_wide,
                  std::fmax(std::fabs(size.y) / view_high, std::fabs(size.z) / view_high));
    if (!(need > 0) || !std::isfinite(need)) need = 1.0 / view_high;
    // The next round number up: 1, 2 or 5 times a power of ten.
    double decade = std::pow(10.0, std::floor(std::log10(need)));
    double unit = decade;
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        unit = step * decade;
        if (unit >= need * (1 - 1e-12)) break;
    }
    sp->unit = unit;
    dvec centre = (lo + hi) * 0.5;
    double grid = 10 * unit;
    for (int i = 0; i < 3; i++) sp->origin[i] = std::round(centre[i] / grid) * grid;
}

void number_text(double v, char *text, int size)
{
    if (v == 0) v = 0; // no "-0"
    // Plain decimals where they are short (10, not 1e+01).
    int plain = std::fabs(v) >= 1e-4 && std::fabs(v) < 1e15;
    for (int digits = 1; digits <= 17; digits++) {
        std::snprintf(text, (size_t)size, "%.*g", digits, v);
        if (std::strtod(text, nullptr) == v && !(plain && std::strchr(text, 'e'))) return;
    }
    std::snprintf(text, (size_t)size, "%.17g", v);
}
