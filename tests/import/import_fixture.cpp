/*
 * Drives the importer, the frame generator, POV-Ray and the in-process editor over one scratch
 * project, and measures how far their pictures agree. An import comes first, since it finds the
 * stem from which the other methods build their file names. Two comparisons follow: one counts
 * unequal pixels between frame 1 and POV-Ray's render of the scene, the other renders coloured
 * marker spheres and looks for them where the editor projects the same points. The second reads
 * the editor's global camera, view and object list, so the project has to be opened at the same
 * frame and picture size beforehand.
 */
#include "tests/import/import_fixture.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <thread>

#include "editor/document/config.h"
#include "editor/commands/fileio.h"
#include "editor/views/layout.h"
#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/shell/startup.h"
#include "editor/document/frame.h"
#include "editor/views/grobj.h"
#include "editor/commands/view_commands.h"
#include "model/globals.h"
#include "model/lists.h"
#include "model/vector.h"
#include "model/writer.h"
#include "motion/transform.h"
#include "tests/screen_png.h"
#include "ui/xwindow.h"

vector at(float x, float y, float z)
{
    vector v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

int read_picture(const std::string &path, picture *p)
{
    p->px = read_rgb(path, &p->w, &p->h);
    return p->px.empty() ? 1 : 0;
}

// Pictures of unequal size count as wholly different, by a's area: a 320 x 240 picture against a
// 160 x 120 one gives 76800. Otherwise a pixel counts once, however many of its three channels
// differ.
int differing_pixels(const picture &a, const picture &b)
{
    if (a.w != b.w || a.h != b.h || a.px.size() != b.px.size()) return a.w * a.h;
    int n = 0;
    for (size_t i = 0; i + 2 < a.px.size(); i += 3)
        n += a.px[i] != b.px[i] || a.px[i + 1] != b.px[i + 1] || a.px[i + 2] != b.px[i + 2];
    return n;
}

void ImportTest::SetUp()
{
    // GTEST_SKIP returns from here before the base set-up runs, so project stays unset; a derived
    // SetUp has to check IsSkipped() before it goes on.
    if (access(POVRAY_PATH, X_OK) != 0) GTEST_SKIP() << POVRAY_PATH << " is not installed";
    EditorTest::SetUp();
    project = dir + "/proj";
}

ProgramRun ImportTest::import(const std::string &scene, const std::vector<std::string> &args)
{
    std::vector<std::string> argv = {std::string(VELTO_BIN_DIR) + "/velto-import"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(scene);
    argv.push_back(project);
    ProgramRun r = run_program(argv, dir);
    stem.clear();
    if (DIR *d = opendir(project.c_str())) {
        while (dirent *e = readdir(d)) {
            std::string n = e->d_name;
            // The comparison is case-sensitive, so the $RENDER.ZEF that render() writes is not
            // taken for the project's file. "shapes.zef" gives the stem "shapes"; a bare ".zef" is
            // too short to count.
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".zef") == 0)
                stem = n.substr(0, n.size() - 4);
        }
        closedir(d);
    }
    return r;
}

ProgramRun ImportTest::render(int first, int last)
{
    // zefd is given both names, the project's .zef and this copy, so the copy is made afresh from
    // the current file before each run.
    write_file(project + "/$RENDER.ZEF", read_file_text(project + "/" + stem + ".zef"));
    return run_program({std::string(VELTO_BIN_DIR) + "/zefd", "--no-editor", stem + ".zef",
                        "zefd.exe", "$RENDER.ZEF", std::to_string(first), std::to_string(last),
                        "1"},
                       project);
}

// POV-Ray runs in dir/orig, so a relative output name lands there, away from the project's frames.
// The scene should be an absolute path: it is opened from that directory, and the part before its
// last slash becomes the library path.
ProgramRun ImportTest::render_original(const std::string &scene, int w, int h,
                                       const std::string &file)
{
    std::string where = dir + "/orig";
    mkdir(where.c_str(), 0777);
    std::string scene_dir = scene.substr(0, scene.rfind('/'));
    return run_program({POVRAY_PATH, "+I" + scene, "+O" + file, "+w" + std::to_string(w),
                        "+h" + std::to_string(h), "-d", "+L" + scene_dir},
                       where);
}

