// The syntax file and animation file reader, in both flavours.
#include <cfloat>
#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "model/held.h"
#include "model_fixture.h"

using ReaderTest = ModelTest;

static int count_keys(s_object *po)
{
    int n = 0;
    for (key *pk = po ? po->first_key : nullptr; pk; pk = pk->nxt_key) n++;
    return n;
}

TEST_F(ReaderTest, KeyLineWithTabsBlanksAndComment)
{
    ASSERT_EQ(
        load("Object Ball (10,10,10)\n  10\tlocation   ( 1 , 2 , 3 )   easeto 50 // moves\nend\n"),
        0);
    s_object *po = find_object("ball");
    ASSERT_NE(po, nullptr);
    key *pk = po->first_key;
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(pk->frame_nbr, 10);
    EXPECT_EQ(pk->key_cd, 1u);
    EXPECT_FLOAT_EQ(pk->arg1, 1);
    EXPECT_FLOAT_EQ(pk->arg2, 2);
    EXPECT_FLOAT_EQ(pk->arg3, 3);
    EXPECT_EQ(pk->easeto, 50u);
    // Not given in the file: 0 in both programs, as zef3 renders it.
    EXPECT_EQ(pk->easefrom, 0u);
    EXPECT_EQ(pk->relative, 0u);
    EXPECT_EQ(g_err_flg, 0);
}

