// zefd as a program: the frame loop, its argument positions, every failure
// path and the hand-back to the editor, with stand-ins for the frame
// generator, the raytracer and the editor in the test's own directory.
#include "zefd_dir.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Plays whole frame ranges through zefd and judges it by its output, its exit status and the logs
// its child programs leave. Data runs along a chain of scripts: the generator zef3 gets a frame
// number and writes $TMP_BAT.BAT, the commands in that batch play the raytracer, and velto plays
// the editor at the end. A test makes its zefd_dir first, then the scripts, then runs zefd and
// reads the logs. A script written after standard_programs() replaces the standard one of that
// name, so a failure can be placed at a chosen frame.
TEST(Zefd, RendersEachFrameOfTheRangeThenHandsBackToTheEditor)
{
    struct {
        const char *first, *last, *step;
        // The frames expected: first, first + step and so on while not above last. From 1 to 10 by
        // 4 that gives 1, 5, 9, as 13 is past the end. The range ending at 2147483647 must stop
        // there, though the next number no longer fits a 32-bit int.
        std::vector<int> frames;
    } cases[] = {
        {"1", "3", "1", {1, 2, 3}},
        {"5", "4", "1", {}},
        {"1", "10", "4", {1, 5, 9}},
        {"7", "7", "20", {7}},
        {"2147483646", "2147483647", "1", {2147483646, 2147483647}},
    };
    for (auto &c : cases) {
        // A new directory per case: scripts append to their logs, so lines of an earlier case
        // would otherwise count as frames of this one.
        zefd_dir z;
        z.standard_programs();
        z.run_range(c.first, c.last, c.step);
        SCOPED_TRACE(std::string(c.first) + " " + c.last + " " + c.step);
        EXPECT_EQ(read_file("zef3.log"), zef3_log(c.frames));
        EXPECT_EQ(read_file("raytracer.log"), frames_log(c.frames));
        // The empty range 5 to 4 comes through here too: rendering nothing is a success, and the
        // editor is still started with its one argument.
        EXPECT_EQ(read_file("velto.log"), "/s\n");
        EXPECT_EQ(z.status, 0);
        EXPECT_EQ(z.err, "");
        std::string expected;
        int k = 0;
        for (int f : c.frames) {
            EXPECT_TRUE(
                z.said("\nZEFD: executing \"zef3 $render.zef " + std::to_string(f) + "\"\n"));
            // k counts finished frames, not frame numbers: for 1 to 10 by 4, frame 5 must be
            // reported as "2 of 3".
            ++k;
            EXPECT_TRUE(z.said("ZEFD: frame " + std::to_string(f) + " done (" + std::to_string(k) +
                               " of " + std::to_string(c.frames.size()) + "), elapsed "));
        }
        EXPECT_FALSE(z.said("short swap time"));
    }
}

TEST(Zefd, ReadsOnlyArgumentsFourToSix)
{
    zefd_dir z;
    z.standard_programs();
    // Seven arguments: the fourth to sixth, 2, 6 and 2, give frames 2, 4 and 6. The first three
    // may hold anything, and a seventh changes nothing.
    z.run({"ignored one", "ignored two", "ignored three", "2", "6", "2", "extra"});
    EXPECT_EQ(read_file("raytracer.log"), frames_log({2, 4, 6}));
    EXPECT_EQ(read_file("velto.log"), "/s\n");
}

