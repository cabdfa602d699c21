#include "import/probe.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "import/text_changes.h"
#include "platform/bounded_text.h"

namespace {

// The probe's own macros, on one line so the scene keeps its line numbers.
// POV-Ray cuts a long #debug text and wraps it where it likes, so every
// number is printed on a line of its own (17 decimals) and the records are
// read as words: "velto-probe", a record's words, then ";".
const char *const probe_macros =
    "#macro velto_probe_n(velto_v) #debug concat(\"\\n\", str(velto_v, 0, 17), \"\\n\") #end "
    "#macro velto_probe_v(velto_v) velto_probe_n(velto_v.x) velto_probe_n(velto_v.y) "
    "velto_probe_n(velto_v.z) #end "
    "#macro velto_probe_begin(velto_what, velto_k) #debug concat(\"\\nvelto-probe \", velto_what, "
    "\" \", str(velto_k, 0, 0), \"\\n\") #end "
    "#macro velto_probe_box(velto_n, velto_o) velto_probe_begin(\"object\", velto_n) "
    "velto_probe_v(min_extent(velto_o)) velto_probe_v(max_extent(velto_o)) #debug \"\\n;\\n\" "
    "#end "
    "#macro velto_probe_vector(velto_k, velto_w, velto_v) velto_probe_begin(\"camera-item\", "
    "velto_k) #debug concat(velto_w, \"\\n\") velto_probe_v(velto_v) #debug \"\\n;\\n\" #end "
    "#macro velto_probe_float(velto_k, velto_w, velto_f) velto_probe_begin(\"camera-item\", "
    "velto_k) #debug concat(velto_w, \"\\n\") velto_probe_n(velto_f) #debug \"\\n;\\n\" #end "
    "#macro velto_probe_transform(velto_k, velto_w, velto_t) #local velto_f = function { "
    "transform { velto_t } } #local velto_o = velto_f(0, 0, 0); "
    "velto_probe_begin(\"camera-item\", velto_k) #debug concat(velto_w, \"\\n\") "
    "velto_probe_v(velto_f(1, 0, 0) - velto_o) velto_probe_v(velto_f(0, 1, 0) - velto_o) "
    "velto_probe_v(velto_f(0, 0, 1) - velto_o) velto_probe_v(velto_o) #debug \"\\n;\\n\" #end "
    "#macro velto_probe_mark(velto_k, velto_w) velto_probe_begin(\"camera-item\", velto_k) "
    "#debug concat(velto_w, \"\\n;\\n\") #end ";

const char *const vector_items[] = {"location", "direction", "right", "up", "sky", "look_at"};
const char *const transform_items[] = {"translate", "rotate", "scale", "matrix", "transform"};

// Newlines only, as many as text holds: what replaces text keeps the lines.
std::string newlines_of(const std::string &text)
{
    return std::string((size_t)std::count(text.begin(), text.end(), '\n'), '\n');
}

// 1 when the value text has a comma outside brackets.
int has_comma(const std::string &v)
{
    int depth = 0;
    for (char ch : v) {
        if (ch == '(' || ch == '[' || ch == '{' || ch == '<') depth++;
        if (ch == ')' || ch == ']' || ch == '}' || ch == '>') depth--;
        if (ch == ',' && depth <= 0) return 1;
    }
    return 0;
}

// The instrumented form of one camera item (the text from the item's
// keyword to the end of its value).
std::string camera_item_probe(const std::string &text, const camera_item &item, int k)
{
    std::string whole = text.substr((size_t)item.begin, (size_t)(item.value_end - item.begin));
    if (item.kind == ITEM_DIRECTIVE) return whole;
    std::string ks = std::to_string(k);
    std::string value =
        text.substr((size_t)item.value_begin, (size_t)(item.value_end - item.value_begin));
    if (item.kind == ITEM_BASE) {
        // A camera identifier alone is recorded by name; with anything after
        // it (an array element) it is not followed.
        std::string w = value.find_first_not_of(" \t\r\n") == std::string::npos
                            ? "\"base " + std::string(item.word) + "\""
                            : "\"base-unknown\"";
        return "velto_probe_mark(" + ks + ", " + w + ")" + newlines_of(whole);
    }
    const char *w = item.word;
    // The text between the keyword and its value (blanks, comments) goes
    // inside the call, which keeps every line where it was.
    std::string after = text.substr((size_t)item.begin + std::strlen(w),
                                    (size_t)(item.value_end - item.begin) - std::strlen(w));
    if (word_in(w, vector_items))
        return "velto_probe_vector(" + ks + ", \"" + w + "\", <0, 0, 0> + (" + after + "))";
    if (!std::strcmp(w, "angle") && !has_comma(value))
        return "velto_probe_float(" + ks + ", \"angle\", (" + after + "))";
    if (word_in(w, transform_items))
        return "velto_probe_transform(" + ks + ", \"" + w + "\", transform { " + whole + " })";
    // Items the importer does not follow are only named.
    return "velto_probe_mark(" + ks + ", \"" + w + "\")" + newlines_of(whole);
}

// The instrumented form of camera k: records instead of the camera, with
// the directives between its items kept in place.
std::string camera_probe(const std::string &text, const scene_camera &cam, int k)
{
    std::string ks = std::to_string(k);
    std::string out =
        newlines_of(text.substr((size_t)cam.begin, (size_t)(cam.open + 1 - cam.begin)));
    out += "#debug concat(\"\\nvelto-probe camera-begin " + ks + "\\n\", str(version, 0, 3), \"\\n";
    out += cam.declared ? "declare\\n" + std::string(cam.name) : "use";
    out += "\\n;\\n\") ";
    int at = cam.open + 1;
    for (const camera_item &item : cam.items) {
        out += text.substr((size_t)at, (size_t)(item.begin - at));
        out += camera_item_probe(text, item, k);
        at = item.value_end;
    }
    out += text.substr((size_t)at, (size_t)(cam.close - at));
    out += "#debug \"\\nvelto-probe camera-end " + ks + "\\n;\\n\"";
    // A declared camera stays a camera identifier for the rest of the scene.
    if (cam.declared) {
        std::string directive = text.substr((size_t)cam.begin, (size_t)(cam.keyword - cam.begin));
        int local = directive.find("local") < directive.find(cam.name);
        out += std::string(local ? " #local " : " #declare ") + cam.name + " = camera { }";
    }
    return out;
}

} // namespace