TEST_F(ReaderTest, KeyLineErrorsFreeEverything)
{
    struct Case {
        const char *line;
        const char *message;
    } cases[] = {
        {"-5 location (1,2,3)", "Expected frame number"},
        {"5a location (1,2,3)", "Expected frame number"},
        {"object other (1,1,1)", "Expected frame number"},
        {"path p2", "Expected frame number"},
        {"10 location (1,2,3) easeto", "Expected number"},
        {"10 location (1,2,3) easefrom 5x", "Expected number"},
        {"10 location (1,2,3) speed", "Expected number"},
        {"10 Colour (1,2,3)", "Unknown attrib (colour)"},
        {"10", "Unknown attrib ()"},
        {"10 location 1,2,3", "Expecting ( or < after command"},
        {"10 path p1 5", "Expecting ( or < after command"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        std::string file = "path p1\n(0,0,0)\nend\nobject ball (1,1,1)\n1 location (0,0,0)\n";
        file += std::string(c.line) + "\n1 location (5,5,5)\nend\n";
        EXPECT_EQ(load(file), 1);
        EXPECT_NE(out_text.find(report(c.message, 6)), std::string::npos) << out_text;
        EXPECT_EQ(start_object, nullptr);
        EXPECT_EQ(start_path, nullptr);
    }
}

TEST_F(ReaderTest, FormatOutsideTheTableFailsSilently)
{
    EXPECT_EQ(load("object ball (1,1,1)\n1 broken (1,2,3)\nend\n"), 1);
    EXPECT_EQ(out_text.find("ERROR"), std::string::npos);
    EXPECT_EQ(out_text.find("line"), std::string::npos);
    EXPECT_EQ(start_object, nullptr);
}

TEST_F(ReaderTest, ModifiersAndValueSyntax)
{
    ASSERT_EQ(load("object a (1,1,1)\n"
                   "10 location (1, 2, 3) relative easefrom 100\n"
                   "11 location <1.5,-2,0> wobble 7 easeto 0\n"
                   "12 location (1.5, -2, 0>\n"
                   "13 radius 5\n"
                   "14 radius (5) easeto 3\n"
                   "15 radius <5>\n"
                   "16 location (1)\n"
                   "17 location (1,2,3,4) easeto 4\n"
                   "18 path Loop (30, 0.25, 1)\n"
                   "end\n"),
              0);
    s_object *po = find_object("a");
    ASSERT_EQ(count_keys(po), 9);
    key *k = po->first_key;
    EXPECT_EQ(k->relative, 1u);
    EXPECT_EQ(k->easefrom, 100u);
    k = k->nxt_key;
    EXPECT_FLOAT_EQ(k->arg1, 1.5f);
    EXPECT_FLOAT_EQ(k->arg2, -2);
    EXPECT_EQ(k->easeto, 0u);
    k = k->nxt_key;
    EXPECT_FLOAT_EQ(k->arg1, 1.5f);
    EXPECT_FLOAT_EQ(k->arg2, -2);
    EXPECT_FLOAT_EQ(k->arg3, 0);
    for (int i = 0; i < 3; i++) {
        k = k->nxt_key;
        EXPECT_EQ(k->key_cd, 5u);
        EXPECT_FLOAT_EQ(k->arg1, 5);
    }
    EXPECT_EQ(po->first_key->nxt_key->nxt_key->nxt_key->nxt_key->easeto, 3u);
    k = k->nxt_key; // missing components read as 0
    EXPECT_FLOAT_EQ(k->arg1, 1);
    EXPECT_FLOAT_EQ(k->arg2, 0);
    EXPECT_FLOAT_EQ(k->arg3, 0);
    k = k->nxt_key; // a fourth component is skipped
    EXPECT_FLOAT_EQ(k->arg3, 3);
    EXPECT_EQ(k->easeto, 4u);
    k = k->nxt_key;
    EXPECT_EQ(k->key_cd, 0u);
    EXPECT_STREQ(k->pname, "loop");
    EXPECT_FLOAT_EQ(k->arg1, 30);
    EXPECT_FLOAT_EQ(k->arg2, 0.25f);
}

TEST_F(ReaderTest, ObjectLines)
{
    ASSERT_EQ(load("object Ball (10.9,-3.5,7) 0 linkto Base yyyNNnnnnnnyyy\nend\n"
                   "object plain (1,1,1) 1 linkto\nend\n"
                   "object averyveryverylongobjectname (1,1,1) linkto "
                   "anotherveryverylongparentname yy\nend\n"),
              0);
    s_object *po = find_object("ball");
    ASSERT_NE(po, nullptr);
    EXPECT_EQ(po->prvx, 10);
    EXPECT_EQ(po->prvy, -3);
    EXPECT_EQ(po->prvz, 7);
    EXPECT_EQ(po->visible, 0);
    EXPECT_STREQ(po->link_nm, "base");
    EXPECT_STREQ(po->link_typ, "yyynnnnnnnn");
    s_object *plain = find_object("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->link_nm, "");
    EXPECT_STREQ(plain->link_typ, "nnnnnnnnnnn");
    s_object *cut = find_object("averyveryverylongobj");
    ASSERT_NE(cut, nullptr);
    EXPECT_STREQ(cut->link_nm, "anotherveryverylongp");
    EXPECT_STREQ(cut->link_typ, "yynnnnnnnnn");
}

TEST_F(ReaderTest, ObjectLineWithoutVectorStopsReading)
{
    EXPECT_EQ(load("object first (1,1,1)\nend\nobject second\nend\nobject third (1,1,1)\nend\n"),
              1);
    EXPECT_NE(out_text.find(report("Expecting ( or < after command", 3)), std::string::npos);
    EXPECT_NE(find_object("first"), nullptr);
    EXPECT_EQ(find_object("second"), nullptr);
    EXPECT_EQ(find_object("third"), nullptr);
}

TEST_F(ReaderTest, HeaderSettings)
{
    ASSERT_EQ(load("Command Render +I tmp_rndr.pov +O %N%%F%.TGA  \n"
                   "start 5\nstop 10\nstep 2\nlast 40\nwidth 320\nheight 200\n"
                   "input Scene.POV\noutput Out extra\nbogus 1\n"),
              0);
    // Trailing blanks collapse to one, which stays in the value.
    EXPECT_STREQ(pov_cmd, "render +i tmp_rndr.pov +o %n%%f%.tga ");
    EXPECT_EQ(strt_frm, 5);
    EXPECT_EQ(stop_frm, 10);
    EXPECT_EQ(step_frm, 2);
    EXPECT_EQ(last_frm, 40);
    EXPECT_EQ(iwidth, 320);
    EXPECT_EQ(iheight, 200);
    EXPECT_STREQ(pov_in, "scene.pov");
    EXPECT_STREQ(src_out, "out");
    EXPECT_STREQ(pov_out, "$$$%f%.TGA");

    // The next load resets the range but not the image size.
    ASSERT_EQ(load("start 5\nstop 10"), 0); // last line without a line end
    EXPECT_EQ(start_object, nullptr);
    EXPECT_EQ(strt_frm, 5);
    EXPECT_EQ(stop_frm, 10);
    EXPECT_EQ(last_frm, 30);
    EXPECT_EQ(step_frm, 1);
    EXPECT_EQ(iwidth, 320);
    EXPECT_STREQ(pov_cmd, "");
}

TEST_F(ReaderTest, PathBlockEndLines)
{
    ASSERT_EQ(load("path p1 0\n(1,1,1)\n   end\n"
                   "path p2\n(1,0,0)\nend // done\n(2,0,0)\nend \n(3,0,0)\nend\n"),
              0);
    s_path *p1 = find_path_by_name("p1");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->visible, 0);
    EXPECT_EQ(p1->np, 1);
    s_path *p2 = find_path_by_name("p2");
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->visible, 1);
    ASSERT_EQ(p2->np, 5);
    // A line that is no point takes the previous point.
    EXPECT_FLOAT_EQ(p2->v[1].x, 1);
    EXPECT_FLOAT_EQ(p2->v[2].x, 2);
    EXPECT_FLOAT_EQ(p2->v[3].x, 2);
    EXPECT_FLOAT_EQ(p2->v[4].x, 3);
    EXPECT_NE(out_text.find(report("Expecting ( or < after command", 6)), std::string::npos);
    EXPECT_NE(out_text.find(report("Expecting ( or < after command", 8)), std::string::npos);
    EXPECT_EQ(g_err_flg, VELTO_IS_EDITOR ? 0 : 1);
}

