/*
 * Turns an import_plan and a parsed scene into the texts and files of a project. template_text and
 * include_copy_text collect text_change entries against the untouched scene text and let
 * apply_changes make them together; write_animation and write_config fill structures and hand them
 * to their writers. Template and animation file meet in the object names: a marker such as
 * <%camera location%> goes with the object of that name added in write_animation. printed_camera
 * reads the camera's nine numbers back from a scene file, in the order in which camera_header
 * prints own_keys. write_animation works on global model state and replaces what it held.
 */
#include "import/project_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/document/config.h"
#include "editor/mkvcfg/machine_config.h"
#include "import/text_changes.h"
#include "model/lists.h"
#include "model/reader.h"
#include "model/writer.h"
#include "platform/bounded_text.h"

namespace {

std::string num(double v)
{
    char t[40];
    number_text(v, t, (int)sizeof t);
    return t;
}

std::string vec_text(dvec v) { return "<" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + ">"; }

// POV-Ray's name of a direction along one axis.
std::string axis_text(const editor_space &sp, int i)
{
    static const char *const names[] = {"x", "y", "z"};
    // sp.axis[i] indexes names, so it must be 0, 1 or 2; of sp.sign[i] only being negative counts.
    // Axis 2 with sign -1 gives "-z".
    return std::string(sp.sign[i] < 0 ? "-" : "") + names[sp.axis[i]];
}

// A string as zef3 passes it on: its '%' and "//" taken out of the quotes
// (concat ("50", chr (37)) for "50%"); other strings as they are.
std::string safe_string(const std::string &s)
{
    if (s.find('%') == std::string::npos && s.find("//") == std::string::npos) return s;
    // s still has its quotes here; they come off now and go back around each part, so s must be a
    // whole string token.
    std::string inner = s.substr(1, s.size() - 2);
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 0; i < inner.size(); i++) {
        char ch = inner[i];
        // A backslash and the character after it stay in one part, so that a split cannot leave
        // the backslash directly before a closing quote and escape it.
        if (ch == '\\' && i + 1 < inner.size()) {
            part += inner.substr(i, 2);
            i++;
        } else if (ch == '%') {
            if (!part.empty()) parts.push_back("\"" + part + "\"");
            parts.push_back("chr(37)");
            part.clear();
        } else if (ch == '/' && i + 1 < inner.size() && inner[i + 1] == '/') {
            // The first '/' ends this part and the second starts the next one: "a//b" becomes
            // concat("a/", "/b").
            part += '/';
            parts.push_back("\"" + part + "\"");
            part.clear();
        } else {
            part += ch;
        }
    }
    if (!part.empty()) parts.push_back("\"" + part + "\"");
    // A single part needs no concat: the string "%" becomes just chr(37).
    if (parts.size() == 1) return parts[0];
    std::string out = "concat(";
    for (size_t i = 0; i < parts.size(); i++) out += (i ? ", " : "") + parts[i];
    return out + ")";
}

// A block comment as zef3 passes it on: "//" would end its line there and
// '%' start a marker.
std::string safe_comment(const std::string &c)
{
    // Only block comments are rewritten; a line comment comes back as it is, and the caller then
    // makes no change for it.
    if (c.compare(0, 2, "/*") != 0) return c;
    std::string out;
    for (size_t i = 0; i < c.size(); i++) {
        if (c[i] == '%')
            out += " percent";
        else if (c[i] == '/' && i + 1 < c.size() && c[i + 1] == '/')
            out += "/ "; // and the second '/' after it
        else
            out += c[i];
    }
    return out;
}

// The camera's markers and the values that give the scene's own view.
std::string camera_header(const import_plan &plan)
{
    std::string h =
        "// velto-import: the object \"camera\" is the camera (velto_keyed_camera); its "
        "keys at frame 1\n// give ";
    h += plan.camera.found ? "the scene's own view"
                           : "POV-Ray's default camera (the scene has none)";
    h +=
        ", and while they hold those values (velto_own_keys)\n// the scene's own camera renders.\n";
    // printed_camera searches for the first line of this declaration letter by letter and reads
    // the numbers after it, so a change to the text or to the order location, rotate, scale has to
    // be made there too.
    h += "#declare velto_camera_keys = array[3] {\n  <%camera location%>,\n  <%camera rotate%>,\n"
         "  <%camera scale%>\n}\n";
    if (plan.have_keys) {
        // Three values each for location, rotate and scale, in the order of the array above, so
        // that the two arrays can be compared element by element.
        const double *k = plan.own_keys;
        h += "#declare velto_own_keys = array[3] {\n  " + vec_text({k[0], k[1], k[2]}) + ",\n  " +
             vec_text({k[3], k[4], k[5]}) + ",\n  " + vec_text({k[6], k[7], k[8]}) + "\n}\n";
    }
    h += "#declare velto_image_size = <%w%, %h%, 0>;\n";
    h += "#declare velto_camera_shape = " + num(plan.keys.shape) + ";\n";
    return h;
}

