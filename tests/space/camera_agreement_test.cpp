// velto.inc's camera macro against the editor's camera view: small bright
// spheres at known points, seen by a camera object at several places and
// angles; where POV-Ray draws each sphere in its 320 x 240 frame and where
// the editor's camera view projects its centre (mapped from the safe frame
// onto the image's pixels) meet within 2 pixels, at 320 x 240 and at a
// picture whose safe frame is as high as the view allows.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "editor/views/views.h"
#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/commands/view_commands.h"
#include "editor/document/frame.h"
#include "model/globals.h"
#include "model/lists.h"
#include "model/vector.h"
#include "motion/transform.h"
#include "tests/space/space_fixture.h"
#include "ui/xwindow.h"

namespace {

struct sphere_mark {
    const char *name;
    float at[3];
    unsigned char rgb[3];
};

// Far enough apart that no two of them meet in any of the pictures below.
const sphere_mark marks[] = {
    {"red", {0, 0, 0}, {255, 0, 0}},           {"green", {40, 10, 20}, {0, 255, 0}},
    {"blue", {-50, 30, -10}, {0, 0, 255}},     {"yellow", {20, -30, -40}, {255, 255, 0}},
    {"cyan", {-30, -20, 45}, {0, 255, 255}},   {"magenta", {60, 40, -30}, {255, 0, 255}},
    {"white", {-10, 50, 10}, {255, 255, 255}},
};

struct camera_case {
    const char *what;
    float loc[3], rot[3], scl; // keys of the object "camera" at frame 1
    const char *link;          // its link, or ""
    float radius;              // of the spheres: small where the camera is close
    int w, h;                  // the picture's size
};

const camera_case cameras[] = {
    {"straight ahead", {0, -300, 0}, {0, 0, 0}, 1, "", 4, 320, 240},
    {"turned about all three axes", {300, 20, 30}, {1.5708f, -0.1f, 0.3f}, 1, "", 4, 320, 240},
    {"from above, narrow", {-40, -200, 150}, {-0.2f, -0.6f, -0.25f}, 1.6f, "", 4, 320, 240},
    {"rolled, wide", {10, -180, -20}, {0.05f, 0.1f, -0.6f}, 0.7f, "", 4, 320, 240},
    {"upside down lens", {0, -300, 10}, {0, 0, 0.5f}, -1.2f, "", 4, 320, 240},
    {"looking at the red sphere",
     {150, -220, 120},
     {0, 0, 0.2f},
     1.2f,
     " linkto red nnnnnnnnnny",
     4,
     320,
     240},
    // Close by, the eye 3 units behind the camera's position counts.
    {"close and wide", {0, -60, 0}, {0, 0, 0}, 0.5f, "", 1.5f, 320, 240},
    {"upright picture", {20, -260, 30}, {0.1f, -0.05f, 0.15f}, 1, "", 4, 240, 320},
};

std::string animation(const camera_case &c)
{
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(6);
    for (const sphere_mark &m : marks)
        o << "object " << m.name << "  (8,8,8) 1\n  1 location (" << m.at[0] << ", " << m.at[1]
          << ", " << m.at[2] << ")\nend\n";
    o << "object camera  (10,10,10) 1" << c.link << "\n"
      << "  1 location (" << c.loc[0] << ", " << c.loc[1] << ", " << c.loc[2] << ")\n"
      << "  1 rotate (" << c.rot[0] << ", " << c.rot[1] << ", " << c.rot[2] << ")\n"
      << "  1 scale (1.000000, " << c.scl << ", 1.000000)\n"
      << "end\n";
    return o.str();
}

std::string scene(float radius)
{
    std::ostringstream o;
    o << "#version 3.7;\n#include \"velto.inc\"\n"
      << "global_settings { assumed_gamma 1.0 }\n"
      << "velto_camera(<%camera location%>, <%camera rotate%>, <%camera scale%>, %w%, %h%)\n"
      << "background { rgb 0 }\n";
    for (const sphere_mark &m : marks)
        o << "sphere { velto_point(<%" << m.name << " location%>), " << radius << " pigment { rgb <"
          << m.rgb[0] / 255 << ", " << m.rgb[1] / 255 << ", " << m.rgb[2] / 255
          << "> } finish { ambient 1 diffuse 0 } }\n";
    return o.str();
}

// Centre of the pixels of one sphere's colour (each channel near 0 or 255)
// in continuous pixel coordinates; the number of such pixels.
int colour_centre(const rgb_image &img, const unsigned char *rgb, double *x, double *y)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int j = 0; j < img.height; j++)
        for (int i = 0; i < img.width; i++) {
            const unsigned char *p = &img.pixels[((size_t)j * img.width + i) * 3];
            int same = 1;
            for (int k = 0; k < 3; k++) same &= rgb[k] ? p[k] > 160 : p[k] < 60;
            if (same) {
                sx += i + 0.5;
                sy += j + 0.5;
                n++;
            }
        }
    if (n) {
        *x = sx / n;
        *y = sy / n;
    }
    return n;
}

TEST_F(SpaceTest, CameraMacroRendersWhatTheCameraViewShows)
{
    double worst = 0;
    for (const camera_case &c : cameras) {
        SCOPED_TRACE(c.what);
        const int W = c.w, H = c.h;
        ASSERT_NO_FATAL_FAILURE(open_animation(animation(c), scene(c.radius), W, H));
        gdata.final.resx = W;
        gdata.final.resy = H;
        setview(4);
        ASSERT_EQ(camera.safeok, 1);
        double fw = camera.safex2 - camera.safex1, fh = camera.safey2 - camera.safey1;
        std::string err = render(W, H);
        rgb_image img;
        ASSERT_EQ(read_ppm(dir + "/image.ppm", &img), 0) << err;
        ASSERT_EQ(img.width, W);
        ASSERT_EQ(img.height, H);
        Tarray view = get_view(editor_motion(), &camera);
        int compared = 0;
        for (const sphere_mark &m : marks) {
            SCOPED_TRACE(m.name);
            s_object *po = find_object_by_name(m.name);
            ASSERT_NE(po, nullptr);
            point3D seen;
            mmul(&seen, vect_to_pnt(po->pos), view);
            point2D s = views.pxw1->map3d(view, vect_to_pnt(po->pos));
            double ex = (s.x - camera.safex1) * W / fw, ey = (s.y - camera.safey1) * H / fh;
            double x = 0, y = 0;
            int n = colour_centre(img, m.rgb, &x, &y);
            // Behind the camera or near the picture's edge the editor draws
            // nothing, or POV-Ray only part of the sphere.
            if (seen.n[1] < 10 || ex < 8 || ey < 8 || ex > W - 8 || ey > H - 8) {
                if (ex < -8 || ey < -8 || ex > W + 8 || ey > H + 8 || seen.n[1] < 0) {
                    EXPECT_EQ(n, 0) << "outside the safe frame but in the picture";
                }
                continue;
            }
            ASSERT_GT(n, 3) << "not in the picture; the editor shows it at " << ex << ", " << ey;
            EXPECT_NEAR(x, ex, 2.0);
            EXPECT_NEAR(y, ey, 2.0);
            worst = std::fmax(worst, std::fmax(std::fabs(x - ex), std::fabs(y - ey)));
            compared++;
        }
        EXPECT_GE(compared, 3);
    }
    RecordProperty("worst_pixels", std::to_string(worst));
    printf("worst distance: %g pixels\n", worst);
}

} // namespace