TEST_F(ReaderTest, PathPointLimit)
{
    std::string eleven = "path big\n";
    for (int i = 0; i < 11; i++) eleven += "(" + std::to_string(i) + ",0,0)\n";
    ASSERT_EQ(load(eleven + "end\n"), 0);
    s_path *pp = find_path_by_name("big");
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(pp->np, 11);
    EXPECT_FLOAT_EQ(pp->v[10].x, 10);

    EXPECT_EQ(load("path first\n(0,0,0)\nend\n" + eleven + "(11,0,0)\nend\n"), 1);
    EXPECT_NE(out_text.find(report("More than MAX_BEZPOINT points defined for path", 16)),
              std::string::npos)
        << out_text;
    EXPECT_EQ(find_path_by_name("big"), nullptr);
    EXPECT_NE(find_path_by_name("first"), nullptr);

    // A path block cut off by the end of the file is still created.
    ASSERT_EQ(load("path open\n(1,2,3)\n(4,5,6)"), 0);
    ASSERT_NE(find_path_by_name("open"), nullptr);
    EXPECT_EQ(find_path_by_name("open")->np, 2);
}

TEST_F(ReaderTest, PhysicalLinesLongerThanTheBuffer)
{
    // 263 characters are one line; the rest of the physical line is the next.
    std::string line(263, 'x');
    ASSERT_EQ(load(line + "start 7\n" + "//" + std::string(400, 'c') + "\n" + "stop 9\r\n"), 0);
    EXPECT_EQ(strt_frm, 7);
    EXPECT_EQ(stop_frm, 9);
}

TEST_F(ReaderTest, NumbersOutOfRange)
{
    ASSERT_EQ(load("start 99999999999999999999\nstop -99999999999999999999\n"
                   "object a (1e999,-1e999,nan)\n"
                   "99999999999999999999 location (1e400, 2, 3) easeto 99999999999999\nend\n"),
              0);
    EXPECT_EQ(strt_frm, FRAME_LIMIT);
    EXPECT_EQ(stop_frm, -FRAME_LIMIT);
    s_object *po = find_object("a");
    ASSERT_NE(po, nullptr);
    EXPECT_EQ(po->prvx, (int)VALUE_LIMIT);
    EXPECT_EQ(po->prvy, -(int)VALUE_LIMIT);
    EXPECT_EQ(po->prvz, 0);
    EXPECT_EQ(po->first_key->frame_nbr, FRAME_LIMIT);
    EXPECT_FLOAT_EQ(po->first_key->arg1, VALUE_LIMIT);
}

