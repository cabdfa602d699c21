// What a range leaves for the editor: zefd.log with the range's whole
// output, and $velto.msg with the reason a range stopped early or was
// refused, present when the editor is started again.
#include "zefd_dir.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Entries whose names zefd uses for its temporary files.
std::vector<std::string> temporaries()
{
    std::vector<std::string> found;
    DIR *d = opendir(".");
    while (struct dirent *e = readdir(d)) {
        std::string n = e->d_name;
        if (n.rfind(".zefd_", 0) == 0) found.push_back(n);
    }
    closedir(d);
    return found;
}

// A generator that speaks on both outputs and a raytracer that does too,
// failing at frame `fail` (0: none).  The raytracer copies zefd.log as it
// is while the range runs to $LOG/seen.N.
void talking_programs(int fail)
{
    std::string zef3 = "echo \"generator says $2\"\n"
                       "echo \"generator warns $2\" >&2\n"
                       "f=$(printf %04d \"$2\")\n"
                       "echo \"cat zefd.log > '$LOG/seen.$2'; echo raytracer says $2 >&2; "
                       "[ $2 = " +
                       std::to_string(fail) +
                       " ] && exit 3; printf image > out$f.png # +oout$f.png\" "
                       "> '$TMP_BAT.BAT'";
    write_script("zef3", zef3.c_str());
    write_script("velto", "echo \"$*\" > velto.log");
}

TEST(ZefdRecord, LogHoldsTheLastRangesWholeOutput)
{
    for (const char *jobs : {"ZEFD_JOBS=1", "ZEFD_JOBS=2"}) {
        SCOPED_TRACE(jobs);
        zefd_dir z;
        z.env = jobs;
        talking_programs(2);
        write_file("zefd.log", "the log of an earlier range\n");
        z.run_range("1", "3", "1");
        std::string log = read_file("zefd.log");
        // Every line of both outputs, and nothing else.
        EXPECT_EQ(log.size(), z.out.size() + z.err.size()) << log;
        for (const std::string &line : lines_of(z.out + z.err))
            EXPECT_NE(log.find(line), std::string::npos) << line;
        for (const char *text : {"generator says 1", "generator warns 2", "raytracer says 2",
                                 "execute error: exit status 3", "ZEFD: frame 1 done",
                                 "start the range again at frame 2"})
            EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
        // While the range ran the earlier log stood whole.
        EXPECT_EQ(read_file("seen.1"), "the log of an earlier range\n");
        EXPECT_EQ(read_file("seen.2"), "the log of an earlier range\n");
        EXPECT_EQ(temporaries(), std::vector<std::string>{});

        // The next range's log replaces it.
        talking_programs(0);
        z.run_range("3", "3", "1");
        log = read_file("zefd.log");
        EXPECT_NE(log.find("generator says 3"), std::string::npos) << log;
        EXPECT_EQ(log.find("generator says 1"), std::string::npos) << log;
        EXPECT_EQ(log.size(), z.out.size() + z.err.size());
    }
}

TEST(ZefdRecord, TaskOfAFarmedRangeLeavesTheLogAlone)
{
    // zefd --job-dir is one task of a range a scheduler farms out; the
    // project's log stays that of the project's own last range.
    zefd_dir z;
    z.env = "";
    talking_programs(0);
    write_file("zefd.log", "the log of the project's last range\n");
    z.run({"--job-dir", "--no-editor", "demo.zef", "zefd.exe", "$RENDER.ZEF", "2", "2", "1"});
    EXPECT_EQ(z.status, 0) << z.out << z.err;
    EXPECT_NE(z.out.find("generator says 2"), std::string::npos) << z.out;
    EXPECT_EQ(read_file("zefd.log"), "the log of the project's last range\n");
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
}

TEST(ZefdRecord, OutputsToOnePlaceKeepTheirOrderThereAndInTheLog)
{
    for (const char *jobs : {"1", "2"}) {
        SCOPED_TRACE(jobs);
        zefd_dir z;
        talking_programs(1);
        std::string cmd =
            std::string("ZEFD_JOBS=") + jobs + " LOG='" + z.dir.path + "' PATH='" +
            z.dir.at("bin") +
            ":/usr/bin:/bin' ./bin/zefd p zefd.exe x 1 3 1 > both.txt 2>&1 < /dev/null";
        ASSERT_EQ(system(cmd.c_str()), 0);
        std::string both = read_file("both.txt");
        EXPECT_EQ(read_file("zefd.log"), both);
        // Each line after the one written before it, whichever output it took.
        std::vector<std::string> order = {"generator says 1", "generator warns 1",
                                          "raytracer says 1", "execute error: exit status 3",
                                          " not rendered",    "  Press any key"};
        size_t at = 0;
        for (const std::string &line : order) {
            size_t found = both.find(line, at);
            EXPECT_NE(found, std::string::npos) << line << " after position " << at << " in\n"
                                                << both;
            if (found != std::string::npos) at = found;
        }
    }
}

