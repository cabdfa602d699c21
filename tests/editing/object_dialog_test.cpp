// The object commands: New with its default and unique names, Edit, Copy,
// Delete, and the camera object behind "Cam".
#include <cstring>

#include "editor/document/document.h"
#include "editor/views/views.h"
#include "editor/commands/objdialog.h"
#include "editor/commands/command_state.h"
#include "model/lists.h"
#include "tests/editing/editing_fixture.h"
#include "ui/lwindow.h"
#include "ui/xwindow.h"

// Runs the object commands against the scene and checks the object list, the current object and
// the list window afterwards. Each command reads its dialog input from the replay queue, so the
// keys and clicks are queued before the call. Refusals are seen through a snapshot that snap_then
// takes before Esc closes the alert. The tests share cmds, which holds the name being edited and
// the counter for default names, and views, which holds the list window and the current view.
static s_object *add_named(const char *name)
{
    s_object *po = new s_object;
    snprintf(po->oname, sizeof po->oname, "%s", name);
    insert_object(po);
    return po;
}

static int key_count(const s_object *po)
{
    int n = 0;
    for (key *pk = po->first_key; pk; pk = pk->nxt_key) n++;
    return n;
}

TEST_F(EditingTest, NewObjectSkipsTakenDefaultNames)
{
    start();
    add_named("object1");
    add_named("object2");
    // The search for a free name starts at this counter: object1 and object2 are taken, so object3
    // is made and the counter stays at 3.
    cmds.obj_nbr = 1;
    queue({"key CtrlEnter"});
    new_object();
    s_object *po = find_object_by_name("object3");
    ASSERT_NE(po, nullptr);
    EXPECT_EQ(cmds.obj_nbr, 3);
    EXPECT_EQ(current_object, po);
    EXPECT_EQ(po->prvx, 10);
    EXPECT_EQ(po->prvy, 10);
    EXPECT_EQ(po->prvz, 10);
    EXPECT_EQ(po->visible, 1);
    EXPECT_EQ(po->first_key, nullptr);
    // Reads the selected row back from the list window, to show that its selection moved along
    // with current_object.
    char *line = views.objw1.get_line(views.objw1.sel_line, 0);
    EXPECT_STREQ(line, "object3");
}

TEST_F(EditingTest, TakenNamesGetANumberSuffix)
{
    start(false);
    add_named("box");
    add_named("box.1");
    add_named("box.7");
    add_named("abcdefghijklmnopqrs");
    add_named(".x");
    // The made names are not inserted, so box.2 is still free for the second case. The long name
    // has 19 characters and loses its last two to make room for ".1", which keeps the result at
    // 19.
    struct {
        const char *typed, *made;
    } cases[] = {
        {"box", "box.2"},
        {"box.7", "box.2"}, // cut at the last '.', base never retried
        {"abcdefghijklmnopqrs", "abcdefghijklmnopq.1"},
        {".x", ".x.1"}, // a leading '.' is not a cut
        {"free", "free"},
    };
    for (auto &c : cases) {
        snprintf(cmds.in_obj_nm, sizeof cmds.in_obj_nm, "%s", c.typed);
        // Works in place on cmds.in_obj_nm, which is why the typed name is copied there first.
        check_in_nm();
        EXPECT_STREQ(cmds.in_obj_nm, c.made) << c.typed;
    }
}

TEST_F(EditingTest, NewObjectTypedDimensionsAreCappedNotWrapped)
{
    start();
    queue(retype("crate"));
    // Tab goes from the name to the three dimensions in the order x, y, z.
    queue({"key Tab"});
    queue(retype("99999"));
    queue({"key Tab"});
    queue(retype("32767"));
    queue({"key Tab"});
    queue(retype("0"));
    queue({"key CtrlEnter"});
    new_object();
    s_object *po = find_object_by_name("crate");
    ASSERT_NE(po, nullptr);
    EXPECT_EQ(po->prvx, 32767);
    EXPECT_EQ(po->prvy, 32767);
    EXPECT_EQ(po->prvz, 0);
    // 65536 cut to 16 bits would be 0, so this value tells a cap from a wrap.
    EXPECT_EQ(preview_value("65536"), 32767);
}

TEST_F(EditingTest, EditObjectRenamesAsTypedAndKeepsItsPlace)
{
    start();
    select_object("ball");
    queue(retype("zeta"));
    // Home and Ctrl+D empty the x field, so that the 7 stands there alone.
    queue({"key Tab", "key Home", "key Ctrl+D", "type 7"});
    queue(click_dialog_button(80, 80, 18, 10, 1, 6, 5, 4)); // hidden
    queue({"key CtrlEnter"});
    edit_object();
    // The renamed object is still first although "zeta" sorts after box and camera: editing does
    // not sort the list again.
    ASSERT_STREQ(start_object->oname, "zeta");
    EXPECT_EQ(start_object->prvx, 7);
    EXPECT_EQ(start_object->prvy, 20);
    EXPECT_EQ(start_object->visible, 0);
    // A taken name is accepted as typed.
    queue(retype("box"));
    queue({"key CtrlEnter"});
    edit_object();
    // Two objects now have this name, so a search by name could not tell them apart; the list
    // order does.
    EXPECT_STREQ(start_object->oname, "box");
    EXPECT_STREQ(start_object->nxt_object->oname, "box");
}