// One rule for every number read: NaN is 0, an infinity the limit on its
// side, and values are held to the field's range (key values, box sizes
// and path points to VALUE_LIMIT, frames to FRAME_LIMIT, the last frame to
// at least 1), so nothing non-finite reaches the motion code or the scene.
TEST_F(ReaderTest, NonFiniteAndHugeNumbersAreHeld)
{
    const float V = VALUE_LIMIT;
    struct {
        const char *text;
        float want;
    } numbers[] = {
        {"1e400", V},      {"-1e400", -V},
        {"inf", V},        {"-infinity", -V},
        {"nan", 0},        {"-nan", 0},
        {"1e-400", 0},     {"0x1p200", V},
        {"1e39", V},       {"999999.5", 999999.5f},
        {"-3.25", -3.25f},
    };
    for (auto &n : numbers) {
        std::string t = n.text;
        ASSERT_EQ(load("object a (" + t + ",1,1)\n1 location (" + t + ", 2, <" + t + ">\n" +
                       "2 radius " + t + "\nend\npath p\n(0," + t + ",0)\nend\n"),
                  0)
            << t;
        s_object *po = find_object("a");
        ASSERT_NE(po, nullptr);
        EXPECT_EQ(po->prvx, (int)n.want) << t;
        ASSERT_NE(po->first_key, nullptr);
        EXPECT_FLOAT_EQ(po->first_key->arg1, n.want) << t;
        EXPECT_FLOAT_EQ(po->first_key->nxt_key->arg1, n.want) << t;
        ASSERT_NE(find_path_by_name("p"), nullptr);
        EXPECT_FLOAT_EQ(find_path_by_name("p")->v[0].y, n.want) << t;
        free_objects();
    }
    struct {
        const char *line;
        int *field;
        int want;
    } frames[] = {
        {"last 2147483647", &last_frm, FRAME_LIMIT},
        {"last 0", &last_frm, 1},
        {"last -5", &last_frm, 1},
        {"start -99999999999", &strt_frm, -FRAME_LIMIT},
        {"stop 1000001", &stop_frm, FRAME_LIMIT},
        {"step 250", &step_frm, 250},
    };
    for (auto &f : frames) {
        ASSERT_EQ(load(std::string(f.line) + "\n"), 0) << f.line;
        EXPECT_EQ(*f.field, f.want) << f.line;
    }
}

// A missing file, and a directory or a named pipe in its place, cannot be
// opened (a pipe without a writer must not keep the reader waiting: the
// alarm ends a test that waits).
TEST_F(ReaderTest, MissingAnimationFile)
{
    mkdir((dir + "/folder.zef").c_str(), 0755);
    mkfifo((dir + "/pipe.zef").c_str(), 0644);
    alarm(10);
    for (const char *base : {"/missing.zef", "/folder.zef", "/pipe.zef"}) {
        free_objects();
        out_text.clear();
        std::string name = dir + base;
#if VELTO_IS_EDITOR
        EXPECT_EQ(load_file(name.c_str()), 1);
#else
        testing::internal::CaptureStdout();
        EXPECT_EQ(load_file(name.c_str()), 1);
        out_text = testing::internal::GetCapturedStdout();
#endif
        EXPECT_EQ(out_text, report("Unable to open file " + name, 0));
    }
    alarm(0);
}

#if !VELTO_IS_EDITOR
TEST_F(ReaderTest, GeneratorPrintsHeadingAndSummary)
{
    ASSERT_EQ(
        load("start 2\nstop 4\nstep 1\nwidth 64\nheight 48\ninput s.pov\ncommand pov +i%n%\n"), 0);
    std::string name = dir + "/anim.zef";
    EXPECT_EQ(out_text, "ZEF3 Animation Interpreter\n"
                        "Input file  : " +
                            name +
                            "\n"
                            "Start frame  : 2\n"
                            "Stop frame   : 4\n"
                            "Step         : 1\n"
                            "Source input : s.pov\n"
                            "Image file   : $$$%f%.TGA\n"
                            "Image width  : 64\n"
                            "Image height : 48\n"
                            "Raytracer    : pov +i%n%\n");
    // The summary follows an error report too.
    EXPECT_EQ(load("object a (1,1,1)\nx location (1,1,1)\nend\n"), 1);
    EXPECT_NE(out_text.find("ERROR: Expected frame number at line 2\nStart frame  : 1\n"),
              std::string::npos);
}
#endif

