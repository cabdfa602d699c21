// The animation file writer: its layout, and reading its files back.
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>

#include "model_fixture.h"

class WriterTest : public ModelTest {
protected:
    // Writes the animation in memory and returns the file without its
    // "Saved" line, which holds the time of writing.
    std::string written()
    {
        std::string path = dir + "/out.zef";
        EXPECT_EQ(create_objfile(path.c_str()), 0);
        std::string text = read("out.zef");
        std::regex saved(
            "// Saved    : [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\n\n");
        EXPECT_TRUE(std::regex_search(text, saved)) << text;
        return std::regex_replace(text, saved, "");
    }

    // create_objfile(path) with what it reported collected in out_text:
    // the editor's alerts, the generator's standard output.
    int write_reporting(const std::string &path)
    {
        out_text.clear();
#if VELTO_IS_EDITOR
        return create_objfile(path.c_str());
#else
        testing::internal::CaptureStdout();
        int result = create_objfile(path.c_str());
        out_text = testing::internal::GetCapturedStdout();
        return result;
#endif
    }

    void reset_header()
    {
        last_frm = 30;
        strt_frm = 1;
        stop_frm = 30;
        step_frm = 1;
        iwidth = 320;
        iheight = 240;
        std::strcpy(pov_in, "scene.pov");
        std::strcpy(pov_cmd, "povray +i%n%.pov");
        std::strcpy(file_nm, "DEMO.ZEF");
    }
};

static const char *const HEADER = "\n// VELTO Animation File\n"
                                  "// Filename : DEMO.ZEF\n"
                                  "//\n"
                                  "//\n\n"
                                  "last    30\n"
                                  "start   1\n"
                                  "stop    30\n"
                                  "step    1\n"
                                  "width   320\n"
                                  "height  240\n"
                                  "input   scene.pov\n"
                                  "output  tmp_rndr\n"
                                  "command povray +i%n%.pov\n";

TEST_F(WriterTest, EmptyAnimation)
{
    reset_header();
    std::strcpy(src_out, "other"); // always written as tmp_rndr
    EXPECT_EQ(written(), std::string(HEADER) + "\n\n// paths\n\n\n\n// objects\n\n");
}

TEST_F(WriterTest, PathObjectAndKeyLayout)
{
    reset_header();
    s_path *pp = new s_path;
    std::strcpy(pp->pname, "p1");
    ASSERT_EQ(pp->init(2), 0);
    pp->v[1].x = 1;
    pp->v[1].y = 2;
    pp->v[1].z = 3;
    insert_path(pp);

    s_object *po = new s_object;
    std::strcpy(po->oname, "ball");
    std::strcpy(po->link_nm, "base");
    std::memcpy(po->link_typ, "yyy", 3);
    insert_object(po);
    key *k = new key;
    k->frame_nbr = 5;
    k->key_cd = 1;
    k->arg1 = 1;
    k->arg2 = 2;
    k->arg3 = 3;
    k->easeto = 50;
    k->easefrom = 0;
    k->relative = 1;
    insert_key(k);
    k = new key;
    k->frame_nbr = 120;
    k->key_cd = 0;
    std::strcpy(k->pname, "p1");
    k->arg1 = 30;
    k->arg2 = 0.5f;
    k->easeto = 0;
    k->easefrom = 20;
    insert_key(k);
    k = new key;
    k->frame_nbr = 1234;
    k->key_cd = 5;
    k->arg1 = 0.25f;
    k->easeto = k->easefrom = 0;
    insert_key(k);
    k = new key;
    k->frame_nbr = 7;
    k->key_cd = 6; // a format the writer has no value for
    k->easeto = k->easefrom = 0;
    insert_key(k);

    s_object *base = new s_object;
    std::strcpy(base->oname, "base");
    base->visible = 0;
    base->prvx = 4;
    insert_object(base);

    EXPECT_EQ(written(),
              std::string(HEADER) +
                  "\n\n// paths\n\n"
                  "path p1 1\n"
                  "    (0.000000, 0.000000, 0.000000)\n"
                  "    (1.000000, 2.000000, 3.000000)\n"
                  "end\n\n"
                  "\n\n// objects\n\n"
                  "object ball  (10,10,10) 1 linkto base yyynnnnnnnn\n"
                  "      5 location     (1.000000, 2.000000, 3.000000) easeto 50 relative\n"
                  "      7 broken      \n"
                  "    120 path         p1  (30.000000, 0.500000, 0.000000) easefrom 20\n"
                  "    1234 radius       (0.250000)\n"
                  "end\n\n"
                  "object base  (4,10,10) 0\n"
                  "end\n\n");
}

