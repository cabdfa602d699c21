/*
 * Walks a scene's tokens once, without comments, and records where its statements lie as offsets
 * into the original text. run takes one statement per round and passes directives to directive and
 * cameras to camera; these, like the skip methods, yield the index of the token to go on with. A
 * bracket without its partner shows as the index c.size() + 1, which callers turn into an error
 * through fail. The blocks stack follows the open directives, so that a recorded object, call or
 * include can name the innermost one around it.
 */
#include "import/scene_statements.h"

#include <cstdio>
#include <cstring>

#include "platform/bounded_text.h"

namespace {

// The list decides which braced statements run records, and it tells object { Name ... } from
// object { sphere ... }. Since light_source is in it, lights land in scene_structure::objects as
// well.
const char *const object_keywords[] = {
    "bicubic_patch", "blob",         "box",          "cone",
    "cubic",         "cylinder",     "difference",   "disc",
    "height_field",  "intersection", "isosurface",   "julia_fractal",
    "lathe",         "light_group",  "merge",        "mesh",
    "mesh2",         "object",       "ovus",         "parametric",
    "plane",         "poly",         "polygon",      "polynomial",
    "prism",         "quadric",      "quartic",      "smooth_triangle",
    "sor",           "sphere",       "sphere_sweep", "superellipsoid",
    "text",          "torus",        "triangle",     "union",
    "light_source"};

// The words that begin an item of a camera.
const char *const camera_keywords[] = {
    "perspective", "orthographic", "fisheye",      "ultra_wide_angle",
    "omnimax",     "panoramic",    "spherical",    "cylinder",
    "mesh_camera", "location",     "direction",    "right",
    "up",          "sky",          "look_at",      "angle",
    "focal_point", "aperture",     "blur_samples", "confidence",
    "variance",    "bokeh",        "normal",       "translate",
    "rotate",      "scale",        "matrix",       "transform",
    "smooth"};

// Directives that open a block closed by #end.
const char *const block_directives[] = {"if", "ifdef", "ifndef", "while", "for", "switch", "macro"};

// Lives for one find_statements call: it refers to the caller's text, result and error buffer and
// owns only its token copies and the block stack.
class scanner {
public:
    const std::string &text;
    std::vector<scene_token> c; // the tokens without comments
    scene_structure *s;
    char *err;
    int err_size;
    std::vector<std::string> blocks; // the open directive blocks
    int statements = 0;              // statements seen so far

    scanner(const std::string &t, scene_structure *out, char *e, int n)
        : text(t), s(out), err(e), err_size(n)
    {}

    // Returns 1 so that a caller can report and give up in one return statement; a message longer
    // than the buffer is cut.
    int fail(int line, const char *why)
    {
        snprintf(err, (size_t)err_size, "line %d: %s", line, why);
        return 1;
    }

    // An index past the end gives 0, so callers may look ahead, or pass on the c.size() + 1 of a
    // failed skip, without a test of their own.
    int at(size_t i, char ch) const { return i < c.size() && is_char(c[i], ch); }

    // Skips the bracketed group opening at i ( (, [ or { ); returns the index
    // after its closing partner, or c.size() + 1 when it has none.
    size_t skip_group(size_t i) const
    {
        // Token i must be the opening bracket, or the depth starts wrong. The three kinds share
        // one count: for ( a [ b ] ) from index 0 it runs 1, 2, 1, 0 and the result is 6.
        int depth = 0;
        for (; i < c.size(); i++) {
            if (c[i].kind != TOK_CHAR) continue;
            char ch = c[i].word[0];
            if (ch == '(' || ch == '[' || ch == '{') depth++;
            if (ch == ')' || ch == ']' || ch == '}') {
                if (--depth == 0) return i + 1;
            }
        }
        return c.size() + 1;
    }

    // Skips a string expression: a string, or a word with an optional
    // argument list (concat (...), str (...), an identifier).
    size_t skip_string(size_t i) const
    {
        // Handed back unchanged, so a c.size() + 1 from an earlier skip survives.
        if (i >= c.size()) return i;
        if (c[i].kind == TOK_STRING) return i + 1;
        if (c[i].kind == TOK_WORD) {
            i++;
            if (at(i, '(')) i = skip_group(i);
        }
        return i;
    }