TEST_F(ReaderTest, SyntaxFile)
{
    EXPECT_EQ(hi_word, 7);
    EXPECT_STREQ(attribs[7].word, "@EOD");
    int idx = -5;
    char word[] = "RaDiUs";
    EXPECT_EQ(get_attrib_type(word, &idx), FMT_SCALAR);
    EXPECT_EQ(idx, 5);
    EXPECT_STREQ(word, "radius");
    char none[] = "nothing";
    EXPECT_EQ(get_attrib_type(none, &idx), -1);
    EXPECT_EQ(idx, 0);
    char path[] = "path";
    EXPECT_EQ(get_attrib_type(path, &idx), FMT_PATH);

    std::string many = "commas off\n";
    for (int i = 1; i <= 24; i++) many += "attr" + std::to_string(i) + " 1\n";
    syntax(many);
    EXPECT_EQ(hi_word, 24);
    EXPECT_STREQ(attribs[23].word, "attr23");
    EXPECT_STREQ(attribs[24].word, "@EOD");
    EXPECT_EQ(g_commas, 0);

    syntax("Commas On\nabcdefghijklmnopqrstuvwxyz 1\nnoformat\ncommas\ncommas maybe\n");
    EXPECT_EQ(g_commas, 1);
    EXPECT_EQ(hi_word, 3);
    EXPECT_STREQ(attribs[1].word, "abcdefghijklmnopq");
    EXPECT_EQ(attribs[1].format, 1);
    EXPECT_STREQ(attribs[2].word, "noformat");
    EXPECT_EQ(attribs[2].format, 0);
    syntax("commas off\ncommas maybe\n");
    EXPECT_EQ(g_commas, 0);
}

// A missing syntax file, and a directory or a named pipe in its place,
// cannot be opened.
TEST_F(ReaderTest, MissingSyntaxFile)
{
    mkdir((dir + "/folder.syn").c_str(), 0755);
    mkfifo((dir + "/pipe.syn").c_str(), 0644);
    alarm(10);
    for (const char *base : {"/none.syn", "/folder.syn", "/pipe.syn"}) {
        std::string name = dir + base;
        syntax_file = name.c_str();
        out_text.clear();
#if VELTO_IS_EDITOR
        EXPECT_EQ(load_syntax(), 1);
#else
        g_line_nbr = 0;
        g_err_flg = 0;
        testing::internal::CaptureStdout();
        EXPECT_EQ(load_syntax(), 1);
        out_text = testing::internal::GetCapturedStdout();
        EXPECT_EQ(g_err_flg, 1);
#endif
        EXPECT_EQ(out_text, report("Unable to open syntax file " + name, 0));
        EXPECT_EQ(hi_word, 1);
        EXPECT_STREQ(attribs[0].word, "path");
        EXPECT_STREQ(attribs[1].word, "@EOD");
    }
    alarm(0);
}

#if !VELTO_IS_EDITOR
// The generator reads the syntax file again for every animation; when it
// is gone by then, load_file hands that back (the program ends on it)
// instead of ending the program itself, and reads nothing.
TEST_F(ReaderTest, SyntaxFileGoneBeforeTheAnimation)
{
    std::string anim = write("walk.zef", "object ball (1,1,1)\n1 location (1,2,3)\nend\n");
    std::string name = dir + "/none.syn";
    syntax_file = name.c_str();
    free_objects();
    g_line_nbr = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(load_file(anim.c_str()), LOAD_NO_SYNTAX);
    out_text = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out_text, report("Unable to open syntax file " + name, 0));
    EXPECT_EQ(start_object, nullptr);
}
#endif

TEST_F(ReaderTest, IsNumber)
{
    EXPECT_EQ(is_number(""), 1);
    EXPECT_EQ(is_number("0123"), 1);
    EXPECT_EQ(is_number("-5"), 0);
    EXPECT_EQ(is_number("5a"), 0);
}