// A range that cannot be used is refused before any frame, yet the user still gets back to the
// editor. Covered are a step below 1, a word, a number with trailing text ("3x" must not pass as
// 3), a missing step and no arguments at all.
TEST(Zefd, RefusesABadRangeAndHandsBack)
{
    struct {
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        {{"p", "zefd.exe", "$RENDER.ZEF", "1", "3", "0"},
         "\nZEFD: frame step 0 is below 1 -- nothing rendered\n"},
        {{"p", "zefd.exe", "$RENDER.ZEF", "1", "3", "-2"},
         "\nZEFD: frame step -2 is below 1 -- nothing rendered\n"},
        {{"p", "zefd.exe", "$RENDER.ZEF", "one", "3", "1"},
         "\nZEFD: frame range argument \"one\" is not a number -- nothing rendered\n"},
        {{"p", "zefd.exe", "$RENDER.ZEF", "1", "3x", "1"},
         "\nZEFD: frame range argument \"3x\" is not a number -- nothing rendered\n"},
        {{"p", "zefd.exe", "$RENDER.ZEF", "1", "3"},
         "\nZEFD: usage: zefd project zefd.exe animation first last step -- nothing rendered "
         "(zefd --help lists the options)\n"},
        {{},
         "\nZEFD: usage: zefd project zefd.exe animation first last step -- nothing rendered "
         "(zefd --help lists the options)\n"},
    };
    for (auto &c : cases) {
        zefd_dir z;
        z.standard_programs();
        z.run(c.args);
        SCOPED_TRACE(c.message);
        // Compares the whole output, so a refusal that also announced a frame would fail here.
        EXPECT_EQ(z.out, std::string(c.message) + "  Press any key to continue.\n");
        EXPECT_FALSE(file_exists("zef3.log"));
        EXPECT_EQ(read_file("velto.log"), "/s\n");
    }
}

// Checks that the frame count, (last - first) / step + 1, is right where 32-bit arithmetic breaks
// down. From -2147483648 to 2147483647 the span is 4294967295; divided by a step of 2147483647 it
// gives 2, hence the three frames -2147483648, -1 and 2147483646. With step 1 the count is
// 4294967296, which would wrap to 0 in 32 bits and pass for an empty range. The limit is on the
// count, not the numbers: 1 to 1000000 by 100000 is only ten frames, while 0 to 1000000 by 1 is
// one too many.
TEST(Zefd, RangesAtTheEndsOfTheFrameNumbersInBothModes)
{
    const std::string too_many =
        " in one range -- nothing rendered\n  Press any key to continue.\n";
    struct {
        const char *first, *last, *step;
        std::vector<long long> frames;
        std::string refusal; // "" when the range is rendered
    } cases[] = {
        {"-2147483648", "-2147483647", "1", {-2147483648LL, -2147483647LL}, ""},
        {"-2147483648", "2147483647", "2147483647", {-2147483648LL, -1, 2147483646LL}, ""},
        {"2147483647", "-2147483648", "1", {}, ""},
        {"1",
         "1000000",
         "100000",
         {1, 100001, 200001, 300001, 400001, 500001, 600001, 700001, 800001, 900001},
         ""},
        {"-2147483647",
         "2147483647",
         "1",
         {},
         "\nZEFD: frames -2147483647 to 2147483647 step 1 are 4294967295 frames, more than "
         "1000000" +
             too_many},
        {"-2147483648",
         "2147483647",
         "1",
         {},
         "\nZEFD: frames -2147483648 to 2147483647 step 1 are 4294967296 frames, more than "
         "1000000" +
             too_many},
        {"0",
         "1000000",
         "1",
         {},
         "\nZEFD: frames 0 to 1000000 step 1 are 1000001 frames, more than 1000000" + too_many},
    };
    for (const char *jobs : {"ZEFD_JOBS=1", "ZEFD_JOBS=3"}) {
        for (auto &c : cases) {
            SCOPED_TRACE(std::string(jobs) + " " + c.first + " " + c.last + " " + c.step);
            zefd_dir z;
            z.env = jobs;
            // Both logs are named through $LOG, not relative to the working directory, so that
            // frames running side by side write to the same place. In the batch line $LOG stays
            // unexpanded until the batch itself runs.
            write_script("zef3",
                         "echo \"$2\" >> \"$LOG/zef3.log\"\n"
                         "printf 'echo %s >> \"$LOG/raytracer.log\"\\n' \"$2\" > '$TMP_BAT.BAT'");
            // With --no-editor the exit status is zefd's own: 0 for a rendered or empty range, 1
            // for a refused one. That is also why no velto script is written here.
            z.run({"--no-editor", "p", "zefd.exe", "$RENDER.ZEF", c.first, c.last, c.step});
            std::string expected;
            for (long long f : c.frames) expected += std::to_string(f) + "\n";
            if (!c.refusal.empty()) {
                EXPECT_EQ(z.out, c.refusal);
                EXPECT_EQ(z.status, 1);
                EXPECT_FALSE(file_exists("zef3.log"));
                continue;
            }
            EXPECT_EQ(z.status, 0) << z.out << z.err;
            // The order in which the generator is called is only fixed with one job.
            if (std::string(jobs) == "ZEFD_JOBS=1") {
                EXPECT_EQ(read_file("zef3.log"), expected);
            }
            // Side by side the frames end in any order: compare them sorted.
            std::vector<std::string> got, want;
            std::string line;
            // Splits the log into lines; a line counts only once its newline is read, which the
            // echo in the batch supplies.
            for (char ch : read_file("raytracer.log")) {
                if (ch != '\n')
                    line += ch;
                else
                    got.push_back(line), line.clear();
            }
            for (long long f : c.frames) want.push_back(std::to_string(f));
            // The sort is by text, not by value ("-1" comes before "-2147483648"). That does no
            // harm, as both lists are sorted the same way.
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(got, want);
            // An empty range has no last frame, so no "done" line is asked for.
            if (!c.frames.empty()) {
                EXPECT_TRUE(z.said("(" + std::to_string(c.frames.size()) + " of " +
                                   std::to_string(c.frames.size()) + ")"));
            }
        }
    }
}