    // Skips the value of a #declare or #local from i.
    size_t skip_value(size_t i) const
    {
        // A value such as sphere { ... } ends at its own closing brace, and the semicolon after it
        // is optional.
        if (i < c.size() && c[i].kind == TOK_WORD && at(i + 1, '{')) {
            i = skip_group(i + 1);
            if (at(i, ';')) i++;
            return i;
        }
        int depth = 0;
        size_t first = i;
        for (; i < c.size(); i++) {
            const scene_token &t = c[i];
            if (t.kind == TOK_CHAR) {
                char ch = t.word[0];
                // Semicolons inside brackets belong to the value, so only one at depth 0 ends it.
                if (depth == 0 && ch == ';') return i + 1;
                if (ch == '(' || ch == '[' || ch == '{') depth++;
                if (ch == ')' || ch == ']' || ch == '}') {
                    if (depth == 0) return i; // the end of a block around it
                    // A closing brace that returns to depth 0 ends the value, but ')' and ']' do
                    // not: in array[2] { 1, 2 } the scan goes on after "[2]" and stops after the
                    // brace, taking a following semicolon along.
                    if (--depth == 0 && ch == '}') {
                        return at(i + 1, ';') ? i + 2 : i + 1;
                    }
                }
                continue;
            }
            if (depth > 0) continue;
            // Without a semicolon the next directive ends the value and is left for run. Inside
            // brackets the line above has already passed over it.
            if (t.kind == TOK_DIRECTIVE) return i;
            // A word with a brace after it starts the next statement: in "#declare R = 5 sphere {
            // ... }" the value ends before sphere, which run then records as an object.
            if (i > first && t.kind == TOK_WORD && at(i + 1, '{')) return i;
        }
        return i;
    }

    // The pointer goes into the stack's last string and holds only until the stack changes, so
    // callers copy the text at once.
    const char *block() const { return blocks.empty() ? "" : blocks.back().c_str(); }

    // The camera whose keyword is at token k (its brace at k + 1).
    int camera(size_t k, size_t begin, const char *name, size_t *next)
    {
        scene_camera cam;
        // A null name marks a camera statement. For a declaration the caller passes the name, and
        // as begin the token of the directive, so that cam.begin covers the whole declaration.
        cam.declared = name != nullptr;
        if (name) copy_cut(cam.name, name, (int)sizeof cam.name);
        cam.begin = c[begin].begin;
        cam.keyword = c[k].begin;
        cam.open = c[k + 1].begin;
        cam.line = c[k].line;
        size_t end = skip_group(k + 1);
        if (end > c.size()) return fail(c[k].line, "camera without its closing brace");
        cam.close = c[end - 1].begin;
        int depth = 0;
        // Runs from the token after the opening brace and stops before the closing one at end - 1,
        // so neither brace becomes part of an item.
        for (size_t i = k + 2; i + 1 < end; i++) {
            const scene_token &t = c[i];
            if (t.kind == TOK_CHAR) {
                char ch = t.word[0];
                if (ch == '(' || ch == '[' || ch == '{') depth++;
                if (ch == ')' || ch == ']' || ch == '}') depth--;
            }
            int starts = 0;
            camera_item item;
            // Keywords count only outside nested brackets; a word such as scale within an
            // expression's parentheses stays part of the current value.
            if (depth == 0 && t.kind == TOK_WORD && word_in(t.word, camera_keywords)) {
                starts = 1;
                item.kind = ITEM_KEYWORD;
            } else if (depth == 0 && t.kind == TOK_DIRECTIVE) {
                starts = 1;
                item.kind = ITEM_DIRECTIVE;
            } else if (cam.items.empty() && t.kind == TOK_WORD) {
                starts = 1;
                item.kind = ITEM_BASE;
            }
            if (starts) {
                copy_cut(item.word, t.word, (int)sizeof item.word);
                item.begin = t.begin;
                item.line = t.line;
                // A keyword's value starts right after the word, a directive's at the directive
                // itself. With "angle 30" at offset 10 the value runs from 15 to 18, space
                // included; a keyword alone, such as perspective, keeps an empty value.
                item.value_begin = item.kind == ITEM_DIRECTIVE ? t.begin : t.end;
                item.value_end = t.end;
                cam.items.push_back(item);
            } else if (!cam.items.empty()) {
                // Tokens that start no item stretch the last one, so its value reaches to the end
                // of the last token before the next item.
                cam.items.back().value_end = t.end;
            } else {
                // A value before any keyword: kept as a directive run is kept.
                item.kind = ITEM_DIRECTIVE;
                item.begin = item.value_begin = t.begin;
                item.value_end = t.end;
                item.line = t.line;
                cam.items.push_back(item);
            }
        }
        for (camera_item &item : cam.items)
            if (item.value_begin > item.value_end) item.value_begin = item.value_end;
        s->cameras.push_back(cam);
        *next = end;
        return 0;
    }