// "case keep" keeps the letters of command, input and output as read;
// "slash keep" lets a single '/' through, so only "//" starts a comment.
// Everything else is lower-cased and cut as without them.
// Files saved by text editors that begin them with the UTF-8 byte order
// mark read as without it: the first line is still a setting or an
// attribute of its own name, so the codes keep their meaning.
TEST_F(ReaderTest, ByteOrderMarkIsNoPartOfTheFirstLine)
{
    const std::string bom = "\xEF\xBB\xBF";
    syntax(bom + "commas off\n" + TEST_SYNTAX);
    EXPECT_EQ(g_commas, 0);
    EXPECT_EQ(hi_word, 7);
    syntax(bom + "// a comment first\r\n" + TEST_SYNTAX);
    EXPECT_EQ(hi_word, 7);
    EXPECT_STREQ(attribs[1].word, "location");
    ASSERT_EQ(load(bom + "last 44\nobject ball (1,2,3)\n1 location (4,5,6)\nend\n"), 0);
    EXPECT_EQ(last_frm, 44);
    s_object *po = find_object("ball");
    ASSERT_NE(po, nullptr);
    ASSERT_NE(po->first_key, nullptr);
    EXPECT_EQ(po->first_key->key_cd, 1u);
    // Only at the start of a file.
    ASSERT_EQ(load("last 44\n" + bom + "last 12\n"), 0);
    EXPECT_EQ(last_frm, 44);
}

TEST_F(ReaderTest, CaseKeepAndSlashKeep)
{
    const std::string anim =
        "Command POVRAY +Itmp_rndr.pov +Oframes/Out%F%.png +L/usr/share/Inc // note\n"
        "input Scenes/Stone.POV\noutput Stone extra\n"
        "Path Loop 1\n(1,2,3)\nEND\n"
        "Object Ball (1,1,1) 1 LinkTo Base YNY\n1 Location (1,2,3) EaseTo 50 // x\n1 PATH Loop "
        "(5,0,0)\nEND\n";
    struct Case {
        const char *settings, *cmd, *in, *out;
    } cases[] = {
        {"", "povray +itmp_rndr.pov +oframes", "scenes", "stone"},
        {"case keep\n", "POVRAY +Itmp_rndr.pov +Oframes", "Scenes", "Stone"},
        {"slash keep\n", "povray +itmp_rndr.pov +oframes/out%f%.png +l/usr/share/inc ",
         "scenes/stone.pov", "stone"},
        {"Case Keep\nslash keep\n", "POVRAY +Itmp_rndr.pov +Oframes/Out%F%.png +L/usr/share/Inc ",
         "Scenes/Stone.POV", "Stone"},
    };
    // The blank before a "//" comment stays in the value, as always.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings);
        syntax(std::string(c.settings) + TEST_SYNTAX);
        EXPECT_EQ(hi_word, 7);
        ASSERT_EQ(load(anim), 0) << out_text;
        EXPECT_STREQ(pov_cmd, c.cmd);
        EXPECT_STREQ(pov_in, c.in);
        EXPECT_STREQ(src_out, c.out);
        // Names, flags and words stay lower case whatever the settings.
        s_object *ball = find_object("ball");
        ASSERT_NE(ball, nullptr);
        EXPECT_STREQ(ball->link_nm, "base");
        EXPECT_EQ(std::string(ball->link_typ, 3), "yny");
        EXPECT_NE(find_path_by_name("loop"), nullptr);
        EXPECT_EQ(count_keys(ball), 2);
        ASSERT_NE(ball->first_key, nullptr);
        EXPECT_EQ(ball->first_key->nxt_key->easeto, 50u);
        EXPECT_STREQ(ball->first_key->pname, "loop");
        EXPECT_EQ(g_err_flg, 0);
    }

    // Only the exact setting lines are settings: "case" and "slash" may
    // still name attributes, and the syntax file itself keeps its rules.
    syntax("case 1\nslash 0 / x\nslash keep\nradius 1/2\ncase keep\n");
    EXPECT_EQ(hi_word, 4);
    EXPECT_STREQ(attribs[1].word, "case");
    EXPECT_EQ(attribs[2].format, 0);
    EXPECT_STREQ(attribs[3].word, "radius");
    EXPECT_EQ(attribs[3].format, 1);
    EXPECT_EQ(g_case_keep, 1);
    EXPECT_EQ(g_slash_keep, 1);
    syntax(TEST_SYNTAX);
    EXPECT_EQ(g_case_keep, 0);
    EXPECT_EQ(g_slash_keep, 0);
}
