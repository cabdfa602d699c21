// An imported scene animated in the editor: two of its objects and the
// camera get keys, one object moves along a path, the editor saves the
// project and zefd renders 30 frames.  Frame 1 stays the scene; the other
// frames follow the keys; at the last frame the editor's camera view
// (camera and objects moved by the keys) still lands within 2 pixels of
// POV-Ray.
#include <unistd.h>

#include <string>

#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/document/frame.h"
#include "editor/views/grobj.h"
#include "editor/commands/view_commands.h"
#include "model/globals.h"
#include "model/lists.h"
#include "model/writer.h"
#include "tests/import/import_fixture.h"

namespace {

// A key of the current object at frame f.
void add_key(int frame, int code, float x, float y, float z)
{
    key *k = new key;
    k->frame_nbr = frame;
    k->key_cd = (unsigned)code;
    k->arg1 = x;
    k->arg2 = y;
    k->arg3 = z;
    insert_key(k);
}

TEST_F(ImportTest, AnimatedSceneRendersThirtyFrames)
{
    std::string scene = std::string(SAMPLES_DIR) + "/objects/primitiv.pov";
    if (access(scene.c_str(), R_OK) != 0) GTEST_SKIP() << scene << " is not installed";
    const int W = 160, H = 120, LAST = 30;
    ProgramRun imp = import(scene, {"--size", "160x120"});
    ASSERT_EQ(imp.status, 0) << imp.out << imp.err;
    ASSERT_NO_FATAL_FAILURE(open_in_editor(1, W, H));
    // The box swings out and turns; the cone runs along a path and grows;
    // the camera drifts to the right and turns to follow.
    s_object *box = find_object_by_name("box_1");
    s_object *cone = find_object_by_name("cone_1");
    s_object *cam = find_object_by_name("camera");
    ASSERT_TRUE(box && cone && cam);
    vector b = box->pos, c = cone->pos, e = cam->pos;
    current_object = box;
    add_key(LAST, 1, b.x + 40, b.y - 30, b.z + 20);
    add_key(LAST, 2, 0.8f, 0.3f, 0);
    current_object = cone;
    add_key(LAST, 3, 1.6f, 1.6f, 1.6f);
    s_path *path = new s_path;
    ASSERT_EQ(path->init(4), 0);
    snprintf(path->pname, sizeof path->pname, "%s", "swoop");
    path->setpoint(0, c);
    path->setpoint(1, at(c.x - 40, c.y - 40, c.z + 30));
    path->setpoint(2, at(c.x - 80, c.y, c.z + 10));
    path->setpoint(3, at(c.x - 60, c.y + 30, c.z - 20));
    insert_path(path);
    key *along = new key;
    along->frame_nbr = 5;
    along->key_cd = 0;
    along->arg1 = 25; // frames 5 to 30
    snprintf(along->pname, sizeof along->pname, "%s", "swoop");
    insert_key(along);
    current_object = cam;
    add_key(LAST, 1, e.x + 60, e.y + 10, e.z + 15);
    add_key(LAST, 2, cam->rot.x + 0.25f, cam->rot.y - 0.1f, cam->rot.z);
    ASSERT_EQ(create_objfile((stem + ".zef").c_str()), 0);

    ProgramRun z = render(1, LAST);
    ASSERT_EQ(z.status, 0) << z.out << z.err;
    std::vector<picture> frames(LAST + 1);
    for (int f = 1; f <= LAST; f++) {
        char name[64];
        snprintf(name, sizeof name, "/%s%04d.png", stem.c_str(), f);
        ASSERT_EQ(read_picture(project + name, &frames[f]), 0) << name;
        ASSERT_EQ(frames[f].w, W);
        ASSERT_EQ(frames[f].h, H);
    }
    ASSERT_EQ(render_original(scene, W, H, "original.png").status, 0);
    picture original;
    ASSERT_EQ(read_picture(dir + "/orig/original.png", &original), 0);
    EXPECT_EQ(differing_pixels(frames[1], original), 0);
    // The camera moves on every frame: each one differs from the last.
    for (int f = 2; f <= LAST; f++) EXPECT_GT(differing_pixels(frames[f], frames[f - 1]), 0) << f;
    // The keys reach the scene file: at the last frame the box stands
    // where its key puts it, the cone at the path's end.
    std::string last = frame_scene(LAST);
    char where[120];
    // (zef3 writes a rotation as degrees about y, x and z: 0.3 radians
    // about x are 17.1887 degrees)
    snprintf(where, sizeof where, "<%f, %f, %f>, <0.000000, 17.1887", b.x + 40, b.y - 30, b.z + 20);
    EXPECT_NE(last.find(where), std::string::npos) << where << "\n" << last;
    snprintf(where, sizeof where, "<%f, %f, %f>, <0.000000, 0.000000, 0.000000>, <1.600000",
             c.x - 60, c.y + 30, c.z - 20);
    EXPECT_NE(last.find(where), std::string::npos) << where;

    set_cur_frame(LAST);
    set_frame();
    setview(4);
    double worst = 0;
    EXPECT_GE(check_camera_view(LAST, W, H, &worst), 3);
    RecordProperty("worst_pixels", std::to_string(worst));
}

} // namespace