    // One directive at i; sets *next to the token after its arguments.
    int directive(size_t i, size_t *next)
    {
        const scene_token &d = c[i];
        const char *w = d.word;
        size_t j = i + 1;
        if (word_in(w, block_directives)) {
            // Pushed here and popped at #end; #else, #elseif and #case leave the stack alone,
            // because they belong to the block already open.
            blocks.push_back(w);
            // The macro's name is stepped over with its parameter list; otherwise run would record
            // the definition as a call of the macro.
            if (std::strcmp(w, "macro") == 0 && j < c.size() && c[j].kind == TOK_WORD) j++;
            if (at(j, '(')) j = skip_group(j);
        } else if (!std::strcmp(w, "else") || !std::strcmp(w, "break")) {
        } else if (!std::strcmp(w, "elseif") || !std::strcmp(w, "case") ||
                   !std::strcmp(w, "range")) {
            if (at(j, '(')) j = skip_group(j);
        } else if (!std::strcmp(w, "end")) {
            if (blocks.empty())
                return fail(d.line, "#end without the #if, #while or #macro it ends");
            blocks.pop_back();
        } else if (!std::strcmp(w, "declare") || !std::strcmp(w, "local")) {
            // The index of the name is kept because j moves on past it and past subscripts, as in
            // "#declare A[0] = ...", before it is known whether a camera follows.
            size_t name = j;
            if (j < c.size() && c[j].kind == TOK_WORD) j++;
            while (at(j, '[')) j = skip_group(j);
            if (at(j, '=')) j++;
            if (j + 1 < c.size() && is_word(c[j], "camera") && at(j + 1, '{')) {
                std::string n = name < c.size() ? token_text(text, c[name]) : "";
                if (camera(j, i, n.c_str(), &j)) return 1;
                if (at(j, ';')) j++;
            } else {
                // A declared object is skipped whole, so "#declare Ball = sphere { ... }" adds
                // nothing to s->objects.
                j = skip_value(j);
            }
        } else if (!std::strcmp(w, "include") && j < c.size() && c[j].kind == TOK_STRING &&
                   !(j + 1 < c.size() && is_char(c[j + 1], '('))) {
            scene_include inc;
            std::string str = token_text(text, c[j]);
            // Takes off the quotes: the token "shapes.inc" with its quotes gives the bare file
            // name. An #include with any other expression is skipped below without a record.
            inc.name = str.substr(1, str.size() - 2);
            inc.line = d.line;
            copy_cut(inc.block, block(), (int)sizeof inc.block);
            s->includes.push_back(inc);
            j++;
        } else if (!std::strcmp(w, "include") || !std::strcmp(w, "debug") ||
                   !std::strcmp(w, "warning") || !std::strcmp(w, "error")) {
            j = skip_string(j);
        } else if (!std::strcmp(w, "version")) {
            j = skip_value(j);
            // A value whose bracket has no partner ends past the last token
            // (reported below): no header end then.
            if (statements == 0 && j <= c.size()) s->header_at = c[j - 1].end;
        } else if (!std::strcmp(w, "undef") || !std::strcmp(w, "fclose")) {
            if (j < c.size()) j++;
        } else if (!std::strcmp(w, "fopen")) {
            if (j < c.size()) j++;
            // After the file handle comes the file name as a string expression, then the word for
            // the mode.
            j = skip_string(j);
            if (j < c.size() && c[j].kind == TOK_WORD) j++;
        } else if (!std::strcmp(w, "read") || !std::strcmp(w, "write") ||
                   !std::strcmp(w, "default")) {
            if (at(j, '(') || at(j, '{')) j = skip_group(j);
        }
        // One test serves the branches above: at and the range checks leave the index c.size() + 1
        // as it is once a skip has returned it.
        if (j > c.size()) return fail(d.line, "a bracket without its partner");
        *next = j;
        return 0;
    }

