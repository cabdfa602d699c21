// zef3 as a program: its messages, exit statuses and files, byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "run_program.h"
#include "tests/motion/eleven_point_path.h"

// Runs the zef3 program in a directory made for the test, then compares its printed text, exit
// status and the files it leaves with exact expected text. The fixture writes three inputs there:
// a syntax file, an animation and a scene template. A test alters one of them, calls zef3 with an
// animation name and a frame, and looks at the scene file tmp_rndr.pov and the batch file
// $TMP_BAT.BAT. Nothing is cleared between runs inside one test, so checks that a file is absent
// depend on the order of runs and on explicit removals.
static const char SYNTAX[] = "location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\n";

static const char ANIMATION[] = "start 1\nstop 20\nwidth 64\nheight 48\n"
                                "input scene.pov\noutput out\n"
                                "command render +i tmp_rndr.pov +o %N%%F%.tga\n"
                                "object Ball (10,10,10)\n1 location (1,2,3)\nend\n";

// The comments and the capital T are here to be changed: with the plain syntax file, "// header"
// leaves an empty line, "// moves" leaves only the space before it, and Translate comes out in
// lower case.
static const char TEMPLATE[] = "// header\n"
                               "Translate <%Ball Location%> // moves\n"
                               "frame %F% size %W%x%H%\n";

// Builds the block printed before the frame is made. The caller passes cmd as the program shows
// it, which means lower case unless the syntax file says "case keep". Step is 1 although ANIMATION
// sets none, and the image file line reads $$$%f%.TGA even with "output out".
static std::string summary(const char *file, const char *cmd)
{
    return std::string("ZEF3 Animation Interpreter\n") + "Input file  : " + file + "\n" +
           "Start frame  : 1\n"
           "Stop frame   : 20\n"
           "Step         : 1\n"
           "Source input : scene.pov\n"
           "Image file   : $$$%f%.TGA\n"
           "Image width  : 64\n"
           "Image height : 48\n"
           "Raytracer    : " +
           cmd + "\n";
}

class Zef3Test : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        dir = make_dir();
        // The program is never told this name on its command line; it looks for velto.syn by
        // itself, so the name must match.
        write_file(dir + "/velto.syn", SYNTAX);
        write_file(dir + "/walk.zef", ANIMATION);
        write_file(dir + "/scene.pov", TEMPLATE);
    }
    void TearDown() override { remove_dir(dir); }
    // Takes the arguments without the program's own path, which is put in front here. The vector
    // is a copy, so a caller can reuse its list.
    ProgramRun zef3(std::vector<std::string> args)
    {
        args.insert(args.begin(), ZEF3_PATH);
        return run_program(args, dir);
    }
    std::string file(const char *name) { return read_file_text(dir + "/" + name); }
    bool exists(const char *name) { return file_exists(dir + "/" + name); }
};

TEST_F(Zef3Test, FrameRun)
{
    ProgramRun r = zef3({"walk.zef", "12"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, summary("walk.zef", "render +i tmp_rndr.pov +o %n%%f%.tga") +
                         "frame 12\nrender +i tmp_rndr.pov +o out0012.tga\n");
    // The frame number is plain in the scene file (12) but padded to four digits in the command
    // (0012).
    EXPECT_EQ(file("tmp_rndr.pov"),
              "\ntranslate <1.000000, 2.000000, 3.000000> \nframe 12 size 64x48\n");
    EXPECT_EQ(file("$TMP_BAT.BAT"), "render +i tmp_rndr.pov +o out0012.tga\n");
}

TEST_F(Zef3Test, FrameArgumentBelowOneOrNotANumber)
{
    // Zero, a word and a negative number all fall back to frame 1 instead of being refused.
    for (const char *arg : {"0", "x", "-7"}) {
        SCOPED_TRACE(arg);
        ProgramRun r = zef3({"walk.zef", arg});
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("frame 1\nrender +i tmp_rndr.pov +o out0001.tga\n"),
                  std::string::npos);
    }
}