// Two ways for the generator to fail: zef3 does not exist, so starting it fails with the system's
// message, and zef3 runs but exits 1. Both end the range at that frame, name it as the place to
// resume and still start the editor.
TEST(Zefd, GeneratorThatCannotRunOrFailsStopsTheRange)
{
    {
        zefd_dir z;
        write_script("velto", "echo \"$*\" > velto.log");
        z.run_range("1", "3", "1");
        EXPECT_EQ(z.err, "execute error: No such file or directory\n");
        EXPECT_TRUE(z.said("\nZEFD: executing \"zef3 $render.zef 1\"\n"));
        EXPECT_TRUE(
            z.said("ZEFD: frames 1 to 3 not rendered; start the range again at frame 1 to resume\n"
                   "  Press any key to continue.\n"));
        EXPECT_EQ(read_file("velto.log"), "/s\n");
    }
    {
        zefd_dir z;
        z.standard_programs();
        write_script("zef3", "echo \"$*\" >> zef3.log; exit 1");
        z.run_range("4", "6", "1");
        EXPECT_EQ(z.err, "execute error: exit status 1\n");
        // Only frame 4 was tried: the failure is neither retried nor skipped over to frame 5.
        EXPECT_EQ(read_file("zef3.log"), zef3_log({4}));
        EXPECT_TRUE(z.said("start the range again at frame 4"));
        EXPECT_EQ(read_file("velto.log"), "/s\n");
    }
}

TEST(Zefd, FrameWithoutBatchFileNeverReRunsThePreviousFramesBatch)
{
    zefd_dir z;
    z.standard_programs();
    // The generator reports an error at frame 2 and, like zef3, exits 0
    // without writing a batch file.
    write_script(
        "zef3",
        "echo \"$*\" >> zef3.log\n"
        "[ \"$2\" = 2 ] && { echo '  ERROR: \"Object nosuch not found\" in demo.pov'; exit 0; }\n"
        "printf 'echo frame %s >> raytracer.log\\n' \"$2\" > '$TMP_BAT.BAT'");
    z.run_range("1", "3", "1");
    EXPECT_EQ(read_file("zef3.log"), zef3_log({1, 2}));
    // Frame 1's batch appends one line when run. Had it been left in place and run again for frame
    // 2, that line would stand here twice.
    EXPECT_EQ(read_file("raytracer.log"), frames_log({1}));
    EXPECT_TRUE(
        z.said("\nZEFD: frame 2: the frame generator wrote no batch file (see its messages above)\n"
               "ZEFD: frames 2 to 3 not rendered; start the range again at frame 2 to resume\n"
               "  Press any key to continue.\n"));
    EXPECT_EQ(read_file("velto.log"), "/s\n");
    EXPECT_EQ(z.status, 0); // the editor's status: the stand-in exited 0
}

