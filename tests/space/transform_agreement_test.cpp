// velto.inc's point and transform macros against the editor's own object
// matrices: the points of a table of objects, moved by each object's
// matrix in the editor and by POV-Ray's vtransform through
// velto_transform of the markers zef3 writes, meet in POV-Ray's space.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "model/lists.h"
#include "model/vector.h"
#include "tests/space/space_fixture.h"

namespace {

struct object_case {
    const char *name;
    float loc[3], rot[3], scl[3]; // the keys at frame 1; rot in radians
    const char *link;             // "linkto ..." or ""
};

const object_case objects[] = {
    {"still", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, ""},
    {"moved", {12.5f, -30, 7}, {0, 0, 0}, {1, 1, 1}, ""},
    {"aboutz", {0, 0, 0}, {0.7f, 0, 0}, {1, 1, 1}, ""},
    {"aboutx", {0, 0, 0}, {0, -1.1f, 0}, {1, 1, 1}, ""},
    {"abouty", {0, 0, 0}, {0, 0, 2.3f}, {1, 1, 1}, ""},
    {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 0.5f, 3}, ""},
    {"allaxes", {5, -6, 7}, {0.4f, -0.9f, 1.7f}, {2, 0.5f, 3}, ""},
    {"negscale", {-3, 8, 1}, {1.2f, 0.3f, -2.0f}, {-1, 2, -0.5f}, ""},
    {"mirrored", {-40, 25, 90}, {3.0f, -2.5f, 0.8f}, {-2, -2, -2}, ""},
    // Linked values reach the markers as the editor computes them.
    {"child", {4, 1, -2}, {-0.6f, 0.5f, 0.2f}, {1.5f, 1, 0.75f}, " linkto allaxes yyyyyyyyyyn"},
    {"looker", {30, -50, 20}, {0, 0, 0.35f}, {1, 1, 1}, " linkto moved nnnnnnnnnny"},
};

const float points[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3, -4, 5}, {-10, 20, -7.5f}};

std::string animation()
{
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(6);
    for (const object_case &c : objects) {
        o << "object " << c.name << "  (10,10,10) 1" << c.link << "\n"
          << "  1 location (" << c.loc[0] << ", " << c.loc[1] << ", " << c.loc[2] << ")\n"
          << "  1 rotate (" << c.rot[0] << ", " << c.rot[1] << ", " << c.rot[2] << ")\n"
          << "  1 scale (" << c.scl[0] << ", " << c.scl[1] << ", " << c.scl[2] << ")\n"
          << "end\n";
    }
    return o.str();
}

// For every object and point: a #debug line "name i x y z" with the point
// moved by the object's transform in POV-Ray's space.
std::string scene()
{
    std::ostringstream o;
    o << "#version 3.7;\n#include \"transforms.inc\"\n#include \"velto.inc\"\n";
    for (const object_case &c : objects) {
        o << "#declare m_" << c.name << " = transform { velto_transform(<%" << c.name
          << " location%>, <%" << c.name << " rotate%>, <%" << c.name << " scale%>) }\n";
        for (size_t i = 0; i < sizeof points / sizeof points[0]; i++)
            o << "#debug concat(\"" << c.name << " " << i << " \", vstr(3, vtransform(velto_point(<"
              << points[i][0] << ", " << points[i][1] << ", " << points[i][2] << ">), m_" << c.name
              << "), \" \", 0, 6), \"\\n\")\n";
    }
    return o.str();
}

TEST_F(SpaceTest, TransformMacroMovesPointsAsTheEditorsMatrices)
{
    ASSERT_NO_FATAL_FAILURE(open_animation(animation(), scene()));
    std::string err = render(8, 6);
    double worst = 0;
    for (const object_case &c : objects) {
        s_object *po = find_object_by_name(c.name);
        ASSERT_NE(po, nullptr) << c.name;
        for (size_t i = 0; i < sizeof points / sizeof points[0]; i++) {
            SCOPED_TRACE(std::string(c.name) + " point " + std::to_string(i));
            point3D p, q;
            p.n[0] = points[i][0];
            p.n[1] = points[i][1];
            p.n[2] = points[i][2];
            p.n[3] = 1;
            mmul(&q, p, po->ta); // the matrix the editor draws the object with
            std::string tag = "\n" + std::string(c.name) + " " + std::to_string(i) + " ";
            size_t at = err.find(tag);
            ASSERT_NE(at, std::string::npos) << err;
            double x, y, z;
            ASSERT_EQ(sscanf(err.c_str() + at + tag.size(), "%lf %lf %lf", &x, &y, &z), 3) << err;
            // POV-Ray's axes: the editor's x, z (up), y (depth).
            EXPECT_NEAR(x, q.n[0], 1e-4);
            EXPECT_NEAR(y, q.n[2], 1e-4);
            EXPECT_NEAR(z, q.n[1], 1e-4);
            worst = std::fmax(worst,
                              std::fmax(std::fabs(x - q.n[0]),
                                        std::fmax(std::fabs(y - q.n[2]), std::fabs(z - q.n[1]))));
        }
    }
    RecordProperty("worst_error", std::to_string(worst));
    printf("worst difference: %g\n", worst);
}

} // namespace