// Every camera statement stays where it is: the camera while the keys give
// its view, the keys' camera otherwise.
void add_camera_changes(const scene_structure &s, std::vector<text_change> *changes)
{
    for (const scene_camera &cam : s.cameras) {
        // A declaration only names a camera and makes none, so it needs no condition around it.
        if (cam.declared) continue;
        changes->push_back({cam.keyword, cam.keyword, "#if (velto_own_view()) "});
        // cam.close is the offset of the brace itself, so the text goes in one further on. The two
        // insertions give "#if (velto_own_view()) camera { ... } #else velto_keyed_camera() #end".
        changes->push_back({cam.close + 1, cam.close + 1, " #else velto_keyed_camera() #end"});
    }
}

} // namespace

std::string template_text(const std::string &text, const std::vector<scene_token> &tokens,
                          const scene_structure &s, const import_plan &plan)
{
    // Offsets here all refer to text as it was passed in, which is why no entry has to allow for
    // the length of another.
    std::vector<text_change> changes;
    const editor_space &sp = plan.space;
    std::string header =
        "\n// velto-import: where the editor's space lies in this scene (velto.inc)\n";
    header += "#declare velto_unit = " + num(sp.unit) + ";\n";
    header += "#declare velto_origin = " + vec_text(sp.origin) + ";\n";
    header += "#declare velto_axis_x = " + axis_text(sp, 0) + ";\n";
    header += "#declare velto_axis_y = " + axis_text(sp, 1) + ";\n";
    header += "#declare velto_axis_z = " + axis_text(sp, 2) + ";\n";
    header += "#include \"velto.inc\"\n";
    if (plan.camera.exact) header += camera_header(plan);
    // Equal begin and end insert without replacing anything. header_at is 0 when no #version leads
    // the scene, and the header then opens the file; its first line break keeps it off the
    // #version line otherwise.
    changes.push_back({s.header_at, s.header_at, header});
    for (const import_object &o : plan.objects) {
        const scene_object &st = s.objects[(size_t)o.statement];
        std::string n = o.name;
        // Inserted just before the closing brace, so the call follows the transformations the
        // scene gives the object itself. The leading line break matters when the statement's last
        // line ends in a "//" comment, which would otherwise swallow the call.
        changes.push_back({st.close, st.close,
                           "\n  // velto-import: the object " + n +
                               ", where the scene has it at frame 1\n  velto_scene_object(" +
                               vec_text(o.pivot) + ", <%" + n + " location%>, <%" + n +
                               " rotate%>, <%" + n + " scale%>)\n"});
    }
    if (plan.camera.exact) add_camera_changes(s, &changes);
    // Only the scene's own strings and comments are rewritten, so the '%' of the markers inserted
    // above stays.
    for (const scene_token &t : tokens) {
        if (t.kind == TOK_STRING || t.kind == TOK_COMMENT) {
            std::string was = token_text(text, t);
            std::string now = t.kind == TOK_STRING ? safe_string(was) : safe_comment(was);
            if (now != was) changes.push_back({t.begin, t.end, now});
        }
    }
    std::string out = apply_changes(text, changes);
    // Without a camera statement (or with none that POV-Ray reads) the
    // default camera is the scene's own.
    if (plan.camera.exact)
        out += "\n\n// velto-import: the keys' camera where no camera statement made one\n"
               "#if (!velto_own_view())\n  velto_keyed_camera()\n#end\n";
    return out;
}

// Changes camera statements and nothing else: no header, no object calls, and '%' and "//" in the
// include file stay as they are.
std::string include_copy_text(const std::string &text, const scene_structure &s)
{
    std::vector<text_change> changes;
    add_camera_changes(s, &changes);
    return apply_changes(text, changes);
}

std::string render_command(const import_plan &plan)
{
    // %N% and %F% are left in the text as placeholders, while stem, size and link are filled in
    // now. With the default size and the stem "room" it starts "povray +i%N%.pov +oroom%F%.png
    // +w320 +h240".
    return "povray +i%N%.pov +o" + plan.stem + "%F%.png +w" + std::to_string(plan.width) + " +h" +
           std::to_string(plan.height) + " -d +L" + plan.link;
}

std::string syntax_text()
{
    // The attributes stand in the order of the key codes that write_animation uses: location 1,
    // rotate 2, scale 3. Reordering the lines means checking those codes.
    return "// Attribute words of a project made by velto-import.\n"
           "// \"case keep\": the template (the scene) goes to POV-Ray with its letter case;\n"
           "// \"slash keep\": only \"//\" starts a comment in the animation file.\n"
           "case keep\n"
           "slash keep\n"
           "commas on\n"
           "location   0\n"
           "rotate     0\n"
           "scale      0\n";
}

