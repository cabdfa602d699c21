// The records' defaults and the sorted list operations.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model_fixture.h"

using ListsTest = ModelTest;

// The name is copied without a length check, so it must fit oname with its terminator. The object
// stays out of the list until a test inserts or links it.
static s_object *make_object(const char *name)
{
    s_object *po = new s_object;
    std::strcpy(po->oname, name);
    return po;
}

static s_path *make_path(const char *name)
{
    s_path *pp = new s_path;
    std::strcpy(pp->pname, name);
    return pp;
}

// The tag travels in arg1, which lets key_tags() tell apart keys that share a frame.
static key *make_key(int frame, float tag)
{
    key *pk = new key;
    pk->frame_nbr = frame;
    pk->arg1 = tag;
    return pk;
}

static std::string object_order()
{
    std::string s;
    for (s_object *po = start_object; po; po = po->nxt_object) s += std::string(po->oname) + " ";
    return s;
}

// Tags are cut to int, so tests should give whole numbers.
static std::string key_tags(s_object *po)
{
    std::string s;
    for (key *pk = po->first_key; pk; pk = pk->nxt_key) s += std::to_string((int)pk->arg1) + " ";
    return s;
}

TEST_F(ListsTest, RecordDefaults)
{
    s_object po;
    EXPECT_STREQ(po.link_typ, "nnnnnnnnnnn");
    EXPECT_EQ(po.prvx, 10);
    EXPECT_EQ(po.prvy, 10);
    EXPECT_EQ(po.prvz, 10);
    EXPECT_EQ(po.visible, 1);
    EXPECT_EQ(po.compute_flag, 0u);
    EXPECT_EQ(po.first_key, nullptr);

    key pk;
    EXPECT_EQ(pk.frame_nbr, 1);
    // The default easing depends on the build. It holds for keys made in code; a key read from a
    // file without easing words gets 0 in both builds, as the reader tests expect.
    EXPECT_EQ(pk.easeto, VELTO_IS_EDITOR ? 90u : 0u);
    EXPECT_EQ(pk.easefrom, VELTO_IS_EDITOR ? 90u : 0u);

    attrib a;
    EXPECT_EQ(a.use, -1);
    Camera c;
    EXPECT_FLOAT_EQ(c.dist, 2.0f);
    EXPECT_EQ(c.sky, 2);
    EXPECT_EQ(c.up, 2);
}

TEST_F(ListsTest, ObjectsSortedWithPositions)
{
    EXPECT_EQ(insert_object(make_object("b")), 0);
    // The result is the zero-based place taken: "a" goes in front of "b" and gets 0 again, then
    // "c" lands behind both at 2.
    EXPECT_EQ(insert_object(make_object("a")), 0);
    s_object *c = make_object("c");
    EXPECT_EQ(insert_object(c), 2);
    // Inserting also makes the object current, which the key tests below depend on.
    EXPECT_EQ(current_object, c);
    EXPECT_EQ(object_order(), "a b c ");
    // An equal name goes in front of the existing one.
    s_object *b2 = make_object("b");
    // "a" keeps place 0, the new "b" takes 1 and the older one moves to 2, so a search by name
    // meets the new one first.
    EXPECT_EQ(insert_object(b2), 1);
    EXPECT_EQ(start_object->nxt_object, b2);
    EXPECT_EQ(find_object("b"), b2);
    EXPECT_EQ(find_object_by_name("c"), c);
    EXPECT_EQ(find_object("B"), nullptr); // names match case-sensitively
}

TEST_F(ListsTest, PathsSortedWithPositions)
{
    // Paths follow the same rule: "m" gets 0, "a" pushes it back and gets 0 too, "z" goes to the
    // end at 2.
    EXPECT_EQ(insert_path(make_path("m")), 0);
    EXPECT_EQ(insert_path(make_path("a")), 0);
    EXPECT_EQ(insert_path(make_path("z")), 2);
    EXPECT_STREQ(start_path->pname, "a");
    EXPECT_NE(find_path_by_name("z"), nullptr);
    EXPECT_EQ(find_path_by_name("q"), nullptr);
}

TEST_F(ListsTest, KeysSortedNewestFirstAmongEqualFrames)
{
    s_object *po = make_object("o");
    // insert_key() takes no object and adds to the current one, so this call must come before the
    // keys are made.
    insert_object(po);
    insert_key(make_key(10, 1));
    insert_key(make_key(5, 2));
    insert_key(make_key(10, 3));
    insert_key(make_key(-2, 4));
    insert_key(make_key(20, 5));
    // By frame the tags read -2: 4, 5: 2, 10: 3 then 1, 20: 5. Tag 3 precedes tag 1 because it was
    // inserted later at the same frame.
    EXPECT_EQ(key_tags(po), "4 2 3 1 5 ");
}

