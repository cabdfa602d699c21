// The files of an imported project: the scene template (the scene with its
// objects wrapped and its camera replaced by the object "camera"), the
// animation file, the syntax file and the configuration.
#ifndef IMPORT_PROJECT_WRITER_H
#define IMPORT_PROJECT_WRITER_H

#include <string>
#include <vector>

#include "import/camera_solve.h"
#include "import/editor_space.h"
#include "import/scene_statements.h"

// An object statement of the scene that becomes an editor object.
class import_object {
public:
    char name[21] = "";
    int statement = 0;         // index in scene_structure::objects
    dvec pivot;                // the editor point at its box's centre, where it stands at frame 1
    int box[3] = {10, 10, 10}; // the editor's box: its size in editor units
};

// What the template and the animation are made of.
class import_plan {
public:
    std::string stem; // the scene's name without extension: STEM.pov, STEM.zef
    int width = 320, height = 240, frames = 30;
    std::vector<import_object> objects;
    editor_space space;
    pov_camera camera;
    camera_keys keys;
    int have_keys = 0; // 1 when own_keys holds what zef3 writes for the camera at frame 1
    double own_keys[9] = {0};
    std::string link; // the link in the project to the scene's directory
};

// The scene template: the scene text (tokens and structure as found) with
// the importer's header after a leading #version, every imported object
// wrapped to move as its editor object, the scene's own cameras kept as
// declarations (velto_own_camera) and velto_scene_camera at the end (when
// the camera is shown exactly; with velto_own_keys when plan.have_keys),
// and every '%' and "//" of strings and block comments
// written so that zef3 passes them on unchanged.
std::string template_text(const std::string &text, const std::vector<scene_token> &tokens,
                          const scene_structure &s, const import_plan &plan);

// A copy of an include file of the scene whose camera statements are kept
// as declarations (the object "camera" is the camera).
std::string include_copy_text(const std::string &text, const scene_structure &s);

// The animation file's raytracer command.
std::string render_command(const import_plan &plan);

// velto.syn of an imported project.
std::string syntax_text();

// Writes the animation file name (in the current directory, where
// velto.syn lies) with the model's writer; 0 done, 1 failed (errno set).
int write_animation(const char *name, const import_plan &plan);

// Writes velto.cfg (name) for this machine, with the presets at the
// project's size and the link for POV-Ray's library path in their
// arguments; 0 done; 1 failed (errno set, or a text that did not fit
// named in *too_long).
int write_config(const char *name, const import_plan &plan, const char **too_long);

// Reads the values zef3 wrote into velto_camera_keys (location, rotate,
// scale) from the scene file text; 0 done, 1 not found.
int printed_camera(const std::string &scene, double printed[9]);

#endif