TEST(Zefd, FailedRaytracerStopsTheRangeAndLeavesNoHalfImage)
{
    zefd_dir z;
    z.standard_programs();
    // A raytracer that writes half an image at frame 2 and fails.
    mkdir("tools", 0755);
    write_script("tools/tracer", "case \"$1\" in *0002*) printf half > \"$1\"; exit 1;; esac\n"
                                 "printf image > \"$1\"");
    write_script(
        "zef3",
        "echo \"$*\" >> zef3.log\n"
        "printf 'tools/tracer out%04d.png +oout%04d.png\\n' \"$2\" \"$2\" > '$TMP_BAT.BAT'");
    z.run_range("1", "3", "1");
    EXPECT_EQ(read_file("out0001.png"), "image");
    EXPECT_FALSE(file_exists("out0002.png"));
    EXPECT_FALSE(file_exists("out0003.png"));
    EXPECT_EQ(z.err, "execute error: exit status 1\n");
    EXPECT_TRUE(z.said("ZEFD: frame 1 done (1 of 3)"));
    EXPECT_FALSE(z.said("ZEFD: frame 2 done"));
    EXPECT_TRUE(z.said("ZEFD: removed the incomplete image out0002.png\n"));
    EXPECT_TRUE(
        z.said("start the range again at frame 2 to resume\n  Press any key to continue.\n"));
    EXPECT_EQ(read_file("velto.log"), "/s\n");

    // Resuming at frame 2 with a raytracer that now works renders the rest.
    write_script("tools/tracer", "printf image > \"$1\"");
    z.run_range("2", "3", "1");
    EXPECT_EQ(read_file("out0002.png"), "image");
    EXPECT_EQ(read_file("out0003.png"), "image");
}

// Counterpart of the half image case: the raytracer fails without touching its output, so the file
// of that name is from an earlier render and must survive the failure.
TEST(Zefd, RaytracerFailingBeforeWritingKeepsTheEarlierImage)
{
    zefd_dir z;
    z.standard_programs();
    write_file("out0001.png", "earlier good image");
    // Puts the image's time stamps far in the past, so that it cannot look as if this run had
    // written it, however coarse the file system's clock. This has to follow write_file, which
    // would set a new time.
    struct timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, "out0001.png", old_times, 0);
    write_script("zef3", "printf 'exit 2 +oout%04d.png\\n' \"$2\" > '$TMP_BAT.BAT'");
    z.run_range("1", "1", "1");
    EXPECT_EQ(read_file("out0001.png"), "earlier good image");
    EXPECT_EQ(z.err, "execute error: exit status 2\n");
    EXPECT_FALSE(z.said("removed"));
}

// With no velto in the directory, the hand-over itself fails and zefd has to give an exit status
// of its own. It is the range's: 0 when both frames ran, 1 when the generator left no batch file.
TEST(Zefd, SwapFailureIsReportedWithTheRangesOutcome)
{
    {
        zefd_dir z;
        write_script("zef3", "printf 'exit 0\\n' > '$TMP_BAT.BAT'");
        z.run_range("1", "2", "1");
        EXPECT_EQ(z.err, "swap failed: No such file or directory\n");
        EXPECT_EQ(z.status, 0);
    }
    {
        zefd_dir z;
        write_script("zef3", "exit 0");
        z.run_range("1", "2", "1");
        EXPECT_EQ(z.err, "swap failed: No such file or directory\n");
        EXPECT_EQ(z.status, 1);
    }
}