// Only the scene's own render takes w and h; the project's frame has the size its import chose,
// and a mismatch counts as every pixel differing. The original picture stays in dir/orig for
// callers to read again.
int ImportTest::frame_one_against_scene(const std::string &scene, int w, int h)
{
    ProgramRun z = render(1, 1);
    EXPECT_EQ(z.status, 0) << z.out << z.err;
    ProgramRun o = render_original(scene, w, h, "original.png");
    EXPECT_EQ(o.status, 0) << o.err;
    picture frame1, original;
    if (read_picture(project + "/" + stem + "0001.png", &frame1) != 0 ||
        read_picture(dir + "/orig/original.png", &original) != 0) {
        ADD_FAILURE() << "frame 1 or the scene's own picture is missing";
        return -1;
    }
    return differing_pixels(frame1, original);
}

std::string ImportTest::frame_scene(int f)
{
    ProgramRun z = run_program(
        {std::string(VELTO_BIN_DIR) + "/zef3", stem + ".zef", std::to_string(f)}, project);
    EXPECT_EQ(z.status, 0) << z.out;
    std::string text = read_file_text(project + "/tmp_rndr.pov");
    // Both generated files are removed once read, so a later call cannot pick up the text of an
    // earlier frame.
    remove((project + "/tmp_rndr.pov").c_str());
    remove((project + "/$TMP_BAT.BAT").c_str());
    return text;
}

// The ASSERTs return from this method only, so a caller has to wrap it in ASSERT_NO_FATAL_FAILURE
// to stop as well. The process's working directory stays changed to the project.
void ImportTest::open_in_editor(int f, int w, int h)
{
    ASSERT_EQ(chdir(project.c_str()), 0);
    start({}, false);
    read_globals();
    // Cross-multiplied to compare shapes without division: 640 x 480 passes for 320 x 240, as 640
    // * 240 = 480 * 320.
    ASSERT_EQ(gdata.final.resx * h, gdata.final.resy * w) << "the Final preset has another shape";
    snprintf(file_nm, sizeof file_nm, "%s", stem.c_str());
    ASSERT_EQ(obj_open(), 0);
    reset_winds();
    set_cur_frame(f);
    set_frame();
    setview(4);
    // check_camera_view divides by the width and height of this safe frame, so it must be valid.
    ASSERT_EQ(camera.safeok, 1);
}

namespace {

point3D pnt(float x, float y, float z) { return vect_to_pnt(at(x, y, z)); }

// A point to mark: where it is in the editor's world, where the camera
// view shows it in the picture's pixels, and its colour.
class mark {
public:
    float world[3];
    double ex, ey;
    double depth; // in front of the eye, editor units
    int colour;   // index: each channel 0, 0.5 or 1
};

// Colour index i (1 to 26) as channel levels 0, 1, 2 (0, 0.5, 1).
void levels(int i, int l[3])
{
    // The index's base-3 digits, lowest first: 5 gives 2, 1, 0, the colour <1, 0.5, 0>. Index 0
    // would be the black of the background and 27 would wrap round to it, hence 26 colours.
    l[0] = i % 3;
    l[1] = i / 3 % 3;
    l[2] = i / 9 % 3;
}

// The level of a channel value as POV-Ray writes 0, 0.5 and 1 (0.5 is
// gamma-encoded), -1 for anything between.
int level_of(int v)
{
    // The gaps between the ranges reject blended edge pixels. A linear 0.5 is stored as about 188
    // in sRGB, well inside the middle range.
    if (v < 40) return 0;
    if (v > 150 && v < 215) return 1;
    return v > 240 ? 2 : -1;
}

} // namespace