TEST_F(ListsTest, DeleteKeyHeadMiddleAndTail)
{
    s_object *po = make_object("o");
    insert_object(po);
    for (int i = 1; i <= 4; i++) insert_key(make_key(i, (float)i));
    delete_key(po, po->first_key);
    EXPECT_EQ(key_tags(po), "2 3 4 ");
    // Two steps from the head of "2 3 4" reach tag 4, the tail.
    key *last = po->first_key->nxt_key->nxt_key;
    delete_key(po, last);
    EXPECT_EQ(key_tags(po), "2 3 ");
    // The new tail must end the list, not still point at the deleted key.
    EXPECT_EQ(po->first_key->nxt_key->nxt_key, nullptr);
    delete_key(po, po->first_key->nxt_key);
    EXPECT_EQ(key_tags(po), "2 ");
    // A null object or a null key must leave the list untouched.
    delete_key(nullptr, po->first_key);
    delete_key(po, nullptr);
    EXPECT_EQ(key_tags(po), "2 ");
}

TEST_F(ListsTest, PathPoints)
{
    s_path pp;
    ASSERT_EQ(pp.init(3), 0);
    EXPECT_EQ(pp.nalloc, 12);
    EXPECT_EQ(pp.np, 3);
    vector p;
    p.x = 7;
    pp.setpoint(3, p); // index equal to np: nothing
    pp.setpoint(-1, p);
    pp.setpoint(2, p);
    EXPECT_FLOAT_EQ(pp.v[2].x, 7);
    // v[3] is past np but within the 12 allocated points, so it can be read to show that the
    // rejected index wrote nothing.
    EXPECT_FLOAT_EQ(pp.v[3].x, 0);

    s_path small;
    ASSERT_EQ(small.init(2), 0);
    // The source is the first argument. The two paths may differ in length: here three points go
    // towards a path of two.
    s_path::copy(&pp, &small);
    EXPECT_FLOAT_EQ(small.v[1].x, 0);
    s_path::copy(nullptr, &small);
    s_path::copy(&small, &pp);
    EXPECT_FLOAT_EQ(pp.v[2].x, 7); // only the first two points were copied
}

#if VELTO_IS_EDITOR
TEST_F(ListsTest, EditorPathPointLimits)
{
    s_path pp;
    ASSERT_EQ(pp.init(3), 0);
    for (int i = 0; i < 3; i++) pp.v[i].x = (float)i;
    vector p;
    p.x = 9;
    // The points 0, 1, 2 become 0, 9, 1, 2, so the old last point is found at index 3.
    pp.insert_point(p, 1);
    ASSERT_EQ(pp.np, 4);
    EXPECT_FLOAT_EQ(pp.v[1].x, 9);
    EXPECT_FLOAT_EQ(pp.v[3].x, 2);
    while (pp.np < MAX_BEZPOINT) pp.insert_point(p, pp.np);
    // Reports are appended to out_text, so it is emptied before a comparison with one exact
    // message.
    out_text.clear();
    pp.insert_point(p, 0);
    EXPECT_EQ(pp.np, MAX_BEZPOINT);
    EXPECT_EQ(out_text, "Maximum points reached\n");

    s_path three;
    ASSERT_EQ(three.init(4), 0);
    // Marks the last of four points; deleting point 0 moves it from index 3 to 2.
    three.v[3].x = 5;
    three.delete_point(0);
    EXPECT_EQ(three.np, 3);
    EXPECT_FLOAT_EQ(three.v[2].x, 5);
    out_text.clear();
    // With three points left the deletion is refused and np stays.
    three.delete_point(0);
    EXPECT_EQ(three.np, 3);
    EXPECT_EQ(out_text, "Minimum points reached\n");
}
#endif

TEST_F(ListsTest, FreeAndClearCompute)
{
    s_object *po = make_object("o");
    insert_object(po);
    insert_key(make_key(1, 1));
    insert_path(make_path("p"));
    po->compute_flag = 1;
    clear_compute();
    EXPECT_EQ(po->compute_flag, 0u);
    // One call empties the path list as well as the object list.
    free_objects();
    EXPECT_EQ(start_object, nullptr);
    EXPECT_EQ(start_path, nullptr);
}