// The refusal message must not bring the editor up when --no-editor is given, even if the error is
// met before that option is read. The hardest case is "-j --no-editor": the count is missing and
// the option stands where the count should be, but it still has to take effect.
TEST(Zefd, NoEditorHoldsWhateverElseIsWrong)
{
    // The bad setting comes first, --no-editor after it.
    struct {
        std::string env;
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        {"ZEFD_JOBS=many",
         {"--no-editor", "p", "zefd.exe", "$RENDER.ZEF", "1", "2", "1"},
         "option \"ZEFD_JOBS\" needs a job count of 1 to 256"},
        {"",
         {"-jx", "--no-editor", "p", "zefd.exe", "$RENDER.ZEF", "1", "2", "1"},
         "option \"-jx\" needs a job count of 1 to 256"},
        {"",
         {"-j", "0", "--no-editor", "p", "zefd.exe", "$RENDER.ZEF", "1", "2", "1"},
         "option \"-j\" needs a job count of 1 to 256"},
        {"",
         {"-j", "--no-editor", "p", "zefd.exe", "$RENDER.ZEF", "1", "2", "1"},
         "option \"-j\" needs a job count of 1 to 256"},
        {"",
         {"--no-editor", "p", "zefd.exe"},
         "usage: zefd project zefd.exe animation first last step"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.message);
        zefd_dir z;
        z.env = c.env;
        z.standard_programs();
        z.run(c.args);
        // rfind with position 0 tests for a prefix. Equality would not do, since the usage message
        // goes on after "nothing rendered" with a hint at --help.
        EXPECT_EQ(z.out.rfind("\nZEFD: " + std::string(c.message) + " -- nothing rendered", 0), 0u)
            << z.out;
        EXPECT_FALSE(file_exists("zef3.log"));
        EXPECT_FALSE(file_exists("velto.log"));
        EXPECT_EQ(z.status, 1);
    }
    // An option wins over its variable, so a bad ZEFD_JOBS is not read then.
    zefd_dir z;
    z.env = "ZEFD_JOBS=many";
    z.standard_programs();
    z.run({"-j", "1", "--no-editor", "p", "zefd.exe", "$RENDER.ZEF", "1", "2", "1"});
    EXPECT_EQ(read_file("raytracer.log"), frames_log({1, 2}));
    EXPECT_EQ(z.status, 0);
}

// Help wins over everything else on the command line: over a complete, valid range, and over a bad
// ZEFD_JOBS and a bad -jx that comes before it. It counts as success, so the status is 0 and no
// refusal is printed.
TEST(Zefd, HelpListsTheOptionsAndStartsNothing)
{
    struct {
        std::string env;
        std::vector<std::string> args;
    } cases[] = {
        {"", {"--help"}},
        {"", {"-h", "demo.zef", "zefd.exe", "$RENDER.ZEF", "1", "2", "1"}},
        {"ZEFD_JOBS=many", {"-jx", "--help"}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.args[0]);
        zefd_dir z;
        z.env = c.env;
        z.standard_programs();
        z.run(c.args);
        EXPECT_EQ(z.status, 0);
        EXPECT_EQ(z.err, "");
        EXPECT_EQ(
            z.out.rfind("usage: zefd [options] project zefd.exe animation first last step\n", 0),
            0u)
            << z.out;
        // Looks for the words one by one, so the help text can be reworded or laid out anew
        // without breaking the test; a new option has to be added here to be covered.
        for (const char *word : {"-j N", "--jobs=N", "--skip-done", "--job-dir", "--no-editor",
                                 "--help", "-h,", "ZEFD_JOBS=N", "ZEFD_SKIP_DONE", "SIGTERM"})
            EXPECT_TRUE(z.said(word)) << word;
        EXPECT_FALSE(z.said("nothing rendered"));
        EXPECT_FALSE(file_exists("zef3.log"));
        EXPECT_FALSE(file_exists("velto.log"));
    }
}

} // namespace