int light_parts(const std::string &text, const std::vector<scene_token> &tokens,
                const scene_object &light, std::string *location, std::string *transforms)
{
    location->clear();
    transforms->clear();
    static const char *const light_words[] = {"color",
                                              "colour",
                                              "rgb",
                                              "rgbf",
                                              "rgbt",
                                              "rgbft",
                                              "srgb",
                                              "srgbf",
                                              "srgbt",
                                              "srgbft",
                                              "spotlight",
                                              "cylinder",
                                              "parallel",
                                              "shadowless",
                                              "point_at",
                                              "radius",
                                              "falloff",
                                              "tightness",
                                              "area_light",
                                              "adaptive",
                                              "jitter",
                                              "circular",
                                              "orient",
                                              "looks_like",
                                              "projected_through",
                                              "fade_distance",
                                              "fade_power",
                                              "media_attenuation",
                                              "media_interaction",
                                              "photons",
                                              "area_illumination",
                                              "translate",
                                              "rotate",
                                              "scale",
                                              "matrix",
                                              "transform",
                                              "inverse"};
    std::vector<const scene_token *> c;
    for (const scene_token &t : tokens)
        if (t.kind != TOK_COMMENT && t.begin > light.begin && t.begin < light.close)
            c.push_back(&t);
    if (c.empty() || !is_char(*c[0], '{')) return 1;
    // The stand-in is written on one line: a light with directives or a
    // string over lines in it is not followed.
    for (const scene_token *k : c)
        if (k->kind == TOK_DIRECTIVE || token_text(text, *k).find('\n') != std::string::npos)
            return 1;
    // The location is the expression the body begins with: it ends at a
    // comma outside brackets, or at a word that follows a complete operand
    // (color, White, ...); its angle brackets count as brackets (a vector
    // <x, y, z>).
    int depth = 0;
    size_t comma = 0;
    for (size_t i = 1; i < c.size() && !comma; i++) {
        const scene_token &t = *c[i];
        const scene_token &prev = *c[i - 1];
        int operand_end = i > 1 && (prev.kind == TOK_NUMBER || prev.kind == TOK_WORD ||
                                    is_char(prev, ')') || is_char(prev, '>') || is_char(prev, ']'));
        if (depth == 0 && t.kind == TOK_WORD && operand_end) comma = i;
        if (t.kind == TOK_CHAR) {
            char ch = t.word[0];
            if (ch == '(' || ch == '[' || ch == '{' || ch == '<') depth++;
            if (ch == ')' || ch == ']' || ch == '}' || ch == '>') depth--;
            if (ch == ',' && depth == 0) comma = i;
        }
    }
    // light_source { Light_Id [moves] }: a light made from an identifier.
    if (!comma) comma = c.size();
    if (comma == 2 && c[1]->kind == TOK_WORD &&
        (comma == c.size() || word_in(c[2]->word, transform_items)))
        return 1;
    // Both are written as their tokens on one line: the stand-in keeps the
    // light's lines by newlines of its own.
    for (size_t i = 1; i < comma; i++) *location += token_text(text, *c[i]) + " ";
    depth = 0;
    int in_transform = 0;
    size_t start = 0;
    for (size_t i = comma + 1; i <= c.size(); i++) {
        int word_here = 0;
        if (i < c.size()) {
            const scene_token &t = *c[i];
            if (t.kind == TOK_CHAR) {
                char ch = t.word[0];
                if (ch == '(' || ch == '[' || ch == '{') depth++;
                if (ch == ')' || ch == ']' || ch == '}') depth--;
            }
            word_here = depth == 0 && t.kind == TOK_WORD && word_in(t.word, light_words);
        }
        if ((word_here || i == c.size()) && in_transform) {
            for (size_t j = start; j < i; j++) *transforms += token_text(text, *c[j]) + " ";
            in_transform = 0;
        }
        if (word_here && word_in(c[i]->word, transform_items)) {
            in_transform = 1;
            start = i;
        }
    }
    return 0;
}