TEST_F(Zef3Test, UsageAndMissingSyntaxFile)
{
    ProgramRun r = zef3({"walk.zef"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Usage: zef3 tickfile frame\n");

    // Without the syntax file even a call with no arguments reports that file and not the usage
    // text, so the syntax file is read before the arguments are counted.
    std::remove((dir + "/velto.syn").c_str());
    for (auto args : {std::vector<std::string>{}, std::vector<std::string>{"walk.zef", "3"}}) {
        r = zef3(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "ERROR: Unable to open syntax file velto.syn at line 0\n");
    }
    EXPECT_FALSE(exists("tmp_rndr.pov"));
    EXPECT_FALSE(exists("$TMP_BAT.BAT"));
}

TEST_F(Zef3Test, MissingAnimationFile)
{
    ProgramRun r = zef3({"none.zef", "3"});
    // Unlike a missing syntax file, a missing animation still exits with 0. The exact comparison
    // below also shows that no summary is printed.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "ERROR: Unable to open file none.zef at line 0\n");
    EXPECT_FALSE(exists("tmp_rndr.pov"));
    EXPECT_FALSE(exists("$TMP_BAT.BAT"));
}

TEST_F(Zef3Test, ErrorsWhileReading)
{
    // Reading stopped: no scene file, no batch file.
    write_file(dir + "/walk.zef",
               std::string(ANIMATION) + "object b (1,1,1)\n5a location (1,1,1)\nend\n");
    ProgramRun r = zef3({"walk.zef", "3"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("ERROR: Expected frame number at line 12\nStart frame  : 1\n"),
              std::string::npos);
    EXPECT_FALSE(exists("tmp_rndr.pov"));
    EXPECT_FALSE(exists("$TMP_BAT.BAT"));

    // Reading went on after a bad path point: the scene file, no batch file.
    write_file(dir + "/walk.zef", std::string(ANIMATION) + "path p\n(1,1,1)\nend // x\nend\n");
    r = zef3({"walk.zef", "3"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("ERROR: Expecting ( or < after command at line 13\n"), std::string::npos);
    EXPECT_EQ(r.out.find("frame 3"), std::string::npos);
    EXPECT_TRUE(exists("tmp_rndr.pov"));
    EXPECT_FALSE(exists("$TMP_BAT.BAT"));
}

TEST_F(Zef3Test, OutputNameThatAShellWouldTakeIsRefused)
{
    // The output name is pasted into the command a shell runs: a name with
    // a character the shell takes is an error of its line, and the frame
    // gets no batch file.  File names as users write them go through.
    struct {
        const char *name;
        // The first refused character from the left, which the message must name:
        // "x;touch${ifs}canary" also holds a '$', but ';' comes first. The names are in lower case
        // because the reader folds case here and the message is compared with the name as written.
        char taken;
    } bad[] = {{"x$(touch${ifs}canary)", '$'},
               {"x`touch${ifs}canary`", '`'},
               {"x;touch${ifs}canary", ';'},
               {"x|touch${ifs}canary", '|'},
               {"x&&touch${ifs}canary", '&'},
               {"x'y'", '\''},
               {"x>canary", '>'}};
    for (auto &c : bad) {
        SCOPED_TRACE(c.name);
        std::string zef = std::string(ANIMATION);
        zef.replace(zef.find("output out"), 10, std::string("output ") + c.name);
        write_file(dir + "/walk.zef", zef);
        ProgramRun r = zef3({"walk.zef", "3"});
        EXPECT_NE(r.out.find(std::string("ERROR: Output name ") + c.name +
                             " holds a character a shell would take (" + c.taken + ") at line 6\n"),
                  std::string::npos)
            << r.out;
        // Holds only while the refused names run before the accepted ones, which do leave a batch
        // file.
        EXPECT_FALSE(exists("$TMP_BAT.BAT"));
        EXPECT_FALSE(exists("canary"));
    }
    // The last name ends in a two-byte UTF-8 letter, so bytes above 127 must pass unchanged.
    for (const char *good : {"walk-1_a.b", "walk+2,x@y:z=1", "caf\xc3\xa9"}) {
        SCOPED_TRACE(good);
        std::string zef = std::string(ANIMATION);
        zef.replace(zef.find("output out"), 10, std::string("output ") + good);
        write_file(dir + "/walk.zef", zef);
        ProgramRun r = zef3({"walk.zef", "3"});
        EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
        EXPECT_EQ(file("$TMP_BAT.BAT"),
                  std::string("render +i tmp_rndr.pov +o ") + good + "0003.tga\n");
    }
}

TEST_F(Zef3Test, TemplateErrorsKeepTheOldBatchFile)
{
    // Known text, so that a batch file left alone can be told from one rewritten or emptied.
    write_file(dir + "/$TMP_BAT.BAT", "old\n");
    write_file(dir + "/scene.pov", "a <%ghost location%> b\nc %ball color% %ball%\nlast line\n");
    ProgramRun r = zef3({"walk.zef", "3"});
    EXPECT_EQ(r.status, 0);
    // The double space in "Attribute  not found" is an empty attribute name, from %ball% with
    // nothing after the object. The exact match also shows that neither the frame line nor the
    // command is printed after such errors.
    EXPECT_EQ(r.out, summary("walk.zef", "render +i tmp_rndr.pov +o %n%%f%.tga") +
                         "  ERROR: \"Object ghost not found\" in scene.pov\n\n"
                         "  ERROR: \"Attribute  not found\" in scene.pov\n\n");
    // Errors don't stop the template: a failed macro becomes empty text and the lines after it are
    // still written. The space after the colour is the template's own, between the two macros.
    EXPECT_EQ(file("tmp_rndr.pov"), "a <> b\nc 0.000000, 0.000000, 0.000000 \nlast line\n");
    EXPECT_EQ(file("$TMP_BAT.BAT"), "old\n");
}

TEST_F(Zef3Test, TemplateAndSceneFileNames)
{
    struct Case {
        // The scene file takes its extension from the input name, in lower case, and has none if
        // the input has none.
        const char *input, *scene;
    } cases[] = {
        {"scene.inc", "tmp_rndr.inc"}, {"scene", "tmp_rndr"}, {"sub\\Scene.POV", "tmp_rndr.pov"}};
    std::filesystem::create_directory(dir + "/sub");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        std::string input = c.input;
        if (input.find('\\') != std::string::npos)
            input = "sub/scene.pov"; // a DOS directory separator, any case
        write_file(dir + "/" + input, "x %f%\n");
        std::string anim = ANIMATION;
        anim.replace(anim.find("scene.pov"), 9, c.input);
        write_file(dir + "/walk.zef", anim);
        ProgramRun r = zef3({"walk.zef", "4"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(read_file_text(dir + "/" + c.scene), "x 4\n");
        // The last case writes tmp_rndr.pov, which the checks further down expect to be absent.
        std::remove((dir + "/" + c.scene).c_str());
    }
    std::remove((dir + "/$TMP_BAT.BAT").c_str());
    // A missing template, and a named pipe in its place (which must not
    // keep the generator waiting for a writer).
    mkfifo((dir + "/pipe.pov").c_str(), 0644);
    // If the program blocked on opening the pipe, the unhandled SIGALRM would end the test program
    // after 20 seconds instead of letting it hang.
    alarm(20);
    for (const char *name : {"missing.pov", "pipe.pov"}) {
        // A second "input" line replaces the one in ANIMATION, so appending is enough to change
        // the template.
        write_file(dir + "/walk.zef", std::string(ANIMATION) + "input " + name + "\n");
        ProgramRun r = zef3({"walk.zef", "4"});
        EXPECT_NE(r.out.find(std::string("  ERROR: \"Unable to open source file ") + name +
                             "\" in " + name + "\n\n"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find("frame 4"), std::string::npos);
        EXPECT_FALSE(exists("tmp_rndr.pov"));
        EXPECT_FALSE(exists("$TMP_BAT.BAT"));
    }
    alarm(0);
}

TEST_F(Zef3Test, FileNamesFoundWhateverTheirCase)
{
    // The files get upper-case names while the argument, the "input" line and the program's own
    // velto.syn stay in lower case, so on a case-sensitive file system an exact lookup would miss
    // all three.
    std::rename((dir + "/walk.zef").c_str(), (dir + "/$RENDER.ZEF").c_str());
    std::rename((dir + "/scene.pov").c_str(), (dir + "/SCENE.POV").c_str());
    std::rename((dir + "/velto.syn").c_str(), (dir + "/VELTO.SYN").c_str());
    ProgramRun r = zef3({"$render.zef", "2"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("frame 2\n"), std::string::npos) << r.out;
    EXPECT_EQ(file("$TMP_BAT.BAT"), "render +i tmp_rndr.pov +o out0002.tga\n");
}

TEST_F(Zef3Test, CommandMacros)
{
    struct Case {
        const char *command, *batch;
    } cases[] = {
        {"pov %f% %f% %n% %n%", "pov 0009 %f% out %n%\n"},
        {"pov +i%N%.pov", "pov +iout.pov\n"},
        {"plain", "plain\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        std::string anim = ANIMATION;
        // The later "command" line wins over the one in ANIMATION.
        anim += std::string("command ") + c.command + "\n";
        write_file(dir + "/walk.zef", anim);
        ProgramRun r = zef3({"walk.zef", "9"});
        EXPECT_EQ(file("$TMP_BAT.BAT"), c.batch);
    }
}

// With "case keep" the command, the output name and the template's lines
// keep their case; the scene file is still tmp_rndr.pov, and the
// template is found whatever the case of its name.
TEST_F(Zef3Test, CaseKeptCommandAndTemplate)
{
    write_file(dir + "/velto.syn", std::string("case keep\n") + SYNTAX);
    std::string anim = ANIMATION;
    // 27 is the length of both lines with their line ends. Scene.POV differs from the file on
    // disk, scene.pov, only in case.
    anim.replace(anim.find("input scene.pov\noutput out\n"), 27, "input Scene.POV\noutput Out\n");
    anim += "command Render +Itmp_rndr.pov +O%n%%F%.TGA\n";
    write_file(dir + "/walk.zef", anim);
    ProgramRun r = zef3({"walk.zef", "9"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Source input : Scene.POV\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Raytracer    : Render +Itmp_rndr.pov +O%n%%F%.TGA\nframe 9\n"),
              std::string::npos)
        << r.out;
    // Macro names match in either case even when case is kept: %n% gives Out and %F% gives 0009,
    // while .TGA stays in capitals.
    EXPECT_EQ(file("$TMP_BAT.BAT"), "Render +Itmp_rndr.pov +OOut0009.TGA\n");
    EXPECT_EQ(file("tmp_rndr.pov"),
              "\nTranslate <1.000000, 2.000000, 3.000000> \nframe 9 size 64x48\n");
}

// A command that is empty once read (a single '/' starts a comment unless
// the syntax file says "slash keep") gets no batch file, never an empty one.
TEST_F(Zef3Test, NoRaytracerCommand)
{
    struct Case {
        const char *lines;
    } cases[] = {
        {""},
        {"command\n"},
        {"command  \t  // none\n"},
        {"command /usr/bin/povray +itmp_rndr.pov\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        std::string anim = ANIMATION;
        // Cuts the whole command line with its line end, so the first case leaves no command at
        // all and the others bring their own line end.
        anim.replace(anim.find("command"), anim.find("object") - anim.find("command"), c.lines);
        write_file(dir + "/walk.zef", anim);
        ProgramRun r = zef3({"walk.zef", "7"});
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(
            r.out.find(
                "Raytracer    : \n  ERROR: \"No raytracer command at frame 7\" in scene.pov\n\n"),
            std::string::npos)
            << r.out;
        // The line ends around "frame 7" matter, since the error message itself contains "at frame
        // 7".
        EXPECT_EQ(r.out.find("\nframe 7\n"), std::string::npos);
        EXPECT_TRUE(exists("tmp_rndr.pov"));
        EXPECT_FALSE(exists("$TMP_BAT.BAT"));
    }
    // With "slash keep" the same path is the command.
    write_file(dir + "/velto.syn", std::string("slash keep\n") + SYNTAX);
    // Reuses the walk.zef left by the last case, so the /usr/bin/povray case must stay last in the
    // table.
    ProgramRun r = zef3({"walk.zef", "7"});
    EXPECT_EQ(file("$TMP_BAT.BAT"), "/usr/bin/povray +itmp_rndr.pov\n") << r.out;
}

TEST_F(Zef3Test, PathOfElevenPointsIsEvaluated)
{
    // Every path the editor can make is evaluated: at frame F the object
    // is at u = (F - 1) / 10 along the shared 11-point path, where the
    // editor's curve is too.
    std::string path = "path p\n";
    // The path is left without its "end" so that it can be closed here and, further down, after a
    // twelfth point.
    for (int i = 0; i < ELEVEN; i++) {
        char line[80];
        snprintf(line, sizeof line, "(%g,%g,%g)\n", eleven_points[i][0], eleven_points[i][1],
                 eleven_points[i][2]);
        path += line;
    }
    write_file(dir + "/walk.zef", std::string(ANIMATION) + path + "end\n" +
                                      "object mover (1,1,1)\n1 path p (10, 0, 0)\nend\n");
    write_file(dir + "/scene.pov", "<%mover location%>\n");
    // These frames give u = 0, 0.3, 0.5, 0.7 and 1, so both ends of the path are covered.
    for (int frame : {1, 4, 6, 8, 11}) {
        ProgramRun r = zef3({"walk.zef", std::to_string(frame)});
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(exists("$TMP_BAT.BAT")) << frame;
        double got[3] = {0, 0, 0}, want[3];
        // Stops the test if fewer than three numbers are read, for then the comparison would use
        // the zeros put in got.
        ASSERT_EQ(
            sscanf(file("tmp_rndr.pov").c_str(), "<%lf, %lf, %lf>", &got[0], &got[1], &got[2]), 3)
            << file("tmp_rndr.pov");
        eleven_point_curve((frame - 1) / 10.0, want);
        // The tolerance leaves room for rounding: points go in through %g with six significant
        // digits, and the scene holds six decimals.
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(got[c], want[c], 1e-3) << "frame " << frame << " component " << c;
    }

    // A twelfth point the reader refuses already.
    write_file(dir + "/walk.zef", std::string(ANIMATION) + path + "(0,0,0)\nend\n");
    ProgramRun r = zef3({"walk.zef", "3"});
    EXPECT_NE(r.out.find("More than MAX_BEZPOINT points"), std::string::npos) << r.out;
}

TEST_F(Zef3Test, OutputFilesThatCannotBeCreated)
{
    // A directory in the way of the scene file: nothing is written, and the
    // run fails as one whose files cannot be written does.
    std::filesystem::create_directory(dir + "/tmp_rndr.pov");
    ProgramRun r = zef3({"walk.zef", "3"});
    // A file that can't be created gives status 1, whereas errors in the template leave it at 0.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("  ERROR: \"Unable to open temp file tmp_rndr.pov\" in scene.pov\n\n"),
              std::string::npos)
        << r.out;
    EXPECT_FALSE(exists("$TMP_BAT.BAT"));
    // Clears the way so that the second run can write its scene file and fail only on the batch
    // file.
    std::filesystem::remove(dir + "/tmp_rndr.pov");

    // A directory in the way of the batch file: the scene file is written.
    std::filesystem::create_directory(dir + "/$TMP_BAT.BAT");
    r = zef3({"walk.zef", "3"});
    EXPECT_EQ(r.status, 1);
    // The frame line and the command come before the error, so they are printed before the batch
    // file is opened.
    EXPECT_NE(
        r.out.find("frame 3\nrender +i tmp_rndr.pov +o out0003.tga\n"
                   "  ERROR: \"Unable to open temp batch file $TMP_BAT.BAT\" in scene.pov\n\n"),
        std::string::npos)
        << r.out;
    EXPECT_EQ(file("tmp_rndr.pov"),
              "\ntranslate <1.000000, 2.000000, 3.000000> \nframe 3 size 64x48\n");
}

// Numbers beyond float or not numbers at all reach the scene as the held
// values, never as "inf" or "nan" (which the raytracer refuses).
TEST_F(Zef3Test, NonFiniteKeyValuesReachTheSceneHeld)
{
    struct {
        // Overflow and infinity become 1000000 with their sign, and nan of either sign becomes 0.
        // 1e39 and 0x1p300 fit a double but not a float, so they are held too, while 2.5 passes
        // through.
        const char *value, *scene;
    } cases[] = {
        {"(1e400, nan, -inf)", "1000000.000000, 0.000000, -1000000.000000"},
        {"(-1e400, inf, -nan)", "-1000000.000000, 1000000.000000, 0.000000"},
        {"(1e39, 0x1p300, 2.5)", "1000000.000000, 1000000.000000, 2.500000"},
    };
    write_file(dir + "/scene.pov", "<%Ball Location%> %Ball Radius%\n");
    for (auto &c : cases) {
        // The radius has keys at frames 1 (nan) and 3 (1e400), while the location has only one, at
        // frame 1, and so must read the same at both frames.
        write_file(dir + "/walk.zef", std::string("input scene.pov\ncommand render\n"
                                                  "object Ball (10,10,10)\n1 location ") +
                                          c.value + "\n1 radius nan\n3 radius 1e400\nend\n");
        for (const char *frame : {"1", "3"}) {
            ProgramRun r = zef3({"walk.zef", frame});
            EXPECT_EQ(r.status, 0);
            std::string radius = frame[0] == '1' ? "0.000000" : "1000000.000000";
            EXPECT_EQ(file("tmp_rndr.pov"), std::string("<") + c.scene + "> " + radius + "\n")
                << c.value << " frame " << frame;
        }
    }
}
