// The importer end to end: velto-import makes a project of a POV-Ray
// scene in the scratch directory, zefd renders its frames with the real
// frame generator and POV-Ray, and the editor (in this process, as in the
// editor's own tests) opens the project and shows its camera view.
#ifndef TESTS_IMPORT_IMPORT_FIXTURE_H
#define TESTS_IMPORT_IMPORT_FIXTURE_H

#include <string>
#include <vector>

#include "model/vector.h"
#include "tests/editor/editor_fixture.h"
#include "tests/generator/run_program.h"

// RGB pixels, 8 bits a channel, rows top to bottom.
class picture {
public:
    int w = 0, h = 0;
    std::vector<unsigned char> px;
};

// The editor's vector (x, y, z).
vector at(float x, float y, float z);

// Reads a PNG file; 0 done.
int read_picture(const std::string &path, picture *p);
// The number of pixels in which a and b differ (all of them when their
// sizes differ).
int differing_pixels(const picture &a, const picture &b);

class ImportTest : public EditorTest {
protected:
    std::string project; // the project directory, dir/proj
    std::string stem;    // its files' names

    void SetUp() override;
    // velto-import [args] SCENE dir/proj; its run (status, output).
    ProgramRun import(const std::string &scene, const std::vector<std::string> &args = {});
    // zefd renders frames first..last of the project (cwd: the project).
    ProgramRun render(int first, int last);
    // POV-Ray's own picture of the scene at w x h (as the project renders
    // it, with the scene's directory in the library path), into file.
    ProgramRun render_original(const std::string &scene, int w, int h, const std::string &file);
    // Frame 1 of the project through zefd against POV-Ray's own picture of
    // the scene (dir/orig/original.png), both at w x h: the number of
    // pixels in which they differ, -1 (a failure) when either is missing.
    int frame_one_against_scene(const std::string &scene, int w, int h);
    // zef3's scene file of frame f of the project.
    std::string frame_scene(int f);
    // Opens the project in the editor (from its directory) at frame f and
    // switches to the camera view; w x h is the picture's size.
    void open_in_editor(int f, int w, int h);
    // The editor's camera view against POV-Ray: small spheres at the
    // centre and corners of every object's box (and at a few points before
    // the camera), rendered through velto.inc with the camera the keys give
    // at frame f (the header of frame f's scene file), land within 2 pixels
    // of where the editor's camera view projects those points.  Returns
    // how many were compared; *worst the largest distance.
    int check_camera_view(int f, int w, int h, double *worst);
};

#endif
