// zefd rendering several frames side by side: every frame once, images
// moved into the project directory whole, failures stopping the range,
// skipping finished frames, the options, and a clean stop on SIGTERM.
#include "zefd_dir.h"

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Stand-ins for the parallel tests: the generator logs to $LOG (the
// scratch directory) and prints a line of its own; the batch file logs the
// frame and writes the frame's image in its current directory.
void parallel_programs(const char *raytracer_line)
{
    // The raytracer line becomes the format of a shell printf inside single quotes, so it must
    // hold no single quote of its own. Its three %s are filled in order with the plain frame
    // number and then twice with the padded one: for frame 7, "7", "0007", "0007". A literal
    // percent sign would need doubling.
    std::string zef3 = std::string("echo \"$2\" >> \"$LOG/zef3.log\"\n"
                                   "echo \"generator output for frame $2\"\n"
                                   "f=$(printf %04d \"$2\")\n"
                                   "printf '") +
                       raytracer_line + "\\n' \"$2\" \"$f\" \"$f\" > '$TMP_BAT.BAT'";
    write_script("zef3", zef3.c_str());
    write_script("velto", "echo \"$*\" > velto.log");
}

// Lines of `name`, sorted as numbers.
std::vector<int> sorted_numbers(const char *name)
{
    // Frames that run side by side may log in any order, so sorting makes the list comparable.
    // Duplicates are kept on purpose: a frame logged twice makes the comparison fail. A line that
    // does not start with a number throws from stoi.
    std::vector<int> v;
    std::istringstream in(read_file(name));
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) v.push_back(std::stoi(line));
    std::sort(v.begin(), v.end());
    return v;
}

// Names in the current directory that a render must not leave behind.
std::vector<std::string> stray_files()
{
    // rfind with position 0 can match only at the start, which makes it a prefix test. The batch
    // file counts as stray only after runs in job directories; a run in place leaves it, as
    // OptionsComeBeforeTheEditorsArguments expects.
    std::vector<std::string> stray;
    DIR *d = opendir(".");
    while (struct dirent *e = readdir(d)) {
        std::string n = e->d_name;
        if (n.rfind(".zefd_", 0) == 0 || n.rfind("tmp_rndr", 0) == 0 || n == "$TMP_BAT.BAT")
            stray.push_back(n);
    }
    closedir(d);
    return stray;
}

// To the shell everything after # is a comment, so +o does nothing when the batch file runs; it is
// there to carry the image name. The file written and the name after +o must agree.
std::string good_tracer_line()
{
    // The frame number goes in three times: log, image content, names.
    return "echo %s >> \"$LOG/raytracer.log\"; sleep 0.1; printf image > out%s.png # +oout%s.png";
}

TEST(ZefdParallel, RendersEveryFrameOnceAndMovesTheImagesIn)
{
    zefd_dir z;
    // Clears the fixture's ZEFD_JOBS=1, so the job count comes from -j alone.
    z.env = "";
    parallel_programs(good_tracer_line().c_str());
    z.run({"-j", "4", "demo.zef", "zefd.exe", "$RENDER.ZEF", "1", "10", "1"});
    std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(sorted_numbers("zef3.log"), all);
    EXPECT_EQ(sorted_numbers("raytracer.log"), all);
    for (int f : all) {
        char name[32];
        snprintf(name, sizeof name, "out%04d.png", f);
        EXPECT_EQ(read_file(name), "image") << name;
        // Matching both lines as one string shows that a frame's generator output directly follows
        // its own "executing" line, with no text of another frame in between, although four run at
        // once.
        EXPECT_TRUE(z.said("\nZEFD: executing \"zef3 $render.zef " + std::to_string(f) +
                           "\"\ngenerator output for frame " + std::to_string(f) + "\n"));
    }
    EXPECT_TRUE(z.said(" done (10 of 10), elapsed "));
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
    EXPECT_EQ(read_file("velto.log"), "/s\n");
    EXPECT_EQ(z.status, 0);
    EXPECT_EQ(z.err, "");
}