TEST_F(WriterTest, UnopenableFileIsReported)
{
    std::string path = dir + "/no/such/dir/out.zef";
    EXPECT_EQ(write_reporting(path), 1);
    EXPECT_EQ(out_text, "Failed to open " + path + " for output\n");
}

// Sets a file size limit (writes beyond it fail as on a full disk, SIGXFSZ
// ignored) and lifts it when it goes out of scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        old_handler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_limit);
        rlimit now = old_limit;
        now.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_limit);
        signal(SIGXFSZ, old_handler);
    }

private:
    rlimit old_limit;
    void (*old_handler)(int);
};

// A write that fails after the file was opened is a failure, reported
// with the path: on the final flush (a small file on a full device), in
// the middle of the file (a file size limit well below its size), and in
// the stream form on the very first write.
TEST_F(WriterTest, FailedWriteIsReported)
{
    reset_header();
    EXPECT_EQ(write_reporting("/dev/full"), 1);
    EXPECT_EQ(out_text, "Failed to write /dev/full: No space left on device\n");

    // Enough paths for many buffers' worth of text.
    for (int i = 0; i < 200; i++) {
        s_path *pp = new s_path;
        std::snprintf(pp->pname, sizeof pp->pname, "p%d", i);
        ASSERT_EQ(pp->init(8), 0);
        insert_path(pp);
    }
    std::string path = dir + "/big.zef";
#if VELTO_IS_EDITOR
    // What the message line does after the failed write does not change
    // the reason given.
    report_fn old_message = message_fn;
    message_fn = [](const char *) { errno = ENOENT; };
#endif
    {
        FileSizeLimit limit(1000);
        EXPECT_EQ(write_reporting(path), 1);
    }
#if VELTO_IS_EDITOR
    message_fn = old_message;
#endif
    EXPECT_EQ(out_text, "Failed to write " + path + ": File too large\n");
    EXPECT_EQ(read("big.zef").size(), 1000u);
    // Without the limit the same animation is written whole.
    EXPECT_EQ(write_reporting(path), 0);
    EXPECT_EQ(out_text, "");
    EXPECT_GT(read("big.zef").size(), 50000u);

    // A stream that cannot be written fails without a message and leaves
    // no stream behind for the print_ functions.
    FILE *fp = std::fopen(path.c_str(), "r");
    ASSERT_NE(fp, nullptr);
    out_text.clear();
    EXPECT_EQ(print_objfile(fp), 1);
    EXPECT_EQ(out, nullptr);
    std::fclose(fp);
    EXPECT_EQ(out_text, "");
}

// Everything written reads back, except what the language changes: lower
// case and the output name.  An ease left out of a key line is 0 in both
// flavours, so the editor's zero eases survive a save.
// The longest command the model holds (255 characters, such as a render
// command whose macros brought long paths) reads back whole, and the line
// after it is still read.
TEST_F(WriterTest, LongestCommandReadsBackWhole)
{
    std::string command = "povray +i%n%.pov +o%n%%f%.png -d +l";
    command += std::string(POV_CMD_SIZE - 1 - command.size() - 6, 'p') + " +a0.3";
    ASSERT_EQ(command.size(), (size_t)POV_CMD_SIZE - 1);
    ASSERT_EQ(load("command " + command + "\nlast 44\n"), 0);
    ASSERT_EQ(pov_cmd, command);
    std::string path = dir + "/copy.zef";
    ASSERT_EQ(create_objfile(path.c_str()), 0);
    pov_cmd[0] = '\0';
    std::string copy = read("copy.zef");
    ASSERT_EQ(load(copy), 0);
    EXPECT_EQ(pov_cmd, command);
    EXPECT_EQ(last_frm, 44);
    EXPECT_EQ(out_text.find("ERROR"), std::string::npos) << out_text;
}

