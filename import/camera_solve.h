// The camera: POV-Ray's camera of the scene worked out from the probe's
// records the way POV-Ray works it out (camera identifiers, angle, look_at
// with sky and handedness, transformations, the language version's rules),
// and the keys of the editor's object "camera" that give that view.
#ifndef IMPORT_CAMERA_SOLVE_H
#define IMPORT_CAMERA_SOLVE_H

#include <vector>

#include "import/dvec.h"
#include "import/editor_space.h"
#include "import/probe.h"

class pov_camera {
public:
    int found = 0;      // 1: a camera statement of the scene; 0: POV-Ray's default camera
    int exact = 1;      // 1: a perspective camera the editor's camera view shows as it is
    char why[160] = ""; // when not exact: why the camera view will not match it
    int statement = -1; // the scene_structure::cameras index of the statement used
    dvec location{0, 0, 0}, direction{0, 0, 1}, right{1.33, 0, 0}, up{0, 1, 0};
    dvec sky{0, 1, 0}; // the scene's up: its sky (turned with the camera) when it
                       // looks at a point, else the up vector
    int looked = 0;    // 1 when it looks at a point
};

// The camera POV-Ray renders the scene with: the last camera statement it
// read, from the records of a complete probe.
void solve_camera(const std::vector<probe_record> &records, pov_camera *cam);

// The keys at frame 1 of the object "camera": its location, its rotation
// in radians (x, y, z as the editor keeps them: about z, about x, about y)
// and the y value of its scale (the lens); and the picture's height over
// its width (velto_scene_camera's shape).
class camera_keys {
public:
    dvec location, rotate;
    double lens = 1;
    double shape = 0.75;
};

// The keys for cam in the editor's space sp for a picture of w x h pixels.
void keys_for_camera(const pov_camera &cam, const editor_space &sp, int w, int h,
                     camera_keys *keys);

#endif