std::string probe_text(const std::string &text, const std::vector<scene_token> &tokens,
                       const scene_structure &s, int lights, int first_camera, int whole)
{
    std::vector<text_change> changes;
    if (whole) changes.push_back({s.header_at, s.header_at, std::string(" ") + probe_macros});
    for (size_t i = 0; i < s.objects.size() && whole; i++) {
        const scene_object &o = s.objects[i];
        if (o.block[0]) continue;
        std::string n = std::to_string(i);
        if (!std::strcmp(o.kind, "light_source")) {
            std::string location, transforms;
            if (!lights || light_parts(text, tokens, o, &location, &transforms)) continue;
            std::string whole = text.substr((size_t)o.begin, (size_t)(o.close + 1 - o.begin));
            changes.push_back({o.begin, o.close + 1,
                               "#declare velto_probe_object = sphere { " + location + ", 1e-6 " +
                                   transforms + "} velto_probe_box(" + n + ", velto_probe_object)" +
                                   newlines_of(whole)});
            continue;
        }
        changes.push_back({o.begin, o.begin, "#declare velto_probe_object = "});
        changes.push_back(
            {o.close + 1, o.close + 1, " velto_probe_box(" + n + ", velto_probe_object)"});
    }
    for (size_t k = 0; k < s.cameras.size(); k++) {
        const scene_camera &cam = s.cameras[k];
        changes.push_back(
            {cam.begin, cam.close + 1, camera_probe(text, cam, first_camera + (int)k)});
    }
    std::string out = apply_changes(text, changes);
    if (whole)
        out += "\n#debug \"\\nvelto-probe end\\n;\\n\"\n#error \"velto-import: the whole scene was "
               "read\"\n";
    return out;
}