TEST_F(WriterTest, RoundTrip)
{
    ASSERT_EQ(load("start 3\nstop 12\nstep 3\nlast 44\nwidth 64\nheight 48\n"
                   "input Scene.Pov\noutput whatever\ncommand POVRAY +I%N%.pov +O%N%%F%.png -D\n"
                   "path Loop 0\n(0, 0, 0)\n(1.5, -2.25, 3)\n(100000, 0.000001, -7)\nend\n"
                   "path b 1\n(1,1,1)\nend\n"
                   "object Ball (12,10,-4) 0 linkto base ynyynnyyyyn\n"
                   "1 location (1,2,3)\n"
                   "1 rotate (0.5, 0.25, -1) easeto 30 easefrom 70 relative\n"
                   "5 scale (2,2,2) easeto 100\n"
                   "10 path loop (30, 0.25, 1) easefrom 5\n"
                   "10 radius (0.125) relative\n"
                   "10 color (0.1, 0.2, 0.3)\n"
                   "end\n"
                   "object base (10,10,10) 1\n20 location (-1,-2,-3)\nend\n"),
              0);
    // Capture the model as the writer sees it, then write and read back.
    std::string path = dir + "/copy.zef";
    ASSERT_EQ(create_objfile(path.c_str()), 0);
    std::string first = read("copy.zef");
    struct Snapshot {
        int frames[6];
        std::string cmd, in;
    } before{{strt_frm, stop_frm, step_frm, last_frm, iwidth, iheight}, pov_cmd, pov_in};

    std::string copy = first;
    ASSERT_EQ(load(copy), 0);
    Snapshot after{{strt_frm, stop_frm, step_frm, last_frm, iwidth, iheight}, pov_cmd, pov_in};
    EXPECT_EQ(std::memcmp(before.frames, after.frames, sizeof before.frames), 0);
    EXPECT_EQ(before.cmd, after.cmd);
    EXPECT_EQ(before.in, after.in);
    EXPECT_STREQ(src_out, "tmp_rndr");

    s_path *loop = find_path_by_name("loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->visible, 0);
    ASSERT_EQ(loop->np, 3);
    EXPECT_FLOAT_EQ(loop->v[1].y, -2.25f);
    EXPECT_FLOAT_EQ(loop->v[2].x, 100000);
    EXPECT_FLOAT_EQ(loop->v[2].y, 0.000001f);

    s_object *ball = find_object("ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->prvx, 12);
    EXPECT_EQ(ball->prvz, -4);
    EXPECT_EQ(ball->visible, 0);
    EXPECT_STREQ(ball->link_nm, "base");
    EXPECT_STREQ(ball->link_typ, "ynyynnyyyyn");
    struct KeyValue {
        int frame;
        unsigned cd, relative, easeto, easefrom;
        float a1, a2, a3;
        const char *pname;
    } keys[] = {
        {1, 2, 1, 30, 70, 0.5f, 0.25f, -1, ""}, {1, 1, 0, 0, 0, 1, 2, 3, ""},
        {5, 3, 0, 100, 0, 2, 2, 2, ""},         {10, 4, 0, 0, 0, 0.1f, 0.2f, 0.3f, ""},
        {10, 5, 1, 0, 0, 0.125f, 0, 0, ""},     {10, 0, 0, 0, 5, 30, 0.25f, 1, "loop"},
    };
    key *k = ball->first_key;
    for (const KeyValue &e : keys) {
        ASSERT_NE(k, nullptr);
        SCOPED_TRACE(e.frame);
        EXPECT_EQ(k->frame_nbr, e.frame);
        EXPECT_EQ(k->key_cd, e.cd);
        EXPECT_EQ(k->relative, e.relative);
        EXPECT_EQ(k->easeto, e.easeto);
        EXPECT_EQ(k->easefrom, e.easefrom);
        EXPECT_FLOAT_EQ(k->arg1, e.a1);
        EXPECT_FLOAT_EQ(k->arg2, e.a2);
        EXPECT_FLOAT_EQ(k->arg3, e.a3);
        EXPECT_STREQ(k->pname, e.pname);
        k = k->nxt_key;
    }
    EXPECT_EQ(k, nullptr);

    // Written again, the file is the same but for the time it was saved.
    path = dir + "/copy2.zef";
    ASSERT_EQ(create_objfile(path.c_str()), 0);
    std::regex saved("// Saved    : [^\n]*\n");
    EXPECT_EQ(std::regex_replace(read("copy2.zef"), saved, ""),
              std::regex_replace(first, saved, ""));
}

// With the syntax file's "case keep" and "slash keep", the command and the
// template name are written as read, Linux paths and all, and read back
// the same; the output name is still the constant one.
TEST_F(WriterTest, CaseAndSlashKeptThroughWriteAndRead)
{
    syntax(std::string("case keep\nslash keep\n") + TEST_SYNTAX);
    const char *cmd =
        "/usr/bin/povray +I%N%.pov +Oframes/Stone%F%.PNG +L/usr/share/povray-3.7/include";
    ASSERT_EQ(load(std::string("input Scenes/Stone.POV\noutput Out\ncommand ") + cmd +
                   "\nobject Ball (1,1,1)\n1 Location (1,2,3)\nend\n"),
              0);
    std::string text = written();
    EXPECT_NE(text.find(std::string("\ninput   Scenes/Stone.POV\noutput  tmp_rndr\ncommand ") +
                        cmd + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("object ball  (1,1,1) 1\n"), std::string::npos);
    ASSERT_EQ(load(read("out.zef")), 0);
    EXPECT_STREQ(pov_cmd, cmd);
    EXPECT_STREQ(pov_in, "Scenes/Stone.POV");
    EXPECT_STREQ(src_out, "tmp_rndr");
    EXPECT_NE(find_object("ball"), nullptr);
}