int ImportTest::check_camera_view(int f, int w, int h, double *worst)
{
    *worst = 0;
    Tarray view = get_view(editor_motion(), &camera);
    double fw = camera.safex2 - camera.safex1, fh = camera.safey2 - camera.safey1;
    double zoom = camera.dist * 40.0;
    std::vector<mark> marks;
    // Projects a world point with the editor's own view and scales from the safe frame to picture
    // pixels: with a frame 640 wide starting at 100, s.x = 420 becomes 160 in a picture 320 wide.
    auto add = [&](const float world[3]) {
        point3D seen;
        mmul(&seen, pnt(world[0], world[1], world[2]), view);
        point2D s = views.pxw1->map2d(seen);
        mark m;
        for (int k = 0; k < 3; k++) m.world[k] = world[k];
        m.ex = (s.x - camera.safex1) * w / fw;
        m.ey = (s.y - camera.safey1) * h / fh;
        m.depth = seen.n[1] + 3.0;
        // Too close, or near the picture's edge, where POV-Ray draws part
        // of a sphere: not compared.
        if (seen.n[1] < 2 || m.ex < 6 || m.ey < 6 || m.ex > w - 6 || m.ey > h - 6) return;
        // Markers this near each other could cover one another and shift the measured centres, so
        // the first one added wins.
        for (const mark &o : marks)
            if (std::fabs(o.ex - m.ex) < 10 && std::fabs(o.ey - m.ey) < 10) return;
        marks.push_back(m);
    };
    for (s_object *po = start_object; po; po = po->nxt_object) {
        if (strcmp(po->oname, "camera") == 0) continue;
        // The sizes are full extents and the box is centred on the object's origin, so corners lie
        // at plus and minus half. The centre comes first in the list, so it is the point kept when
        // a box shrinks to a few pixels.
        float ox = po->prvx / 2.0f, oy = po->prvy / 2.0f, oz = po->prvz / 2.0f;
        const float corners[9][3] = {{0, 0, 0},      {-ox, -oy, -oz}, {ox, -oy, -oz},
                                     {-ox, oy, -oz}, {ox, oy, -oz},   {-ox, -oy, oz},
                                     {ox, -oy, oz},  {-ox, oy, oz},   {ox, oy, oz}};
        for (const auto &c : corners) {
            point3D p;
            mmul(&p, pnt(c[0], c[1], c[2]), po->ta);
            float world[3] = {p.n[0], p.n[1], p.n[2]};
            add(world);
        }
    }
    // Points before the camera, so that a scene without objects is
    // checked too: on a 3 x 3 grid of the picture, at depths around that
    // of the editor's origin.
    s_object *cam = find_object_by_name("camera");
    if (cam) {
        float origin_depth = std::fmax(10.0f, view.n[3][1] + 3.0f);
        int i = 0;
        for (float gy : {0.25f, 0.5f, 0.75f})
            for (float gx : {0.25f, 0.5f, 0.75f}) {
                // The factors are 0.5, 1.25 and 2, one for each column of the grid; an origin
                // depth of 10 gives depths 5, 12.5 and 20.
                float depth = origin_depth * (0.5f + 0.75f * (i++ % 3));
                // Where the view shows a point at (across, depth - 3, up).
                float per = (float)(3.0 * zoom / depth);
                float vx = (float)(camera.safex1 + gx * fw - views.pxw1->Xorg);
                // Subtracted the other way round from vx, because screen y grows downwards while
                // the view's third axis points up.
                float vy = (float)(views.pxw1->Yorg - (camera.safey1 + gy * fh));
                // The view is p' = p . R + t with R a rotation: p = (p' - t) . R^T.
                float seen[3] = {vx / per - view.n[3][0], depth - 3.0f - view.n[3][1],
                                 vy / per - view.n[3][2]};
                float world[3];
                for (int k = 0; k < 3; k++)
                    world[k] =
                        seen[0] * view.n[k][0] + seen[1] * view.n[k][1] + seen[2] * view.n[k][2];
                // The point is projected again inside add, so its expected position comes from the
                // editor's view and not from the grid, and the same filters apply.
                add(world);
            }
    }
    // The markers, 26 colours a picture, the pictures side by side; the
    // scene file of frame f up to the camera's shape, then its keys'
    // camera.
    std::string scene = frame_scene(f);
    size_t cut = scene.find("#declare velto_camera_shape");
    EXPECT_NE(cut, std::string::npos);
    // EXPECT does not stop the method, and ASSERT cannot be used in one that returns a value.
    if (cut == std::string::npos) return 0;
    std::string head = scene.substr(0, scene.find('\n', cut) + 1);
    // Rounds up: 27 marks need two pictures, and none need none.
    size_t groups = (marks.size() + 25) / 26;
    std::vector<std::thread> runs;
    // Sized before any thread starts, so each thread writes its own element and the vector never
    // moves.
    std::vector<ProgramRun> results(groups);
    for (size_t g = 0; g < groups; g++) {
        std::ostringstream s;
        // Nine significant digits are enough to carry a float through text unchanged.
        s.precision(9);
        s << head << "global_settings { assumed_gamma 1.0 }\nbackground { rgb 0 }\n"
          << "velto_keyed_camera()\n";
        for (size_t i = g * 26; i < marks.size() && i < (g + 1) * 26; i++) {
            mark &m = marks[i];
            // Numbered from 1 within each picture and kept in the mark, as the search below finds
            // it by this colour.
            m.colour = (int)(i - g * 26) + 1;
            int l[3];
            levels(m.colour, l);
            // About 1.5 pixels across where it stands.
            double per_unit = 3.0 * zoom / m.depth * w / fw;
            // The radius is 1.5 pixels turned into editor units at the mark's depth: at 50 pixels
            // a unit it is 0.03. Ambient 1 with diffuse 0 keeps the colour flat whatever the
            // lights do.
            s << "sphere { velto_point(<" << m.world[0] << ", " << m.world[1] << ", " << m.world[2]
              << ">), " << 1.5 / per_unit << " * velto_unit pigment { rgb <" << l[0] * 0.5 << ", "
              << l[1] * 0.5 << ", " << l[2] * 0.5
              << "> } finish { ambient 1 diffuse 0 } no_shadow }\n";
        }
        std::string name = "marks" + std::to_string(g);
        write_file(project + "/" + name + ".pov", s.str());
        // g and name are captured by value because they change or die before the thread may use
        // them; what is captured by reference lives past the joins.
        runs.emplace_back([&, g, name] {
            results[g] = run_program({POVRAY_PATH, "+I" + name + ".pov", "+O" + name + ".png",
                                      "+w" + std::to_string(w), "+h" + std::to_string(h), "-d",
                                      "+Lscene_files"},
                                     project);
        });
    }
    for (std::thread &t : runs) t.join();
    int compared = 0;
    for (size_t g = 0; g < groups; g++) {
        EXPECT_EQ(results[g].status, 0) << results[g].err;
        picture p;
        if (read_picture(project + "/marks" + std::to_string(g) + ".png", &p) != 0) continue;
        for (size_t i = g * 26; i < marks.size() && i < (g + 1) * 26; i++) {
            const mark &m = marks[i];
            int l[3];
            levels(m.colour, l);
            double sx = 0, sy = 0;
            int n = 0;
            for (int y = 0; y < p.h; y++)
                for (int x = 0; x < p.w; x++) {
                    const unsigned char *c = &p.px[((size_t)y * p.w + x) * 3];
                    if (level_of(c[0]) == l[0] && level_of(c[1]) == l[1] &&
                        level_of(c[2]) == l[2]) {
                        // Half a pixel is added to use pixel centres, matching the continuous
                        // coordinates of ex and ey; without it every centre would read 0.5 too
                        // low.
                        sx += x + 0.5;
                        sy += y + 0.5;
                        n++;
                    }
                }
            // Also guards the divisions by n below; a marker that is not found fails the test and
            // is not counted.
            if (n == 0) {
                ADD_FAILURE() << "marker at editor point " << m.world[0] << ", " << m.world[1]
                              << ", " << m.world[2] << " is not in the picture; the camera view "
                              << "shows it at " << m.ex << ", " << m.ey;
                continue;
            }
            double dx = sx / n - m.ex, dy = sy / n - m.ey;
            EXPECT_NEAR(sx / n, m.ex, 2.0)
                << "editor point " << m.world[0] << ", " << m.world[1] << ", " << m.world[2];
            EXPECT_NEAR(sy / n, m.ey, 2.0)
                << "editor point " << m.world[0] << ", " << m.world[1] << ", " << m.world[2];
            *worst = std::fmax(*worst, std::fmax(std::fabs(dx), std::fabs(dy)));
            compared++;
        }
    }
    return compared;
}
