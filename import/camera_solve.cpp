#include "import/camera_solve.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "generator/template.h"
#include "platform/bounded_text.h"

namespace {

// The constants POV-Ray computes angles with (zef3 turns radians into
// degrees with its RAD_TO_DEG).
const double pov_pi_180 = 0.01745329251994329576;
const double pov_pi_360 = 0.00872664625997164788;

// A camera while its statement is read.
class camera_state {
public:
    pov_camera cam;
    dvec look_at{0, 0, 1};
    dvec sky{0, 1, 0};
    int look = 0;
    double angle = 0;
    int have_angle = 0;
    std::vector<dtransform> moves;
    int copy = 0;      // 1: made from a camera identifier (only moves may follow)
    std::string name;  // the identifier a declaration declares, "" for a statement
    int old_style = 0; // 1: read by the rules before 3.5
};

void not_exact(pov_camera *cam, const char *why)
{
    if (!cam->exact) return;
    cam->exact = 0;
    copy_cut(cam->why, why, (int)sizeof cam->why);
}

void move_camera(pov_camera *c, const dtransform &t)
{
    c->location = apply_point(t, c->location);
    c->direction = apply_direction(t, c->direction);
    c->right = apply_direction(t, c->right);
    c->up = apply_direction(t, c->up);
}

void apply_angle(camera_state *s)
{
    pov_camera &c = s->cam;
    double d = length(c.right) / std::tan(s->angle * pov_pi_360) / 2.0;
    c.direction = normalized(c.direction) * d;
}

// look_at as POV-Ray does it: the direction turns to the point with its
// length kept, right is sky x direction (the hand of right, up and
// direction kept), up is direction x right.
void apply_look_at(camera_state *s)
{
    pov_camera &c = s->cam;
    double dl = length(c.direction), ul = length(c.up), rl = length(c.right);
    double handedness = dot(cross(c.up, c.direction), c.right);
    dvec d = s->look_at - c.location;
    if (dot(d, d) < 1e-10) {
        not_exact(&c, "the camera's location and look_at point are the same");
        return;
    }
    d = normalized(d);
    dvec r = cross(s->sky, d);
    if (std::fabs(r.x) < 1e-10 && std::fabs(r.y) < 1e-10 && std::fabs(r.z) < 1e-10) r = c.right;
    r = normalized(r);
    c.up = cross(d, r) * ul;
    c.direction = d * dl;
    c.right = r * (handedness > 0.0 ? rl : -rl);
    c.looked = 1;
}

dtransform transform_of(const probe_record &p)
{
    dtransform t;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) t.m[i][j] = p.v[i * 3 + j];
    t.t = {p.v[9], p.v[10], p.v[11]};
    return t;
}

// One item; old-style cameras (before 3.5) act on it at once.
void camera_item_read(camera_state *s, const probe_record &p, int old_style)
{
    pov_camera &c = s->cam;
    const char *w = p.word;
    dvec v{p.v[0], p.v[1], p.v[2]};
    char why[160];
    if (!std::strcmp(w, "base")) return;
    if (!std::strcmp(w, "base-unknown")) {
        not_exact(&c, "the camera is made from an expression the importer does not follow");
        return;
    }
    int vector = p.n == 3, transform = p.n == 12;
    if (!std::strcmp(w, "perspective")) return;
    if (s->copy && !transform) {
        not_exact(&c, "the camera identifier is followed by an item POV-Ray refuses");
        return;
    }
    if (vector && !std::strcmp(w, "location")) {
        c.location = v;
    } else if (vector && !std::strcmp(w, "direction")) {
        c.direction = v;
    } else if (vector && !std::strcmp(w, "right")) {
        c.right = v;
    } else if (vector && !std::strcmp(w, "up")) {
        c.up = v;
    } else if (vector && !std::strcmp(w, "sky")) {
        s->sky = v;
    } else if (vector && !std::strcmp(w, "look_at")) {
        s->look_at = v;
        s->look = 1;
        if (old_style) apply_look_at(s);
    } else if (p.n == 1 && !std::strcmp(w, "angle")) {
        s->angle = p.v[0];
        s->have_angle = 1;
        if (s->angle <= 0 || s->angle >= 180) not_exact(&c, "the camera's angle is not below 180");
        if (old_style && c.exact) apply_angle(s);
    } else if (transform) {
        if (old_style)
            move_camera(&c, transform_of(p));
        else
            s->moves.push_back(transform_of(p));
    } else {
        std::snprintf(why, sizeof why, "the camera has %s %s", w,
                      !std::strcmp(w, "orthographic") || !std::strcmp(w, "fisheye") ||
                              !std::strcmp(w, "ultra_wide_angle") || !std::strcmp(w, "omnimax") ||
                              !std::strcmp(w, "panoramic") || !std::strcmp(w, "spherical") ||
                              !std::strcmp(w, "cylinder") || !std::strcmp(w, "mesh_camera")
                          ? "(not a perspective camera)"
                          : "(not shown by the editor's camera)");
        not_exact(&c, why);
    }
}

