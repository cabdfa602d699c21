// POV-Ray's own sample scenes imported: frame 1 of each project, rendered
// through zefd, is POV-Ray's render of the scene pixel for pixel; the
// camera the keys give renders the same view (anywhere but a few pixels
// where an edge or a fine texture meets the keys' last decimal); and the
// editor's camera view shows every object's box within 2 pixels of where
// POV-Ray draws it at 320 x 240.  The scenes are of different kinds, and
// all render the same picture every time (some samples do not: area
// lights, radiosity and media sample at random).
#include <unistd.h>

#include <string>

#include "tests/import/import_fixture.h"

namespace {

class ImportSample : public ImportTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(ImportSample, FrameOneIsTheSceneAndTheCameraViewMatchesIt)
{
    std::string scene = std::string(SAMPLES_DIR) + "/" + GetParam();
    if (access(scene.c_str(), R_OK) != 0) GTEST_SKIP() << scene << " is not installed";
    const int W = 320, H = 240;
    ProgramRun imp = import(scene);
    ASSERT_EQ(imp.status, 0) << imp.out << imp.err;
    ASSERT_FALSE(stem.empty());
    // Frame 1 through the render driver, against POV-Ray on the scene.
    EXPECT_EQ(frame_one_against_scene(scene, W, H), 0) << imp.out;
    picture original;
    ASSERT_EQ(read_picture(dir + "/orig/original.png", &original), 0);

    // The camera of the keys alone (the scene's own camera left out).
    std::string keyed = frame_scene(1);
    size_t own = keyed.find("#declare velto_own_keys");
    ASSERT_NE(own, std::string::npos) << imp.out;
    keyed.replace(own, keyed.find('}', own) + 1 - own, "");
    write_file(project + "/keyed.pov", keyed);
    ProgramRun k = run_program(
        {POVRAY_PATH, "+Ikeyed.pov", "+Okeyed.png", "+w320", "+h240", "-d", "+Lscene_files"},
        project);
    ASSERT_EQ(k.status, 0) << k.err;
    picture by_keys;
    ASSERT_EQ(read_picture(project + "/keyed.png", &by_keys), 0);
    int moved = differing_pixels(by_keys, original);
    EXPECT_LE(moved, W * H / 50) << "the keys' camera is not the scene's";
    RecordProperty("keyed_camera_pixels", moved);

    ASSERT_NO_FATAL_FAILURE(open_in_editor(1, W, H));
    double worst = 0;
    int compared = check_camera_view(1, W, H, &worst);
    EXPECT_GE(compared, 3);
    RecordProperty("worst_pixels", std::to_string(worst));
    printf("%s: %d points, worst %.2f pixels; keys' camera %d pixels apart\n", GetParam(), compared,
           worst, moved);
}

// Primitives; CSG; text; isosurfaces; include files of their own (which
// make the camera, in #if branches); image maps; declared cameras; a camera
// in an #if and objects in a #switch; no camera at all; a right-handed
// scene with z up; spotlights; meshes; macros; fog; a lathe; blobs; and a
// camera made by a macro of a standard include file.
INSTANTIATE_TEST_SUITE_P(
    Samples, ImportSample,
    ::testing::Values("objects/primitiv.pov", "objects/csg/cliptst2.pov", "objects/ttf1.pov",
                      "objects/isosurfaces.pov", "objects/prism3a.pov",
                      "incdemo/glasses/samp_demo.pov", "textures/pigments/mapper.pov",
                      "textures/normals/bumpmap.pov",
                      "templates/Basic_Scenes/Squared_plane_XZ_3D_far.pov",
                      "portfolio/allpat1iso.pov", "incdemo/strings.pov",
                      "templates/Basic_Scenes/Squared_XY_righthand_z_up.pov", "lights/spotlite.pov",
                      "objects/mesh2.pov", "language/macros/macro1.pov", "interior/fog_f.pov",
                      "objects/lathe1b.pov", "objects/blob1a.pov", "incdemo/screen.pov"),
    [](const ::testing::TestParamInfo<const char *> &info) {
        std::string n = info.param;
        n = n.substr(0, n.size() - 4);
        for (char &c : n)
            if (!isalnum((unsigned char)c)) c = '_';
        return n;
    });

} // namespace