    // At the top of each round, i stands where a statement may begin, outside every bracket. next
    // starts at i + 1, so a stray number or semicolon is passed singly and the loop moves forward.
    int run()
    {
        size_t i = 0;
        while (i < c.size()) {
            const scene_token &t = c[i];
            size_t next = i + 1;
            if (t.kind == TOK_DIRECTIVE) {
                if (directive(i, &next)) return 1;
            } else if (t.kind == TOK_WORD && is_word(t, "camera") && at(i + 1, '{')) {
                if (camera(i, i, nullptr, &next)) return 1;
            } else if (t.kind == TOK_WORD && at(i + 1, '{')) {
                // The body is passed over as one group. Objects nested in a union get no record of
                // their own, and an #if inside the braces never reaches the blocks stack.
                next = skip_group(i + 1);
                if (next > c.size()) return fail(t.line, "a brace without its partner");
                if (word_in(t.word, object_keywords)) {
                    scene_object o;
                    copy_cut(o.kind, t.word, (int)sizeof o.kind);
                    o.begin = t.begin;
                    o.close = c[next - 1].begin;
                    o.line = t.line;
                    copy_cut(o.block, block(), (int)sizeof o.block);
                    // For object { Ball ... } the word after the brace is kept as the declared
                    // name. If that word is itself an object keyword, declared stays empty.
                    if (!std::strcmp(t.word, "object") && i + 2 < c.size() &&
                        c[i + 2].kind == TOK_WORD && !is_object_keyword(c[i + 2].word)) {
                        std::string n = token_text(text, c[i + 2]);
                        copy_cut(o.declared, n.c_str(), (int)sizeof o.declared);
                    }
                    s->objects.push_back(o);
                }
            } else if (t.kind == TOK_WORD && at(i + 1, '(')) {
                scene_call call;
                std::string n = token_text(text, t);
                copy_cut(call.name, n.c_str(), (int)sizeof call.name);
                call.line = t.line;
                copy_cut(call.block, block(), (int)sizeof call.block);
                s->calls.push_back(call);
                next = skip_group(i + 1);
                if (next > c.size()) return fail(t.line, "a parenthesis without its partner");
            } else if (is_char(t, '{')) {
                next = skip_group(i);
                if (next > c.size()) return fail(t.line, "a brace without its partner");
            } else if (is_char(t, '}')) {
                return fail(t.line, "a closing brace without its partner");
            }
            // Counts directives and stray tokens too. directive sees the count before its own
            // statement, so a #version is the header's place only when nothing but comments comes
            // before it.
            statements++;
            i = next;
        }
        // At the end of the text a block is still open; the message names the innermost one, with
        // the line of the last token.
        if (!blocks.empty()) {
            char why[80];
            snprintf(why, sizeof why, "#%s without its #end", blocks.back().c_str());
            return fail((int)c.size() ? c.back().line : 1, why);
        }
        return 0;
    }
};

} // namespace

int is_object_keyword(const char *word) { return word_in(word, object_keywords); }

int find_statements(const std::string &text, const std::vector<scene_token> &tokens,
                    scene_structure *s, char *err, int err_size)
{
    *s = scene_structure();
    // s was reset just before, so nothing from an earlier scene remains; after a failure it holds
    // what was found up to that place.
    scanner sc(text, s, err, err_size);
    for (const scene_token &t : tokens)
        if (t.kind != TOK_COMMENT) sc.c.push_back(t);
    return sc.run();
}