TEST(ZefdParallel, FirstFailureStopsStartingFramesAndNamesTheFrame)
{
    zefd_dir z;
    z.env = "";
    // Frame 3's raytracer writes half an image and fails; the others take a
    // moment.
    parallel_programs("[ %s = 3 ] \\&\\& { printf half > out%s.png; exit 1; }; sleep 0.3; "
                      "printf image > out%s.png # +oout0000.png");
    // The image name option names each frame's own image.
    write_script(
        "zef3",
        "echo \"$2\" >> \"$LOG/zef3.log\"\n"
        "f=$(printf %04d \"$2\")\n"
        "if [ \"$2\" = 3 ]; then echo \"printf half > out$f.png; exit 1 # +oout$f.png\";\n"
        "else echo \"sleep 0.3; printf image > out$f.png # +oout$f.png\"; fi > '$TMP_BAT.BAT'");
    z.run({"--jobs=2", "demo.zef", "zefd.exe", "$RENDER.ZEF", "1", "10", "1"});
    // The raytracer did write half an image, but in its job directory; a failed frame's image must
    // not reach the project directory.
    EXPECT_FALSE(file_exists("out0003.png"));
    EXPECT_EQ(read_file("out0001.png"), "image");
    EXPECT_EQ(read_file("out0002.png"), "image");
    // A bound instead of an exact list, because timing decides which frames are already under way
    // when frame 3 fails. With two slots that can be a neighbour or so, while a range that ignored
    // the failure would go on to 10.
    for (int f : sorted_numbers("zef3.log")) EXPECT_LE(f, 5);
    EXPECT_NE(z.err.find("execute error: exit status 1\n"), std::string::npos) << z.err;
    EXPECT_TRUE(
        z.said("start the range again at frame 3 to resume\n  Press any key to continue.\n"))
        << z.out;
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
    EXPECT_EQ(read_file("velto.log"), "/s\n");
}

TEST(ZefdParallel, TheEndNamesEveryFrameNotRendered)
{
    // Four at a time: frame 3 takes a second and fails, frame 7 fails at
    // once, which stops the starting of frame 8; all others are rendered.
    zefd_dir z;
    z.env = "";
    // With four slots, 1 to 4 start together. Frames 1, 2 and 4 end after about 0.1 s and let 5, 6
    // and 7 in; 7 fails at once while 3 still sleeps, so 8 is never started and 3 fails last.
    write_script("zef3", "f=$(printf %04d \"$2\")\n"
                         "case $2 in 3) run='sleep 1; exit 1';; 7) run='exit 2';;\n"
                         "  *) run=\"sleep 0.1; printf image > out$f.png\";; esac\n"
                         "echo \"$run # +oout$f.png\" > '$TMP_BAT.BAT'");
    write_script("velto", "true");
    z.run({"--jobs=4", "--no-editor", "demo.zef", "zefd.exe", "$RENDER.ZEF", "1", "8", "1"});
    EXPECT_EQ(z.status, 1);
    // Frames 1, 2, 4, 5 and 6 make the 5 done. Failed frame 7 and unstarted frame 8 are joined as
    // 7-8, and the range resumes at 3, the lowest frame missing, although 7 failed first.
    EXPECT_TRUE(z.said("ZEFD: frames 3, 7-8 not rendered (5 of 8 done, which --skip-done keeps); "
                       "start the range again at frame 3 to resume\n"))
        << z.out;
}

TEST(ZefdParallel, FrameWithoutBatchFileStopsTheRange)
{
    zefd_dir z;
    z.env = "ZEFD_JOBS=3";
    // For frame 2 the generator exits with status 0 but writes nothing, so only the absent batch
    // file can reveal the failure.
    write_script("zef3", "echo \"$2\" >> \"$LOG/zef3.log\"\n"
                         "[ \"$2\" = 2 ] && exit 0\n"
                         "f=$(printf %04d \"$2\")\n"
                         "echo \"printf image > out$f.png # +oout$f.png\" > '$TMP_BAT.BAT'");
    write_script("velto", "echo \"$*\" > velto.log");
    z.run_range("1", "3", "1");
    EXPECT_TRUE(z.said(
        "\nZEFD: frame 2: the frame generator wrote no batch file (see its messages above)\n"));
    EXPECT_FALSE(file_exists("out0002.png"));
    EXPECT_TRUE(z.said("start the range again at frame 2 to resume"));
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
}

