// Where the editor's space lies in a scene's: the unit (POV-Ray units in
// one unit of the editor), the POV-Ray point at the editor's origin and the
// POV-Ray directions of the editor's three axes, as velto.inc's velto_unit,
// velto_origin and velto_axis_x/y/z declare them.  The importer chooses
// them so that the scene fills the editor's views the right way up.
#ifndef IMPORT_EDITOR_SPACE_H
#define IMPORT_EDITOR_SPACE_H

#include "import/dvec.h"

class editor_space {
public:
    double unit = 1;
    dvec origin{0, 0, 0};
    int axis[3] = {0, 2, 1}; // the POV-Ray axis (0 x, 1 y, 2 z) of the editor's x, y, z
    int sign[3] = {1, 1, 1}; // and its direction
};

// A POV-Ray point in the editor's space, and back.
dvec editor_point(const editor_space &sp, dvec pov);
dvec pov_point(const editor_space &sp, dvec e);
// A POV-Ray direction in the editor's axes (no unit, no origin), and back.
dvec editor_direction(const editor_space &sp, dvec pov);
dvec pov_direction(const editor_space &sp, dvec e);
// +1 when the editor's axes lie in POV-Ray's without a mirror, -1 with one.
int space_mirror(const editor_space &sp);

// The editor's axes for a scene seen by a camera whose up is `up` (the
// scene's up, its sky), which looks along `direction` and is left-handed
// (POV-Ray's own way, handed = 1) or right-handed (handed = -1): the
// editor's z is the POV-Ray axis nearest up, its y (depth) the one of the
// other two nearest the direction, and its x the last, so that the
// editor's camera, built as velto.inc builds it, has the scene camera's
// hand.
void choose_axes(dvec up, dvec direction, int handed, editor_space *sp);

// The unit and origin for a scene whose objects fill the box lo..hi
// (POV-Ray points): the box fits the editor's views at their first zoom,
// the unit a round number (1, 2 or 5 times a power of ten), the origin
// near the box's centre on a grid of ten units.
void choose_scale(dvec lo, dvec hi, editor_space *sp);

// The text of a number for velto.inc and the template: as few digits as
// give back the same double.
void number_text(double v, char *text, int size);

#endif
