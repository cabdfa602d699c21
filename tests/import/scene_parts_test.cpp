// The importer's parts on their own: the tokenizer and the statements it
// finds, the probe's text, the template's strings and comments, the
// editor's space and POV-Ray's camera from the probe's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "import/camera_solve.h"
#include "import/editor_space.h"
#include "import/probe.h"
#include "import/project_writer.h"
#include "import/scene_statements.h"
#include "import/scene_tokens.h"

namespace {

// Runs the two steps the importer's parts need in order: tokens first, then the statements found
// in them. A tokenizer failure returns 1 with "line N" in err and leaves s as it was, while after
// that err gets whatever find_statements wrote, which may be empty. The tokens are read back
// together with text, so callers keep the same text for both.
int parse(const std::string &text, std::vector<scene_token> *tokens, scene_structure *s,
          std::string *err = nullptr)
{
    int bad_line = 0;
    if (tokenize_scene(text, tokens, &bad_line)) {
        if (err) *err = "line " + std::to_string(bad_line);
        return 1;
    }
    char why[200] = "";
    int r = find_statements(text, *tokens, s, why, (int)sizeof why);
    if (err) *err = why;
    return r;
}

TEST(SceneTokens, StringsCommentsNumbersAndDirectives)
{
    std::string text = "# declare A = \"x\\\"y // z\"; /* a /* nested */ one */ v.x .5 1e-3\n"
                       "// to the end\n#end";
    std::vector<scene_token> t;
    int bad = 0;
    ASSERT_EQ(tokenize_scene(text, &t, &bad), 0);
    std::vector<std::string> got;
    // Kind and text are joined into one string, so a single comparison checks both, as well as the
    // order and number of the tokens.
    for (const scene_token &k : t)
        got.push_back(std::to_string(k.kind) + ":" + token_text(text, k));
    std::vector<std::string> want = {std::to_string(TOK_DIRECTIVE) + ":# declare",
                                     std::to_string(TOK_WORD) + ":A",
                                     std::to_string(TOK_CHAR) + ":=",
                                     std::to_string(TOK_STRING) + ":\"x\\\"y // z\"",
                                     std::to_string(TOK_CHAR) + ":;",
                                     std::to_string(TOK_COMMENT) + ":/* a /* nested */ one */",
                                     std::to_string(TOK_WORD) + ":v",
                                     std::to_string(TOK_CHAR) + ":.",
                                     std::to_string(TOK_WORD) + ":x",
                                     std::to_string(TOK_NUMBER) + ":.5",
                                     std::to_string(TOK_NUMBER) + ":1e-3",
                                     std::to_string(TOK_COMMENT) + ":// to the end",
                                     std::to_string(TOK_DIRECTIVE) + ":#end"};
    EXPECT_EQ(got, want);
    // Two line breaks come before #end, and lines count from 1.
    EXPECT_EQ(t.back().line, 3);
    // The second text opens two comments and closes one, so a tokenizer that ignored nesting would
    // accept it.
    for (const char *open : {"sphere { \"no end", "/* /* */ still open"}) {
        SCOPED_TRACE(open);
        EXPECT_EQ(tokenize_scene(open, &t, &bad), 1);
        EXPECT_EQ(bad, 1);
    }
}

TEST(SceneStatements, TopLevelObjectsCamerasBlocksAndCalls)
{
    // "#declare R = 2 sphere" has no semicolon: the value has to end at 2 for the sphere to count
    // as an object of the scene. The shapes inside the declared union must not count.
    std::string text = "// a scene\n#version 3.7;\n#include \"colors.inc\"\n"
                       "#declare Thing = union { sphere { 0, 1 } box { 0, 1 } };\n"
                       "#declare R = 2 sphere { 0, R }\n"
                       "object { Thing translate x }\n"
                       "#while (R < 3) box { 0, R } #declare R = R + 1; #end\n"
                       "#declare Cam = camera { location <0, 1, -5> look_at 0 }\n"
                       "#if (1) camera { Cam rotate y*10 } #else camera { location 1 #if (0) "
                       "angle 20 #end } #end\n"
                       "Grass(12)\nlight_source { <1, 2, 3> color 1 }\n";
    std::vector<scene_token> t;
    scene_structure s;
    ASSERT_EQ(parse(text, &t, &s), 0);
    // header_at is the offset just past the version directive, whose 13 characters, semicolon
    // included, end there.
    EXPECT_EQ(text.substr((size_t)s.header_at - 13, 13), "#version 3.7;");
    // The four are the sphere after R, the object, the box in the loop and the light. The box
    // counts once, since the text is read and the loop is not run; Grass(12) goes to the calls
    // instead.
    ASSERT_EQ(s.objects.size(), 4u);
    EXPECT_STREQ(s.objects[0].kind, "sphere");
    EXPECT_STREQ(s.objects[1].kind, "object");
    EXPECT_STREQ(s.objects[1].declared, "Thing");
    EXPECT_STREQ(s.objects[2].kind, "box");
    EXPECT_STREQ(s.objects[2].block, "while");
    EXPECT_STREQ(s.objects[3].kind, "light_source");
    // close is the offset of the brace itself, not the one after it.
    EXPECT_EQ(text[(size_t)s.objects[1].close], '}');
    // The declared camera and one from each branch of the #if: conditions are not evaluated here,
    // so the #else camera is found although the condition is 1.
    ASSERT_EQ(s.cameras.size(), 3u);
    EXPECT_TRUE(s.cameras[0].declared);
    EXPECT_STREQ(s.cameras[0].name, "Cam");
    ASSERT_EQ(s.cameras[1].items.size(), 2u);
    EXPECT_EQ(s.cameras[1].items[0].kind, ITEM_BASE);
    EXPECT_STREQ(s.cameras[1].items[0].word, "Cam");
    EXPECT_STREQ(s.cameras[1].items[1].word, "rotate");
    const camera_item &r = s.cameras[1].items[1];
    // A value starts right after its keyword, with the space, and stops before the space that
    // precedes the closing brace.
    EXPECT_EQ(text.substr((size_t)r.value_begin, (size_t)(r.value_end - r.value_begin)), " y*10");
    // The directives between items are runs of their own.
    std::vector<int> kinds;
    // The third camera reads as location 1, then #if (0), then angle 20, then #end, which gives
    // the four kinds below.
    for (const camera_item &i : s.cameras[2].items) kinds.push_back(i.kind);
    EXPECT_EQ(kinds,
              (std::vector<int>{ITEM_KEYWORD, ITEM_DIRECTIVE, ITEM_KEYWORD, ITEM_DIRECTIVE}));
    ASSERT_EQ(s.calls.size(), 1u);
    EXPECT_STREQ(s.calls[0].name, "Grass");
    ASSERT_EQ(s.includes.size(), 1u);
    EXPECT_EQ(s.includes[0].name, "colors.inc");
}

TEST(SceneStatements, AStructureThatCannotBeFollowedIsRefused)
{
    // Each scene is paired with a part of the message it must give. An unclosed brace is reported
    // at the line that opens it, a stray brace or #end at its own line.
    const char *const cases[][2] = {{"sphere { 0, 1\n", "line 1"},
                                    {"#if (1)\nsphere { 0, 1 }\n", "#if without its #end"},
                                    {"sphere { 0, 1 }\n}\n", "line 2"},
                                    {"#end\n", "line 1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c[0]);
        std::vector<scene_token> t;
        scene_structure s;
        std::string err;
        EXPECT_EQ(parse(c[0], &t, &s, &err), 1);
        EXPECT_NE(err.find(c[1]), std::string::npos) << err;
    }
}

TEST(Probe, KeepsTheScenesLinesAndReadsItsRecords)
{
    std::string text = "#version 3.7;\n#declare C = camera {\n  location <0, 1, -5>\n"
                       "  look_at 0 // there\n}\ncamera { C\n  rotate y*10 }\n"
                       "sphere { 0, 1 }\nlight_source { <1, 2, 3>\n color 1 translate x }\n";
    std::vector<scene_token> t;
    scene_structure s;
    ASSERT_EQ(parse(text, &t, &s), 0);
    std::string probe = probe_text(text, t, s, 1, 0, 1);
    // Every line of the scene is the same line of the probe (the probe's
    // own end comes after them).
    std::string body = probe.substr(0, probe.rfind("\n#debug"));
    // Equal counts of line breaks let a line number in a POV-Ray message about the probe stand for
    // the scene too; the message at the end of this test depends on that.
    EXPECT_EQ(std::count(body.begin(), body.end(), '\n'),
              std::count(text.begin(), text.end(), '\n'))
        << probe;
    // POV-Ray's output as it wraps it, with a record cut over lines.
    std::string err =
        "Parsing...\n\nvelto-probe camera-begin 1\n3.700\nuse\n;\n"
        "\nvelto-probe camera-item 1\nrotate\n1.0\n0.0\n0.0\n0.0\n1.0\n0.0\n"
        "0.0\n0.0\n1.0\n0.5\n 0.0\n0.0\n;\n\nvelto-probe object 0\n-1\n-1\n-1\n1\n1\n1\n;\n"
        "velto-probe end\n;\nFile 'velto-probe.pov' line 12: Parse Error: halted\n";
    probe_result r;
    read_probe_output(err, 3, "velto-probe.pov", "/s.pov", &r);
    // The output counts as complete although it finishes with a parse error, because the end
    // record came before it.
    EXPECT_EQ(r.complete, 1);
    EXPECT_EQ(r.boxes[0].seen, 1);
    // An object's record holds three minima and then three maxima, so max[2] is its last number.
    EXPECT_EQ(r.boxes[0].max[2], 1);
    // The begin and the item are kept in the order they came; the object's record goes to the
    // boxes instead.
    ASSERT_EQ(r.camera.size(), 2u);
    // A move is 12 numbers, three rows of a matrix and then the translation, so v[9] is the shift
    // along x.
    EXPECT_EQ(r.camera[1].n, 12);
    EXPECT_EQ(r.camera[1].v[9], 0.5);
    // Without the end, POV-Ray's message, about the scene.
    read_probe_output("File 'velto-probe.pov' line 4: Parse Error: Expected\n 'object', } found\n"
                      "Fatal error in parser: Cannot parse input.\n",
                      3, "velto-probe.pov", "/s.pov", &r);
    // r still holds the first run's result, so reading must set complete back to 0. The message is
    // joined over its line break with one space, takes the scene's path for the probe's name, and
    // stops before the "Fatal error" line.
    EXPECT_EQ(r.complete, 0);
    EXPECT_EQ(r.message, "File '/s.pov' line 4: Parse Error: Expected 'object', } found");
}

TEST(Template, StringsAndCommentsPassZef3Unchanged)
{
    // Each scene is paired with text its template must contain. Within a string, % becomes chr(37)
    // and // is split between two parts of a concat, which leaves the string's value the same. A
    // block comment has no value to keep, so it is simply reworded, and a line comment stays as it
    // is.
    const char *const cases[][2] = {
        {"text { ttf \"a.ttf\" \"50% off\" 1, 0 }", "concat(\"50\", chr(37), \" off\")"},
        {"#include \"http://x.inc\"", "concat(\"http:/\", \"/x.inc\")"},
        {"#debug \"\\\"%\"", "concat(\"\\\"\", chr(37))"},
        {"/* 100% // */", "/* 100 percent / / */"},
        {"// 100% is fine here", "// 100% is fine here"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c[0]);
        std::vector<scene_token> t;
        scene_structure s;
        ASSERT_EQ(parse(c[0], &t, &s), 0);
        import_plan plan;
        plan.camera.exact = 0;
        std::string out = template_text(c[0], t, s, plan);
        EXPECT_NE(out.find(c[1]), std::string::npos) << out;
    }
}

TEST(EditorSpace, AxesFollowTheScenesUpAndHand)
{
    struct axes_case {
        const char *what;
        dvec up, direction;
        int handed;
        const char *want; // the POV-Ray axes of the editor's x, y, z
    };
    // The editor's z takes the scene's up, its y the axis closest to the view direction, and x the
    // sign that keeps the hand. Looking back, (0.2, -0.1, -1) is mostly -z, so y is -z and x has
    // to turn to -x as well, or the space would be mirrored.
    const axes_case cases[] = {{"POV-Ray's own", {0, 1, 0}, {0, 0, 1}, 1, "+x +z +y"},
                               {"looking back", {0, 1, 0}, {0.2, -0.1, -1}, 1, "-x -z +y"},
                               {"right-handed, y up", {0, 1, 0}, {0, 0, 1}, -1, "-x +z +y"},
                               {"right-handed, z up", {0, 0, 1}, {0, 1, 0}, -1, "+x +y +z"}};
    for (const axes_case &c : cases) {
        SCOPED_TRACE(c.what);
        editor_space sp;
        choose_axes(c.up, c.direction, c.handed, &sp);
        std::string got;
        for (int i = 0; i < 3; i++)
            got += std::string(i ? " " : "") + (sp.sign[i] < 0 ? "-" : "+") + "xyz"[sp.axis[i]];
        EXPECT_EQ(got, c.want);
        // velto.inc's camera has the hand of -mirror.
        EXPECT_EQ(-space_mirror(sp), c.handed);
        // Three different sizes and one negative, so a swapped axis or a lost sign shows. The
        // comparison is exact because changing axes and signs rounds nothing.
        dvec p{1.5, -2, 3};
        dvec back = pov_point(sp, editor_point(sp, p));
        EXPECT_EQ(back.x, p.x);
        EXPECT_EQ(back.y, p.y);
        EXPECT_EQ(back.z, p.z);
    }
    // The unit is a round number that fits the scene into the views.
    const double sizes[][2] = {{10, 0.05}, {300, 1}, {301, 2}, {0.3, 0.001}, {1200, 5}};
    // The expected units are the smallest of 1, 2 or 5 times a power of ten that keep the longest
    // side within 300 units: 300 fits with 1, 301 needs 2 (150.5 units), and 10 needs 0.05 (200
    // units), as 0.02 would give 500.
    for (const auto &c : sizes) {
        editor_space sp;
        // The other sides are a tenth of the first and zero, so the first alone decides the unit.
        choose_scale({0, 0, 0}, {c[0], c[0] * 0.1, 0}, &sp);
        EXPECT_DOUBLE_EQ(sp.unit, c[1]) << c[0];
    }
    char text[40];
    number_text(10, text, (int)sizeof text);
    EXPECT_STREQ(text, "10");
    // Negative zero must lose its sign in the text.
    number_text(-0.0, text, (int)sizeof text);
    EXPECT_STREQ(text, "0");
    // This sum is not the double nearest to 0.3, so text shortened to "0.3" would read back as
    // another number.
    number_text(0.1 + 0.2, text, (int)sizeof text);
    EXPECT_EQ(strtod(text, nullptr), 0.1 + 0.2);
}

// A record of the probe.
probe_record item(int k, const char *word, std::vector<double> v)
{
    // The values are copied without a check against the size of p.v, so callers pass no more than
    // it holds; the longest here is a move of 12.
    probe_record p;
    p.kind = PROBE_CAMERA_ITEM;
    p.camera = k;
    snprintf(p.word, sizeof p.word, "%s", word);
    p.n = (int)v.size();
    for (size_t i = 0; i < v.size(); i++) p.v[i] = v[i];
    return p;
}

// Sets no kind and so relies on the default of probe_record. The declared flag tells a camera that
// is only named from one the scene uses.
probe_record begin(int k, double version, const char *declared = nullptr)
{
    probe_record p;
    p.camera = k;
    p.version = version;
    p.declared = declared != nullptr;
    if (declared) snprintf(p.name, sizeof p.name, "%s", declared);
    return p;
}

probe_record end(int k)
{
    probe_record p;
    p.kind = PROBE_CAMERA_END;
    p.camera = k;
    return p;
}

// The tolerance allows for the rounding of square roots and tangents in the solved vectors.
void expect_vec(dvec got, dvec want)
{
    EXPECT_NEAR(got.x, want.x, 1e-12);
    EXPECT_NEAR(got.y, want.y, 1e-12);
    EXPECT_NEAR(got.z, want.z, 1e-12);
}

TEST(CameraSolve, AsPovRayWorksItOut)
{
    pov_camera c;
    // Without records there is no camera, yet the result is exact and holds default vectors. The
    // same c serves the calls below, so each call must replace what the one before left.
    solve_camera({}, &c);
    EXPECT_EQ(c.found, 0);
    EXPECT_EQ(c.exact, 1);
    expect_vec(c.right, {1.33, 0, 0});

    // look_at before location, angle before right: the order does not
    // matter from 3.5 on; the direction's length gives the angle.
    solve_camera({begin(0, 3.7), item(0, "look_at", {0, 0, 0}), item(0, "angle", {90}),
                  item(0, "right", {2, 0, 0}), item(0, "location", {0, 0, -10}), end(0)},
                 &c);
    EXPECT_EQ(c.exact, 1);
    // An angle of 90 with a right of length 2 gives a direction of length 1 / tan 45 = 1. Had the
    // angle acted at once on the default right of 1.33, the length would be 0.665.
    expect_vec(c.direction, {0, 0, 1});
    expect_vec(c.right, {2, 0, 0});
    expect_vec(c.up, {0, 1, 0});

    // A declared camera, used with a move: the move comes after its look_at.
    const double turn[12] = {0, 0, -1, 0, 1, 0, 1, 0, 0, 5, 0, 0}; // rotate y*90, translate 5x
    std::vector<double> t(turn, turn + 12);
    solve_camera({begin(0, 3.7, "Cam"), item(0, "location", {0, 0, -10}),
                  item(0, "look_at", {0, 0, 0}), end(0), begin(1, 3.7), item(1, "base", {}),
                  item(1, "rotate", t), end(1)},
                 &c);
    // The base item carries no name here, so it cannot be matched to Cam: a camera is found, but
    // the result is not exact.
    EXPECT_EQ(c.found, 1);
    EXPECT_EQ(c.exact, 0) << "a camera identifier the importer did not see";
    std::vector<probe_record> records = {begin(0, 3.7, "Cam"),
                                         item(0, "location", {0, 0, -10}),
                                         item(0, "look_at", {0, 0, 0}),
                                         end(0),
                                         begin(1, 3.7),
                                         item(1, "base", {}),
                                         item(1, "rotate", t),
                                         end(1)};
    // item() cannot set a name, so it is filled in afterwards; index 5 is the base item and has to
    // follow any change to the list above.
    snprintf(records[5].name, sizeof records[5].name, "%s", "Cam");
    solve_camera(records, &c);
    EXPECT_EQ(c.exact, 1);
    // The turn takes (0, 0, -10) to (-10, 0, 0) and the shift of 5 then gives (-5, 0, 0).
    // Direction and right are turned but not shifted.
    expect_vec(c.location, {-5, 0, 0});
    expect_vec(c.direction, {1, 0, 0});
    expect_vec(c.right, {0, 0, -1.33});

    // Before 3.5 each item acts at once: look_at, then the move.
    solve_camera({begin(0, 3.1), item(0, "location", {0, 0, -10}), item(0, "look_at", {0, 0, 0}),
                  item(0, "rotate", t), item(0, "location", {0, 0, -20}), end(0)},
                 &c);
    // The last location replaces the moved one, while the direction keeps the turn: look_at has
    // already acted and does not aim again from the new place.
    expect_vec(c.location, {0, 0, -20});
    expect_vec(c.direction, {1, 0, 0});

    // What the editor's camera view cannot show.
    for (const char *w : {"orthographic", "fisheye", "aperture"}) {
        // The reason must name the keyword, so that the user can tell what in the scene caused it.
        solve_camera({begin(0, 3.7), item(0, w, {}), end(0)}, &c);
        EXPECT_EQ(c.exact, 0) << w;
        EXPECT_NE(std::string(c.why).find(w), std::string::npos) << c.why;
    }
    // This direction is not at right angles to the default up (0, 1, 0), so the view is skewed and
    // cannot be exact.
    solve_camera({begin(0, 3.7), item(0, "direction", {0, 1, 1}), end(0)}, &c);
    EXPECT_EQ(c.exact, 0);
}

} // namespace