// A complete PNG (signature, header chunk, end chunk) holding `tag` in a
// text chunk, written as `name`.
void write_small_png(const char *name, const std::string &tag)
{
    // The chunk checksums are all zero, so the file passes as complete only while zefd checks the
    // chunk structure and not the checksums.
    std::string text = "tEXt" + tag;
    // The literals with zero bytes are given their length of 8, since a plain C string would end
    // at the first zero. The text chunk's length is three zero bytes and one byte for the tag, so
    // a tag must stay below 256 bytes; it counts the tag without "tEXt", which is 3 for "old".
    std::string bytes =
        std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\x00\x00\x00\x0dIHDR", 8) +
        std::string(13, '\x01') + std::string(4, '\0') + std::string(3, '\0') + (char)tag.size() +
        text + std::string(4, '\0') + std::string("\x00\x00\x00\x00IEND", 8) + std::string(4, '\0');
    FILE *f = fopen(name, "wb");
    // A failed ASSERT returns from this helper only, which is why it must return void; the calling
    // test carries on.
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

TEST(ZefdParallel, SkipDoneKeepsFinishedImagesInBothModes)
{
    // The same outcome is expected in place, in parallel job directories, and with both settings
    // taken from the environment.
    struct {
        std::string env;
        std::vector<std::string> options;
    } cases[] = {
        {"ZEFD_JOBS=1", {"--skip-done"}},
        {"", {"-j3", "--skip-done"}},
        {"ZEFD_SKIP_DONE=1 ZEFD_JOBS=2", {}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.env);
        zefd_dir z;
        z.env = c.env;
        write_script(
            "zef3",
            "f=$(printf %04d \"$2\")\n"
            "echo \"echo $2 >> '$LOG/raytracer.log'; printf new > out$f.png # +oout$f.png\" > "
            "'$TMP_BAT.BAT'");
        write_script("velto", "echo \"$*\" > velto.log");
        // Each frame meets a different state: 2 has a complete image, 3 a file that begins like a
        // PNG but has no end chunk, 1 and 4 have none. Only frame 2 may be skipped.
        write_small_png("out0002.png", "old");
        std::string old = read_file("out0002.png");
        write_file("out0003.png", "\x89PNG cut short");
        std::vector<std::string> args = c.options;
        for (const char *a : {"demo.zef", "zefd.exe", "$RENDER.ZEF", "1", "4", "1"})
            args.push_back(a);
        z.run(args);
        EXPECT_EQ(sorted_numbers("raytracer.log"), (std::vector<int>{1, 3, 4}));
        EXPECT_EQ(read_file("out0002.png"), old);
        EXPECT_EQ(read_file("out0003.png"), "new");
        EXPECT_EQ(read_file("out0004.png"), "new");
        EXPECT_TRUE(z.said("ZEFD: frame 2: out0002.png exists -- skipped\n"));
        EXPECT_TRUE(z.said("ZEFD: frame 3: out0003.png is incomplete -- rendered again\n"))
            << z.out;
        // The skipped frame counts as done, so the total is 4 although three frames were rendered.
        EXPECT_TRUE(z.said("(4 of 4)"));
        EXPECT_EQ(read_file("velto.log"), "/s\n");
    }
}

TEST(ZefdParallel, OptionsComeBeforeTheEditorsArguments)
{
    {
        zefd_dir z;
        z.env = "";
        z.standard_programs();
        z.run({"-j", "1", "demo.zef", "zefd.exe", "$RENDER.ZEF", "1", "2", "1"});
        EXPECT_EQ(read_file("raytracer.log"), frames_log({1, 2})); // in place, one after another
        // One job without --job-dir works in the project directory itself, so the last batch file
        // stays there.
        EXPECT_TRUE(file_exists("$TMP_BAT.BAT"));
    }
    // A separate -j takes the next argument as its count, so in the second case "p" is consumed
    // and refused. The message quotes the option as it was given, or the variable's name when the
    // value came from the environment.
    struct {
        std::string env;
        std::vector<std::string> args;
        const char *message;
    } bad[] = {
        {"", {"--jobs=0", "p", "zefd.exe", "$RENDER.ZEF", "1", "2", "1"}, "option \"--jobs=0\""},
        {"", {"-j", "p", "zefd.exe", "$RENDER.ZEF", "1", "2", "1"}, "option \"-j\""},
        {"", {"-jx", "p", "zefd.exe", "$RENDER.ZEF", "1", "2", "1"}, "option \"-jx\""},
        {"ZEFD_JOBS=many", {"p", "zefd.exe", "$RENDER.ZEF", "1", "2", "1"}, "option \"ZEFD_JOBS\""},
    };
    for (auto &c : bad) {
        SCOPED_TRACE(c.message);
        zefd_dir z;
        z.env = c.env;
        z.standard_programs();
        z.run(c.args);
        // Comparing the whole output proves that nothing else was printed. The checks after it
        // show that no generator ran and that the editor was started all the same.
        EXPECT_EQ(z.out, "\nZEFD: " + std::string(c.message) +
                             " needs a job count of 1 to 256 -- nothing rendered\n  Press any key "
                             "to continue.\n");
        EXPECT_FALSE(file_exists("zef3.log"));
        EXPECT_EQ(read_file("velto.log"), "/s\n");
    }
}

TEST(ZefdParallel, SigtermStopsRunningFramesAndLeavesNothingHalfDone)
{
    zefd_dir z;
    // Each raytracer leaves a started.N mark and then sleeps far longer than the test waits. exec
    // puts sleep in the shell's place, so the process that is stopped is the sleep itself and not
    // a shell with a child.
    write_script("zef3",
                 "f=$(printf %04d \"$2\")\n"
                 "echo \"touch '$LOG/started.$2'; exec sleep 30 # +oout$f.png\" > '$TMP_BAT.BAT'");
    write_script("velto", "echo \"$*\" > velto.log");
    // Empties the stdio buffers so the child does not inherit a copy of pending output. The test
    // forks by itself because run() returns only when zefd has ended, and the signal needs zefd's
    // process id.
    fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Both outputs share one open file and so one write position, which keeps their lines in
        // the order written; the comparison with zefd.log at the end relies on that.
        int fd = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        setenv("LOG", z.dir.path, 1);
        setenv("ZEFD_JOBS", "2", 1);
        execl("./bin/zefd", "zefd", "demo.zef", "zefd.exe", "$RENDER.ZEF", "1", "5", "1",
              (char *)nullptr);
        // Reached only if execl fails. _exit keeps the forked copy from running the test program's
        // exit handlers, and the plain exit status then fails the WIFSIGNALED check below.
        _exit(99);
    }
    // Waits up to about 10 s (1000 times 10 ms) until both slots are really rendering, so the
    // signal arrives in the middle of two frames.
    for (int i = 0; i < 1000 && !(file_exists("started.1") && file_exists("started.2")); ++i)
        usleep(10000);
    ASSERT_TRUE(file_exists("started.1") && file_exists("started.2"));
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // zefd has to end by the signal itself, not by an ordinary exit, so that whoever started it
    // can tell it was terminated.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << read_file("out.txt");
    // The slots freed by the signal must not be filled with the next frame.
    EXPECT_FALSE(file_exists("started.3"));
    EXPECT_FALSE(file_exists("out0001.png"));
    EXPECT_FALSE(file_exists("velto.log"));
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
    EXPECT_NE(read_file("out.txt").find("ZEFD: stopped by signal 15; unfinished frames removed\n"),
              std::string::npos);
    // A stopped range still leaves its log, whole.
    EXPECT_EQ(read_file("zefd.log"), read_file("out.txt"));
}

} // namespace

