// The probe: the scene itself, run through POV-Ray's parser with a few
// lines of our own that print, with #debug, the bounding box of every
// object statement at the top level (min_extent, max_extent) and the
// values of the items of every camera as they are evaluated.  The probe
// keeps the scene's line numbers, so POV-Ray's messages about it name the
// scene's own lines; it ends with an #error once the whole scene is read,
// so nothing is rendered.
#ifndef IMPORT_PROBE_H
#define IMPORT_PROBE_H

#include <string>
#include <vector>

#include "import/scene_statements.h"

// The bounding box POV-Ray gives object statement number i (an index of
// scene_structure::objects).
class probe_box {
public:
    int seen = 0; // 0: the statement was not probed, or not reached
    double min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
};

enum probe_record_kind { PROBE_CAMERA_BEGIN, PROBE_CAMERA_ITEM, PROBE_CAMERA_END };

// One camera record, in the order POV-Ray read them.
class probe_record {
public:
    int kind = PROBE_CAMERA_BEGIN;
    int camera = 0;       // index in scene_structure::cameras
    double version = 3.7; // of a BEGIN: the language version then in effect
    int declared = 0;     // of a BEGIN: 1 for a declaration
    char name[64] = "";   // of a BEGIN: the declared name; of a base item: its identifier
    char word[24] = "";   // of an ITEM: its keyword ("base" for a camera identifier)
    int n = 0;            // of an ITEM: how many numbers it has (0, 1, 3 or 12)
    double v[12] = {0};   // the numbers: a float, a vector, or a transformation's
                          // matrix by rows, the translation last
    int evaluated = 0;    // of an ITEM: 1 when its value was evaluated
};

class probe_result {
public:
    std::vector<probe_box> boxes; // one for each scene object statement
    std::vector<probe_record> camera;
    int complete = 0;    // 1 when POV-Ray read the whole scene
    std::string message; // what POV-Ray said when it did not
};

// The probe's text for the scene text with its structure s; light sources
// are probed too when lights is 1 (through a stand-in at their place).
// Its cameras are numbered from first_camera.  For an include file (whole
// 0) only the cameras are probed: the scene's probe defines the macros and
// ends the run.
std::string probe_text(const std::string &text, const std::vector<scene_token> &tokens,
                       const scene_structure &s, int lights, int first_camera, int whole);

// Reads POV-Ray's standard error of a probe run into r (boxes sized for
// n_objects statements); probe_name is the probe's file name and
// scene_name the scene's, which POV-Ray's messages then name instead.
void read_probe_output(const std::string &err, int n_objects, const std::string &probe_name,
                       const std::string &scene_name, probe_result *r);

// The location of a light_source statement (the text up to its first
// comma) and its transformations, from its tokens; 0 done, 1 it has none
// (a light made from an identifier).
int light_parts(const std::string &text, const std::vector<scene_token> &tokens,
                const scene_object &light, std::string *location, std::string *transforms);

#endif
