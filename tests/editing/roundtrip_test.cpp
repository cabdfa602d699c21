// Edits made in the editor, saved, and rendered by zef3: the values the
// generator writes for the markers follow the edits.
#include <string>

#include "editor/document/document.h"
#include "editor/commands/lastframe.h"
#include "editor/commands/links.h"
#include "editor/commands/objdialog.h"
#include "editor/commands/pathdialog.h"
#include "model/lists.h"
#include "model/writer.h"
#include "tests/editing/editing_fixture.h"
#include "tests/generator/run_program.h"

// The template line of an object's location, expanded by zef3 at frame.
static std::string zef3_location(const std::string &dir, const char *object, int frame)
{
    write_file(dir + "/scene.pov", std::string("<%") + object + " location%>\n");
    ProgramRun r = run_program({ZEF3_PATH, "edited.zef", std::to_string(frame)}, dir);
    EXPECT_EQ(r.status, 0) << r.out;
    return read_file_text(dir + "/tmp_rndr.pov");
}

TEST_F(EditingTest, SavedEditsReachTheGenerator)
{
    start();
    snprintf(pov_in, sizeof pov_in, "scene.pov");
    // Copy ball under a new name, link box to it (translate X), then halve
    // the animation's length with rescaled keys.
    select_object("ball");
    queue(retype("roller"));
    queue({"key CtrlEnter"});
    copy_object();
    ASSERT_NE(find_object_by_name("roller"), nullptr);
    select_object("box");
    snprintf(current_object->link_nm, NAME_SIZE, "roller");
    snprintf(current_object->link_typ, LINK_FLAGS + 1, "ynnnnnnnnnn");
    queue(retype("50"));
    queue({"key CtrlEnter"});
    last_frame_diag();
    ASSERT_EQ(last_frm, 50);
    create_objfile((dir + "/edited.zef").c_str());

    EXPECT_EQ(zef3_location(dir, "roller", 50), "<100.000000, 0.000000, 0.000000>\n");
    EXPECT_EQ(zef3_location(dir, "roller", 26), "<50.000000, 0.000000, 0.000000>\n");
    // box follows roller along x only.
    EXPECT_EQ(zef3_location(dir, "box", 26), "<50.000000, 60.000000, 0.000000>\n");
}

// Location of an object at frame 1 as zef3 writes it for the saved edits.
static std::string location_after(const std::string &dir, const char *object)
{
    create_objfile((dir + "/edited.zef").c_str());
    return zef3_location(dir, object, 1);
}

TEST_F(EditingTest, PathAndCameraEditsReachTheGenerator)
{
    start();
    snprintf(pov_in, sizeof pov_in, "scene.pov");
    // box rides on track from frame 1: it stands on the path's first point.
    select_object("box");
    key *pk = new key;
    pk->key_cd = 0;
    pk->arg1 = 99;
    snprintf(pk->pname, sizeof pk->pname, "track");
    insert_key(pk);
    std::string on_path = location_after(dir, "box");
    select_path("track");
    flipy_path(); // the first point goes from y 0 to y 220/3
    std::string flipped = location_after(dir, "box");
    EXPECT_NE(flipped, on_path);
    float x = 1, y = 0, z = 1;
    ASSERT_EQ(sscanf(flipped.c_str(), "<%f, %f, %f>", &x, &y, &z), 3) << flipped;
    float x0 = 1, y0 = 0, z0 = 1;
    ASSERT_EQ(sscanf(on_path.c_str(), "<%f, %f, %f>", &x0, &y0, &z0), 3) << on_path;
    EXPECT_FLOAT_EQ(x, x0);
    EXPECT_NEAR(y - y0, 220.0f / 3, 1e-3);

    // A new camera object starts at (0, -120, 0); a deleted one is gone.
    select_object("camera");
    queue({"key CtrlEnter"});
    delete_object();
    EXPECT_EQ(location_after(dir, "camera"), "<>\n"); // no such object: empty
    queue({"key CtrlEnter"});
    CameraHit();
    EXPECT_EQ(location_after(dir, "camera"), "<0.000000, -120.000000, 0.000000>\n");
}