void read_probe_output(const std::string &err, int n_objects, const std::string &probe_name,
                       const std::string &scene_name, probe_result *r)
{
    *r = probe_result();
    r->boxes.resize((size_t)n_objects);
    std::istringstream words(err);
    std::string w;
    while (words >> w) {
        if (w.size() < 11 || w.compare(w.size() - 11, 11, "velto-probe") != 0) continue;
        std::vector<std::string> rec;
        while (words >> w && w != ";") rec.push_back(w);
        if (rec.empty()) continue;
        if (rec[0] == "end") {
            r->complete = 1;
        } else if (rec[0] == "object" && rec.size() == 8) {
            int i = std::atoi(rec[1].c_str());
            if (i < 0 || i >= n_objects) continue;
            probe_box &b = r->boxes[(size_t)i];
            b.seen = 1;
            for (int a = 0; a < 3; a++) {
                b.min[a] = std::strtod(rec[(size_t)2 + a].c_str(), nullptr);
                b.max[a] = std::strtod(rec[(size_t)5 + a].c_str(), nullptr);
            }
        } else if (rec[0] == "camera-begin" && rec.size() >= 4) {
            probe_record p;
            p.kind = PROBE_CAMERA_BEGIN;
            p.camera = std::atoi(rec[1].c_str());
            p.version = std::strtod(rec[2].c_str(), nullptr);
            p.declared = rec[3] == "declare";
            if (p.declared && rec.size() >= 5) copy_cut(p.name, rec[4].c_str(), (int)sizeof p.name);
            r->camera.push_back(p);
        } else if (rec[0] == "camera-item" && rec.size() >= 3) {
            probe_record p;
            p.kind = PROBE_CAMERA_ITEM;
            p.camera = std::atoi(rec[1].c_str());
            copy_cut(p.word, rec[2].c_str(), (int)sizeof p.word);
            if (rec[2] == "base" && rec.size() >= 4) {
                copy_cut(p.name, rec[3].c_str(), (int)sizeof p.name);
            } else {
                p.evaluated = rec.size() > 3;
                for (size_t j = 3; j < rec.size() && p.n < 12; j++)
                    p.v[p.n++] = std::strtod(rec[j].c_str(), nullptr);
            }
            r->camera.push_back(p);
        } else if (rec[0] == "camera-end" && rec.size() >= 2) {
            probe_record p;
            p.kind = PROBE_CAMERA_END;
            p.camera = std::atoi(rec[1].c_str());
            r->camera.push_back(p);
        }
    }
    if (r->complete) return;
    // POV-Ray's own message: its messages are wrapped with continuation
    // lines that begin with a blank; the last one or two that name a file
    // and line (with the same file and line) before the fatal error.
    std::vector<std::string> messages;
    std::istringstream lines(err);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("Fatal error", 0) == 0) break;
        if (!line.empty() && line[0] == ' ' && !messages.empty())
            messages.back() += line;
        else if (!line.empty())
            messages.push_back(line);
    }
    std::string message;
    size_t last = messages.size();
    while (last > 0 && messages[last - 1].rfind("File '", 0) != 0) last--;
    if (last > 0) {
        const std::string &m = messages[last - 1];
        std::string where = m.substr(0, m.find(':') + 1);
        size_t first = last - 1;
        if (first > 0 && messages[first - 1].compare(0, where.size(), where) == 0) first--;
        for (size_t i = first; i < last; i++)
            message += (message.empty() ? "" : "\n") + messages[i];
    } else {
        for (size_t i = messages.size() > 3 ? messages.size() - 3 : 0; i < messages.size(); i++)
            message += (message.empty() ? "" : "\n") + messages[i];
    }
    std::string quoted = "'" + probe_name + "'";
    for (size_t at; (at = message.find(quoted)) != std::string::npos;)
        message.replace(at, quoted.size(), "'" + scene_name + "'");
    r->message = message;
}