TEST_F(EditingTest, CameraCannotBeEditedOrDeletedInCamView)
{
    start();
    select_object("camera");
    // View 4 is the Cam view, which looks through the object the two commands are asked to change.
    views.pxw1->cur_view = 4;
    queue(snap_then("edit.png"));
    edit_object();
    EXPECT_TRUE(snapshot_has("edit.png", "Can't edit camera in Cam view"));
    queue(snap_then("del.png"));
    delete_object();
    EXPECT_TRUE(snapshot_has("del.png", "Can't delete camera in Cam view"));
    EXPECT_NE(find_object_by_name("camera"), nullptr);
    views.pxw1->cur_view = 3;
}

TEST_F(EditingTest, CopyObjectTakesKeysLinkAndFlags)
{
    start();
    s_object *box = find_object_by_name("box");
    snprintf(box->link_nm, sizeof box->link_nm, "ball");
    snprintf(box->link_typ, sizeof box->link_typ, "yynnnnnnnny");
    select_object("box");
    queue({"key CtrlEnter"});
    copy_object();
    s_object *po = find_object_by_name("object1");
    ASSERT_NE(po, nullptr);
    EXPECT_EQ(current_object, po);
    EXPECT_STREQ(po->link_nm, "ball");
    EXPECT_STREQ(po->link_typ, "yynnnnnnnny");
    EXPECT_EQ(po->prvx, 40);
    ASSERT_EQ(key_count(po), 2);
    // The copy must have key nodes of its own; with a shared list, a change to the keys of one
    // object would show in the other.
    EXPECT_NE(po->first_key, box->first_key);
    EXPECT_EQ(key_count(box), 2);

    select_object(nullptr);
    queue(snap_then("copy.png"));
    copy_object();
    EXPECT_TRUE(snapshot_has("copy.png", "Select an object first"));
}

TEST_F(EditingTest, DeleteObjectSelectsTheNextOne)
{
    start();
    select_object("box"); // ball, box, camera
    queue({"key Esc"});   // "No"
    delete_object();
    EXPECT_NE(find_object_by_name("box"), nullptr);
    queue({"key CtrlEnter"});
    delete_object();
    EXPECT_EQ(find_object_by_name("box"), nullptr);
    // camera moves up into row 1, the row box had, so the selected line keeps its number.
    EXPECT_EQ(current_object, find_object_by_name("camera"));
    EXPECT_EQ(views.objw1.sel_line, 1);
    queue({"key CtrlEnter"});
    delete_object(); // the camera, outside the camera view
    // This pointer has to be cleared with the object, or it would point at freed memory.
    EXPECT_EQ(camera.cobj, nullptr);
    // There is no next object after the last row, and the selection does not step back to ball.
    EXPECT_EQ(current_object, nullptr);
    queue(snap_then("none.png"));
    delete_object();
    EXPECT_TRUE(snapshot_has("none.png", "No object selected"));
}

TEST_F(EditingTest, CamButtonOffersTheCameraObject)
{
    start();
    // The scene brings its own camera object, and the question comes up just when there is none.
    select_object("camera");
    queue({"key CtrlEnter"});
    delete_object();
    ASSERT_EQ(find_object_by_name("camera"), nullptr);
    int view = views.pxw1->cur_view;
    queue(snap_then("ask.png")); // Esc: "No"
    CameraHit();
    EXPECT_TRUE(snapshot_has("ask.png", "Create camera object?"));
    EXPECT_EQ(find_object_by_name("camera"), nullptr);
    EXPECT_EQ(views.pxw1->cur_view, view);

    queue({"key CtrlEnter"});
    CameraHit();
    s_object *cam = find_object_by_name("camera");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(views.pxw1->cur_view, 4);
    EXPECT_EQ(cam->prvx, 2);
    EXPECT_EQ(cam->prvy, 5);
    ASSERT_EQ(key_count(cam), 2);
    key *k = cam->first_key;
    // Looks for the key with key_cd 1 in either place, so the test does not depend on the order of
    // two keys on the same frame. Its arg2 is the y of the start location (0, -120, 0).
    if (k->key_cd != 1) k = k->nxt_key;
    EXPECT_EQ(k->frame_nbr, 1);
    EXPECT_EQ(k->arg2, -120.0f);
    EXPECT_EQ(k->easeto, 90u);
    // With the camera there, Cam only switches the view.
    views.pxw1->cur_view = 3;
    CameraHit();
    EXPECT_EQ(views.pxw1->cur_view, 4);
    views.pxw1->cur_view = 3;
}
