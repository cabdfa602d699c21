// The line providers of the object, path and attribute lists and what a
// selection in them changes.
#include <cstring>
#include <string>

#include "editor/document/document.h"
#include "editor/views/views.h"
#include "editor/views/listprov.h"
#include "editor/views/timeline.h"
#include "model/lists.h"
#include "tests/fileio/editor_run.h"
#include "ui/controls.h"
#include "ui/lwindow.h"

// Every line a provider gives, up to its first null.
static std::vector<std::string> lines(char *(*provider)(int, int))
{
    std::vector<std::string> out;
    // The limit of 30 rows ends the loop even if a provider never returns null; a longer list
    // would be cut there.
    for (int i = 0; i < 30; i++) {
        // A second argument of 0 only asks for the text; the tests below pass 1 to select the row
        // as well.
        char *text = provider(i, 0);
        if (!text) break;
        out.push_back(text);
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST_F(EditorRun, EmptyAnimationListsOnlyTheNewLines)
{
    start();
    EXPECT_EQ(lines(get_obj), (Lines{"(new object)"}));
    EXPECT_EQ(lines(get_path), (Lines{"(new path)"}));
    EXPECT_EQ(lines(get_attrb), (Lines{"(new key)"}));
    // A dummy that makes current_object non-null, so the null checked afterwards must come from
    // selecting row 0, "(new object)".
    s_object other;
    current_object = &other;
    get_obj(0, 1);
    EXPECT_EQ(current_object, nullptr);
    get_attrb(0, 1);
    EXPECT_EQ(doc.current_attr, 0);
}

TEST_F(EditorRun, ProvidersFollowTheLists)
{
    start();
    write_file("scene.zef", test_scene);
    open("SCENE");
    EXPECT_EQ(lines(get_obj), (Lines{"ball", "cube", "(new object)"}));
    EXPECT_EQ(lines(get_path), (Lines{"alpha", "beta", "(new path)"}));
    get_obj(1, 1);
    EXPECT_STREQ(current_object->oname, "cube");
    get_path(1, 1);
    EXPECT_STREQ(doc.current_path->pname, "beta");
    // Row 2 follows alpha and beta, so it is "(new path)" and selecting it leaves no current path.
    get_path(2, 1);
    EXPECT_EQ(doc.current_path, nullptr);

    // A 20-character name is shown whole.
    std::strcpy(current_object->oname, "abcdefghijklmnopqrst");
    // current_object is still cube from the selection above, so its new name appears in row 1.
    EXPECT_STREQ(get_obj(1, 0), "abcdefghijklmnopqrst");
}

// Attribute rows: the attributes the object has keys for, in table order,
// then "(new key)".
TEST_F(EditorRun, AttributeRowsOfTheCurrentObject)
{
    start();
    s_object *po = new s_object;
    std::strcpy(po->oname, "pair");
    insert_object(po);
    // Codes go in as 3, 1, 3 and come out in the use fields as 1, 3, then -1 as the end mark:
    // sorted, with the repeated code listed once.
    for (unsigned code : {3u, 1u, 3u}) {
        key *pk = new key;
        pk->key_cd = code;
        pk->frame_nbr = (int)code;
        insert_key(pk);
    }
    // Neither insert_key nor set_use is handed an object, so this relies on insert_object having
    // made po the current one.
    set_use();
    EXPECT_EQ(attribs[0].use, 1);
    EXPECT_EQ(attribs[1].use, 3);
    EXPECT_EQ(attribs[2].use, -1);
    EXPECT_EQ(lines(get_attrb), (Lines{"location", "scale", "(new key)"}));
    get_attrb(2, 1);
    EXPECT_EQ(doc.current_attr, 2);

    current_object = nullptr;
    set_use();
    EXPECT_EQ(lines(get_attrb), (Lines{"(new key)"}));
}

TEST_F(EditorRun, SelectingAnObjectResetsTheAttributeList)
{
    start();
    write_file("scene.zef", test_scene);
    open("SCENE");
    // Nonzero values first, so that the zeros below prove set_obj reset the list.
    views.atrw1.sel_line = 2;
    views.atrw1.top_line = 1;
    views.objw1.set_sel(1);
    set_obj();
    EXPECT_STREQ(current_object->oname, "cube");
    EXPECT_EQ(views.atrw1.sel_line, 0);
    EXPECT_EQ(views.atrw1.top_line, 0);
    EXPECT_EQ(doc.current_attr, 0);
    EXPECT_EQ(lines(get_attrb), (Lines{"radius", "(new key)"}));
}

TEST_F(EditorRun, PathSelectionEnablesThePathTools)
{
    start();
    write_file("scene.zef", test_scene);
    open("SCENE");
    const char *tools[] = {"Drag", "Size", "Spin", "X", "Y", "Z"};
    // Row 2 is "(new path)" and row 0 is alpha. Row 2 comes twice to check that the tools are also
    // switched off again after a real path had enabled them.
    struct {
        int line;
        unsigned active;
    } cases[] = {{2, 0}, {0, 1}, {2, 0}};
    for (auto &c : cases) {
        views.pthw1.set_sel(c.line);
        set_path();
        for (const char *name : tools)
            EXPECT_EQ(cfind(name, 0)->active, c.active) << name << " line " << c.line;
        // Each selection, of a path or of the new line, must leave no control point current, hence
        // -1.
        EXPECT_EQ(doc.current_cpts, -1);
        EXPECT_EQ(cfind("+Pnt", 0)->enhanced, 0u);
    }
}