TEST(ZefdRecord, OwnLinesStartOnALineOfTheirOwn)
{
    // A raytracer that fails in the middle of its progress line, as POV-Ray
    // does: zefd's next line starts on the next line, in the log whether the
    // outputs go to one place or two, and on the one place.
    for (const char *jobs : {"1", "2"}) {
        SCOPED_TRACE(jobs);
        zefd_dir z;
        z.env = std::string("ZEFD_JOBS=") + jobs;
        write_script("zef3", "echo \"printf '==== [R' >&2; exit 3\" > '$TMP_BAT.BAT'");
        write_script("velto", "true");
        z.run_range("1", "1", "1");
        EXPECT_NE(read_file("zefd.log").find("==== [R\nexecute error: exit status 3\n"),
                  std::string::npos)
            << read_file("zefd.log");
        EXPECT_NE(z.err.find("==== [R\nexecute error: exit status 3\n"), std::string::npos)
            << z.err;

        std::string cmd =
            z.env + " PATH='" + z.dir.at("bin") +
            ":/usr/bin:/bin' ./bin/zefd p zefd.exe x 1 1 1 > both.txt 2>&1 < /dev/null";
        ASSERT_EQ(system(cmd.c_str()), 0);
        std::string both = read_file("both.txt");
        EXPECT_NE(both.find("==== [R\nexecute error: exit status 3\n"), std::string::npos) << both;
        EXPECT_EQ(read_file("zefd.log"), both);
    }
}

TEST(ZefdRecord, MessageFileTellsWhyTheRangeStoppedWhenTheEditorComesBack)
{
    struct {
        const char *env;
        std::vector<std::string> args;
        const char *fail;     // the frame whose raytracer fails, "": none
        const char *no_batch; // the frame whose generator writes no batch file, "": none
        std::string message;  // "" when none is left
    } cases[] = {
        {"ZEFD_JOBS=1",
         {"1", "3", "1"},
         "2",
         "",
         "Render stopped at frame 2: execute error: exit status 3\n"},
        {"ZEFD_JOBS=3",
         {"1", "3", "1"},
         "2",
         "",
         "Render stopped at frame 2: execute error: exit status 3\n"},
        {"ZEFD_JOBS=3",
         {"-1", "1", "1"},
         "0",
         "",
         "Render stopped at frame 0: execute error: exit status 3\n"},
        {"ZEFD_JOBS=1",
         {"1", "3", "1"},
         "",
         "2",
         "Render stopped at frame 2: the frame generator wrote no batch file\n"},
        {"ZEFD_JOBS=2",
         {"1", "3", "1"},
         "",
         "3",
         "Render stopped at frame 3: the frame generator wrote no batch file\n"},
        {"ZEFD_JOBS=1", {"1", "3", "0"}, "", "", "Render not started: frame step 0 is below 1\n"},
        {"ZEFD_JOBS=1",
         {"1", "3"},
         "",
         "",
         "Render not started: usage: zefd project zefd.exe animation first last step\n"},
        {"ZEFD_JOBS=x",
         {"1", "3", "1"},
         "",
         "",
         "Render not started: option \"ZEFD_JOBS\" needs a job count of 1 to 256\n"},
        {"ZEFD_JOBS=2", {"1", "3", "1"}, "", "", ""},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.env) + " " + c.args[0] + " " + c.args[1] + " " +
                     (c.args.size() > 2 ? c.args[2] : ""));
        zefd_dir z;
        z.env = c.env;
        std::string zef3 =
            std::string("f=$(printf %04d \"$2\")\n"
                        "[ \"$2\" = \"") +
            c.no_batch +
            "\" ] && exit 0\n"
            "if [ \"$2\" = \"" +
            c.fail +
            "\" ]; then echo 'exit 3 # +oout.png'; "
            "else echo \"printf image > out$f.png # +oout$f.png\"; fi > '$TMP_BAT.BAT'";
        write_script("zef3", zef3.c_str());
        // The editor notes the message file as it finds it when it starts.
        write_script("velto",
                     "cat '$velto.msg' > at_start.txt 2>/dev/null || echo none > at_start.txt\n"
                     "echo \"$*\" > velto.log");
        write_file("$velto.msg", "a message from an earlier range\n");
        std::vector<std::string> args = {"demo.zef", "zefd.exe", "$RENDER.ZEF"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        z.run(args);
        EXPECT_EQ(read_file("velto.log"), "/s\n") << z.out << z.err;
        EXPECT_EQ(read_file("at_start.txt"), c.message.empty() ? "none\n" : c.message)
            << z.out << z.err;
        EXPECT_EQ(temporaries(), std::vector<std::string>{});
    }

    // Without the editor there is no one to tell: no message is written and
    // one already there is left alone.
    zefd_dir z;
    talking_programs(2);
    write_file("$velto.msg", "not zefd's\n");
    z.run({"--no-editor", "demo.zef", "zefd.exe", "$RENDER.ZEF", "1", "3", "1"});
    EXPECT_EQ(z.status, 1);
    EXPECT_EQ(read_file("$velto.msg"), "not zefd's\n");
    EXPECT_NE(read_file("zefd.log").find("execute error: exit status 3"), std::string::npos);
}

// Beside an editor that keeps running (it started zefd as its child) zefd
// starts no editor and ends with the exit status of --no-editor, but
// tells the editor why through the message file, as after a hand-back; a
// range that renders whole leaves none, and one left over is removed.
TEST(ZefdRecord, BesideTheEditorTheMessageFileTellsWhyWithoutAHandBack)
{
    struct {
        int fail;
        int status;
        const char *message;
    } cases[] = {
        {2, 1, "Render stopped at frame 2: execute error: exit status 3\n"},
        {0, 0, ""},
    };
    for (auto &c : cases) {
        zefd_dir z;
        talking_programs(c.fail);
        write_script("velto", "echo started > velto.log");
        write_file("$velto.msg", "a message from an earlier range\n");
        z.run({"--beside-editor", "demo.zef", "zefd.exe", "$RENDER.ZEF", "1", "3", "1"});
        EXPECT_EQ(z.status, c.status) << z.out << z.err;
        EXPECT_EQ(read_file("$velto.msg"), c.message);
        EXPECT_EQ(access("velto.log", F_OK), -1) << "the editor was started";
    }
}

} // namespace