// The end of a camera statement: angle, look_at, then the transformations,
// whatever their order in the statement (POV-Ray 3.5 and later).
void camera_finish(camera_state *s, int old_style)
{
    pov_camera &c = s->cam;
    if (!old_style && c.exact) {
        if (s->have_angle) apply_angle(s);
        if (s->look) apply_look_at(s);
    }
    // What the scene calls up: the sky of a camera that looks at a point
    // (turned as the camera is afterwards), else the up vector.
    if (s->look) c.sky = s->sky;
    for (const dtransform &t : s->moves) {
        move_camera(&c, t);
        if (c.looked) c.sky = apply_direction(t, c.sky);
    }
    s->moves.clear();
    if (!c.looked) c.sky = c.up;
    if (!c.exact) return;
    double d = length(c.direction), r = length(c.right), u = length(c.up);
    if (!(d > 0) || !(r > 0) || !(u > 0)) {
        not_exact(&c, "a vector of the camera has no length");
        return;
    }
    double tolerance = 1e-9;
    if (std::fabs(dot(c.direction, c.right)) > tolerance * d * r ||
        std::fabs(dot(c.direction, c.up)) > tolerance * d * u ||
        std::fabs(dot(c.right, c.up)) > tolerance * r * u)
        not_exact(&c, "the camera's direction, right and up are not perpendicular");
}

} // namespace

void solve_camera(const std::vector<probe_record> &records, pov_camera *cam)
{
    *cam = pov_camera();
    std::map<std::string, pov_camera> declared;
    std::map<int, camera_state> open; // cameras being read, by index
    for (const probe_record &p : records) {
        if (p.kind == PROBE_CAMERA_BEGIN) {
            camera_state &s = open[p.camera] = camera_state();
            s.name = p.declared ? p.name : "";
            s.old_style = p.version < 3.45;
            s.cam.statement = p.camera;
            continue;
        }
        auto it = open.find(p.camera);
        if (it == open.end()) continue;
        camera_state &s = it->second;
        int old_style = s.old_style;
        if (p.kind == PROBE_CAMERA_ITEM) {
            if (!std::strcmp(p.word, "base")) {
                auto d = declared.find(p.name);
                if (d == declared.end()) {
                    not_exact(&s.cam, "the camera is made from a camera the importer did not see "
                                      "declared");
                } else {
                    int statement = s.cam.statement;
                    s.cam = d->second;
                    s.cam.statement = statement;
                    s.copy = !old_style;
                }
            }
            camera_item_read(&s, p, old_style);
            continue;
        }
        camera_finish(&s, old_style);
        s.cam.found = 1;
        if (!s.name.empty())
            declared[s.name] = s.cam;
        else
            *cam = s.cam;
        open.erase(it);
    }
}

void keys_for_camera(const pov_camera &cam, const editor_space &sp, int w, int h, camera_keys *keys)
{
    // The camera's axes in the editor's space: the editor's camera looks
    // along its y with z up and x to the right.
    dvec r = normalized(editor_direction(sp, cam.right));
    dvec d = normalized(editor_direction(sp, cam.direction));
    dvec u = normalized(editor_direction(sp, cam.up));
    // velto.inc turns the camera's axes (rows x, y, z, points as rows)
    // first about x (tilt a), then about y by -roll (b), then about z
    // (heading c); the rows of the product are the images of x, y, z:
    //   x: ( cb cc,  cb sc, -sb)
    //   y: (-ca sc + sa sb cc,  ca cc + sa sb sc,  sa cb)
    //   z: ( sa sc + ca sb cc, -sa cc + ca sb sc,  ca cb)
    double b = std::asin(std::fmax(-1.0, std::fmin(1.0, -r.z)));
    double a, c;
    if (std::fabs(std::cos(b)) > 1e-9) {
        c = std::atan2(r.y, r.x);
        a = std::atan2(d.z, u.z);
    } else {
        // Right straight up or down: the heading is free.
        c = 0;
        a = std::atan2(-u.y, d.y);
    }
    // The keys in radians such that zef3's degrees (radians times its
    // factor) are the angles: rotate x is the heading, y the tilt, z the
    // roll.
    double to_key = 1.0 / (pov_pi_180 * RAD_TO_DEG);
    keys->rotate = {c * to_key, a * to_key, -b * to_key};
    // The camera's position is 3 units in front of its eye.
    keys->location = editor_point(sp, cam.location) + d * 3.0;
    double f = std::fmin(333.0 / w, 284.0 / h);
    int hw = (int)(w * f / 2 + 1e-6);
    // velto.inc: direction 3 * 40 * 2.2 * lens long for a right vector of
    // 2 * hw.
    keys->lens = 2.0 * hw * length(cam.direction) / (3.0 * 88.0 * length(cam.right));
    keys->shape = length(cam.up) / length(cam.right);
}