TEST_F(ListsTest, ManyNamesInAnyOrder)
{
    // Names inserted in a scrambled order, with repeats: the list comes out
    // sorted, each position is the place the name took, and every name is
    // found as the first of its equals.
    std::vector<std::string> inserted, sorted;
    for (int i = 0; i < 600; i++) {
        // 337 and 500 share no factor, so the first 500 rounds give each name from n0 to n499 once
        // (0, 337, 174, ...) and the last 100 repeat the first 100 names.
        std::string name = "n" + std::to_string((i * 337) % 500);
        s_object *po = make_object(name.c_str());
        // lower_bound stops in front of equal names, just where the list puts a new one. The order
        // is by character, so "n10" comes before "n2".
        auto at = std::lower_bound(sorted.begin(), sorted.end(), name);
        // Taken before the insert below, which may invalidate the iterator.
        int expected = (int)(at - sorted.begin());
        sorted.insert(at, name);
        ASSERT_EQ(insert_object(po), expected) << name;
        ASSERT_EQ(find_object(name.c_str()), po) << name; // the newest of equals comes first
        s_path *pp = make_path(name.c_str());
        ASSERT_EQ(insert_path(pp), expected) << name;
        ASSERT_EQ(find_path_by_name(name.c_str()), pp) << name;
    }
    std::string order, expected_order;
    for (const std::string &n : sorted) expected_order += n + " ";
    EXPECT_EQ(object_order(), expected_order);
    for (s_path *pp = start_path; pp; pp = pp->nxt_path) order += std::string(pp->pname) + " ";
    EXPECT_EQ(order, expected_order);
    // These miss in different places: "", "m" and "n" sort before every name, "o" after them, and
    // "n5000" falls between "n50" and "n51".
    for (const char *missing : {"", "n", "n5000", "m", "o"})
        EXPECT_EQ(find_object(missing), nullptr) << missing;

    // A list started again (as the reader does) is searched as it is now.
    free_objects();
    insert_object(make_object("solo"));
    // "n1" was in the list just freed, so a hit here would mean the search still used the old
    // contents.
    EXPECT_EQ(find_object("n1"), nullptr);
    EXPECT_NE(find_object("solo"), nullptr);
}

TEST_F(ListsTest, ListsLinkedByHand)
{
    // Records linked without the list operations, in and out of order,
    // are found all the same.
    for (bool in_order : {true, false}) {
        SCOPED_TRACE(in_order ? "in order" : "out of order");
        s_object *a = make_object(in_order ? "a" : "z"), *b = make_object("b");
        a->nxt_object = b;
        // Setting the head directly bypasses insert_object(). In the second pass the list runs
        // "z", "b", so a search that trusted the sorting could miss "b".
        start_object = a;
        EXPECT_EQ(find_object("b"), b);
        EXPECT_EQ(find_object(a->oname), a);
        EXPECT_EQ(find_object("c"), nullptr);
        free_objects();
    }
}

TEST_F(ListsTest, ClearComputeChainClearsWhatTheChainReads)
{
    // c is linked to b, b to a, a to c (round); d stands apart.
    const char *names[] = {"a", "b", "c", "d"}, *parents[] = {"c", "a", "b", ""};
    s_object *obj[4];
    for (int i = 0; i < 4; i++) {
        obj[i] = make_object(names[i]);
        std::strcpy(obj[i]->link_nm, parents[i]);
        insert_object(obj[i]);
        obj[i]->compute_flag = 1;
    }
    // The walk goes c, b, a and is back at c, so it has to end on a ring. d is not reached and
    // keeps its flag.
    clear_compute_chain(obj[2]);
    for (int i = 0; i < 3; i++) EXPECT_EQ(obj[i]->compute_flag, 0u) << names[i];
    EXPECT_EQ(obj[3]->compute_flag, 1u);

    // A chain longer than the walk follows clears every object.
    free_objects();
    std::vector<s_object *> chain;
    for (int i = 0; i < 100; i++) {
        char name[8];
        std::snprintf(name, sizeof name, "o%03d", i);
        s_object *po = make_object(name);
        // Each object hangs on the one before it; o000 has no parent and ends the chain.
        if (i > 0) std::snprintf(po->link_nm, sizeof po->link_nm, "o%03d", i - 1);
        insert_object(po);
        po->compute_flag = 1;
        chain.push_back(po);
    }
    // Linked to nothing, so its flag can only be cleared by the fallback that clears every object.
    s_object *apart = make_object("x");
    insert_object(apart);
    apart->compute_flag = 1;
    // Starts at o099, which is 99 links away from o000.
    clear_compute_chain(chain.back());
    for (s_object *po : chain) EXPECT_EQ(po->compute_flag, 0u) << po->oname;
    EXPECT_EQ(apart->compute_flag, 0u);
}