namespace {

TEST(ZefdParallel, HalfImageWrittenThroughALinkedDirectoryIsRemoved)
{
    zefd_dir z;
    z.env = "ZEFD_JOBS=2";
    // A job directory reaches frames through a link, so the raytracer's half image lands straight
    // in the project. Not moving it in is no protection here; zefd has to delete it.
    mkdir("frames", 0755);
    write_script(
        "zef3",
        "f=$(printf %04d \"$2\")\n"
        "if [ \"$2\" = 2 ]; then echo \"printf half > frames/out$f.png; exit 1 # "
        "+oframes/out$f.png\";\n"
        "else echo \"printf image > frames/out$f.png # +oframes/out$f.png\"; fi > '$TMP_BAT.BAT'");
    write_script("velto", "echo \"$*\" > velto.log");
    z.run_range("1", "2", "1");
    EXPECT_EQ(read_file("frames/out0001.png"), "image");
    EXPECT_FALSE(file_exists("frames/out0002.png"));
    EXPECT_TRUE(z.said("ZEFD: removed the incomplete image frames/out0002.png\n")) << z.out;
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
}

} // namespace

namespace {

TEST(ZefdParallel, EachSlotKeepsOneJobDirectoryCleanedBetweenFrames)
{
    // One slot in a job directory: frames 1 to 4 run there one after
    // another.  Each frame checks what the one before it left: a directory of
    // its own making must be gone, the links to the project's files (the
    // image name's link too, taken away for frame 2) must be back.
    zefd_dir z;
    z.env = "";
    write_file("texture.txt", "a file the scene reads");
    write_file("out0002.png", "an old image, rendered again");
    write_script(
        "zef3",
        "f=$(printf %04d \"$2\")\n"
        "basename \"$(pwd)\" >> \"$LOG/dirs.log\"\n"
        "echo \"[ -e made ] && echo $2 >> '$LOG/dirty.log'; "
        "[ -L texture.txt ] && [ -L out0002.png -o $2 = 2 ] || echo $2 >> '$LOG/unlinked.log'; "
        "mkdir made; printf image > out$f.png # +oout$f.png\" > '$TMP_BAT.BAT'");
    write_script("velto", "echo \"$*\" > velto.log");
    // With -j 1 alone the frames would run in place; --job-dir makes the single slot use a job
    // directory.
    z.run({"--job-dir", "-j", "1", "p", "zefd.exe", "$RENDER.ZEF", "1", "4", "1"});
    EXPECT_EQ(z.status, 0) << z.out << z.err;
    EXPECT_FALSE(file_exists("dirty.log")) << read_file("dirty.log");
    EXPECT_FALSE(file_exists("unlinked.log")) << read_file("unlinked.log");
    for (const char *name : {"out0001.png", "out0002.png", "out0003.png", "out0004.png"})
        EXPECT_EQ(read_file(name), "image") << name;
    std::vector<std::string> dirs = lines_of(read_file("dirs.log"));
    // Must stop the test on a wrong count, since dirs[0] below needs at least one entry.
    ASSERT_EQ(dirs.size(), 4u);
    // Four copies of the first name equal the list only if all four frames ran in the same
    // directory.
    EXPECT_EQ(std::vector<std::string>(4, dirs[0]), dirs);
    // Cleaning the job directory may remove the link but must leave the project's file behind it
    // untouched.
    EXPECT_EQ(read_file("texture.txt"), "a file the scene reads");
    EXPECT_EQ(stray_files(), std::vector<std::string>{});

    // Two slots over eight frames: two job directories in all.
    zefd_dir two;
    two.env = "";
    write_script("zef3",
                 "f=$(printf %04d \"$2\")\n"
                 "basename \"$(pwd)\" >> \"$LOG/dirs.log\"\n"
                 "echo \"sleep 0.05; printf image > out$f.png # +oout$f.png\" > '$TMP_BAT.BAT'");
    write_script("velto", "echo \"$*\" > velto.log");
    two.run({"-j", "2", "p", "zefd.exe", "$RENDER.ZEF", "1", "8", "1"});
    EXPECT_EQ(two.status, 0) << two.out << two.err;
    std::vector<std::string> names = lines_of(read_file("dirs.log"));
    EXPECT_EQ(names.size(), 8u);
    // unique drops only neighbouring duplicates, so the names are sorted first. The count would be
    // 8 with a directory for each frame and 1 if the second slot was never used.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(stray_files(), std::vector<std::string>{});
}

} // namespace