namespace {

// A key at frame 1 of the current object.
void add_key(int code, dvec v)
{
    // The key is not deleted here; it is handed to insert_key, which gets no object, so the call
    // must follow the add_object_named of the object it is meant for. Values shrink from double to
    // float, so a number in the animation file can differ slightly from the plan's.
    key *k = new key;
    k->frame_nbr = 1;
    k->key_cd = (unsigned)code;
    k->arg1 = (float)v.x;
    k->arg2 = (float)v.y;
    k->arg3 = (float)v.z;
    k->easeto = 0;
    k->easefrom = 0;
    insert_key(k);
}

// A name too long for oname is cut, and the markers in the template would then no longer match it.
s_object *add_object_named(const char *name, const int box[3])
{
    s_object *po = new s_object;
    copy_cut(po->oname, name, (int)sizeof po->oname);
    po->prvx = box[0];
    po->prvy = box[1];
    po->prvz = box[2];
    insert_object(po);
    return po;
}

} // namespace

int write_animation(const char *name, const import_plan &plan)
{
    // Loaded before anything is cleared, so a failure here leaves the object list and the settings
    // untouched.
    if (load_syntax()) return 1;
    free_objects();
    strt_frm = 1;
    stop_frm = plan.frames;
    last_frm = plan.frames;
    step_frm = 1;
    iwidth = plan.width;
    iheight = plan.height;
    copy_cut(pov_in, (plan.stem + ".pov").c_str(), (int)sizeof pov_in);
    copy_cut(pov_cmd, render_command(plan).c_str(), (int)sizeof pov_cmd);
    copy_cut(file_nm, (plan.stem + ".zef").c_str(), (int)sizeof file_nm);
    int camera_box[3] = {10, 10, 10};
    add_object_named("camera", camera_box);
    add_key(1, plan.keys.location);
    add_key(2, plan.keys.rotate);
    // The lens value travels as the y part of the camera's scale; x and z stay 1. The picture's
    // shape is no key but goes into the template as velto_camera_shape.
    add_key(3, {1, plan.keys.lens, 1});
    // Every object gets all three keys at frame 1, so that keys added later
    // move it from where the scene has it (before its first key of a kind
    // an object moves from that kind's default at frame 0).
    for (const import_object &o : plan.objects) {
        add_object_named(o.name, o.box);
        add_key(1, o.pivot);
        add_key(2, {0, 0, 0});
        add_key(3, {1, 1, 1});
    }
    FILE *f = std::fopen(name, "w");
    if (!f) {
        free_objects();
        return 1;
    }
    int bad = print_objfile(f);
    int e = errno;
    // Closing writes out what is still buffered, so a full disk may show only here; its result
    // counts as a failure too.
    bad |= std::fclose(f) != 0;
    free_objects();
    if (bad && e) errno = e;
    return bad;
}

int write_config(const char *name, const import_plan &plan, const char **too_long)
{
    gbl_data d;
    if (machine_config(&d, too_long)) return 1;
    std::string library = "+L" + plan.link;
    auto preset = [&](gbl_render *r, int w, int h, const char *args) {
        // Halving a width of 1 gives 0, so sizes are raised to at least 1. The default 320 by 240
        // gives presets of 160x120, 320x240 and 640x480.
        r->resx = w < 1 ? 1 : w;
        r->resy = h < 1 ? 1 : h;
        std::string a = std::string(args) + (args[0] ? " " : "") + library;
        // Equal length is refused too, since the terminating zero needs a place. Cutting the text
        // instead would leave a wrong library path, so the call fails before cfg_save and names
        // the cause.
        if (a.size() >= sizeof r->rndargs) {
            *too_long = "the link's name in the presets' raytracer arguments";
            return 1;
        }
        copy_cut(r->rndargs, a.c_str(), (int)sizeof r->rndargs);
        return 0;
    };
    // The presets keep the picture's shape (the camera view's safe frame
    // comes from the final one): half, the project's size, twice it.
    if (preset(&d.prev1, plan.width / 2, plan.height / 2, "") ||
        preset(&d.prev2, plan.width, plan.height, "") ||
        preset(&d.final, plan.width * 2, plan.height * 2, "+A0.3"))
        return 1;
    // The same scene name that write_animation puts into the animation's pov_in.
    copy_cut(d.pov_in, (plan.stem + ".pov").c_str(), (int)sizeof d.pov_in);
    return cfg_save(name, &d) != 0;
}

int printed_camera(const std::string &scene, double printed[9])
{
    const char *const start = "#declare velto_camera_keys = array[3] {";
    size_t at = scene.find(start);
    if (at == std::string::npos) return 1;
    // Starting behind the opening brace keeps the 3 of "array[3]" from being read as the first
    // value.
    const char *p = scene.c_str() + at + std::strlen(start);
    for (int i = 0; i < 9; i++) {
        while (*p && !(std::strchr("+-.0123456789", *p))) p++;
        char *end;
        printed[i] = std::strtod(p, &end);
        // No number could be read, for instance because the text ended. The values before it are
        // already in printed, so the caller must not use the array after a 1.
        if (end == p) return 1;
        p = end;
    }
    return 0;
}
