// The parts of zefd on their own: range arguments, frame count, progress
// line, and the guard against half-written images.
#include "frame_image.h"
#include "frame_range.h"
#include "job_dir.h"
#include "output_guard.h"
#include "progress.h"
#include "zefd_options.h"
#include "zefd_report.h"

#include "../dos/scratch_dir.h"

#include <cerrno>
#include <climits>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <utime.h>

namespace {

// Each row builds an argument vector and checks what read_frame_range makes of entries 4, 5 and 6.
// Blanks around a number and a plus sign are accepted. A range that runs backwards (5 to 4) or has
// step 0 still reads with result 0, since frame_count is what turns those into no frames.
TEST(FrameRange, ReadsArgumentsFourToSix)
{
    struct {
        std::vector<const char *> args;
        int result, first, last, step;
        // The argument expected to be reported as unreadable. It is empty both for an empty
        // argument and for one that is not there, so these two failures look alike to the caller.
        const char *bad;
    } cases[] = {
        {{"zefd.exe", "p.zef", "zefd.exe", "$RENDER.ZEF", "1", "3", "1"}, 0, 1, 3, 1, ""},
        {{"zefd.exe", "", "", "", " 5", "4 ", "+2"}, 0, 5, 4, 2, ""},
        {{"zefd.exe", "p.zef", "zefd.exe", "$RENDER.ZEF", "-3", "0", "0"}, 0, -3, 0, 0, ""},
        {{"zefd.exe", "p.zef", "zefd.exe", "$RENDER.ZEF", "1", "x", "1"}, 1, 0, 0, 0, "x"},
        {{"zefd.exe", "p.zef", "zefd.exe", "$RENDER.ZEF", "1", "3", "1.5"}, 1, 0, 0, 0, "1.5"},
        {{"zefd.exe", "p.zef", "zefd.exe", "$RENDER.ZEF", "3x", "4", "1"}, 1, 0, 0, 0, "3x"},
        {{"zefd.exe", "p.zef", "zefd.exe", "$RENDER.ZEF", "", "4", "1"}, 1, 0, 0, 0, ""},
        {{"zefd.exe", "p.zef", "zefd.exe", "$RENDER.ZEF", "99999999999", "4", "1"},
         1,
         0,
         0,
         0,
         "99999999999"},
        {{"zefd.exe", "p.zef", "zefd.exe", "$RENDER.ZEF", "1", "3"}, 1, 0, 0, 0, ""},
        {{"zefd.exe"}, 1, 0, 0, 0, ""},
    };
    for (auto &c : cases) {
        frame_range r;
        // Kept small on purpose: the eleven digits of "99999999999" do not fit, so the report is
        // expected as its first 7 characters and the terminator.
        char bad[8];
        std::vector<char *> argv;
        for (const char *a : c.args) argv.push_back(const_cast<char *>(a));
        // The vector ends in a null pointer as main's argv does, but the count passed below leaves
        // it out.
        argv.push_back(nullptr);
        int got = read_frame_range((int)c.args.size(), argv.data(), &r, bad, sizeof bad);
        EXPECT_EQ(got, c.result) << c.args.size() << " " << (c.args.size() > 4 ? c.args[4] : "");
        // The numbers in the table count only for a successful read; the zeros in the failing rows
        // are never compared.
        if (got == 0) {
            EXPECT_EQ(r.first, c.first);
            EXPECT_EQ(r.last, c.last);
            EXPECT_EQ(r.step, c.step);
        } else {
            EXPECT_EQ(std::string(bad), std::string(c.bad).substr(0, sizeof bad - 1));
        }
    }
}

// "../" is found wherever it stands in the file, also across the blocks
// the file is read in, and "..", "./" or "..\\" alone are not it.
TEST(JobDir, FindsPathsThroughTheParentDirectory)
{
    scratch_dir dir;
    struct {
        std::string text;
        int found;
    } cases[] = {
        {"#include \"../lib/set.inc\"\n", 1},
        {"povray +Itmp_rndr.pov +O../frames/x0001.png\n", 1},
        // Blocks of 4096 bytes: "../" split after its first and its second byte.
        {std::string(4095, ' ') + "../", 1},
        {std::string(4094, ' ') + "../", 1},
        {std::string(8191, 'x') + "../", 1},
        {std::string(5000, ' ') + "..", 0},
        {"#include \"./set.inc\" // .. / ..\\x\n", 0},
        {"", 0},
    };
    // With 4095 bytes in front, the first dot is the last byte of block one and "./" opens block
    // two. With 4094, both dots end block one and the slash opens the next. 8191 puts the first
    // split at the end of the second block, so the carry-over must work more than once.
    for (auto &c : cases) {
        write_file("scene.pov", c.text.c_str());
        EXPECT_EQ(file_names_parent("scene.pov"), c.found) << c.text.size();
    }
    // A file that cannot be found counts as naming no parent path, not as an error.
    EXPECT_EQ(file_names_parent("missing.pov"), 0);
}

// The mover brings a job directory's new files into the project: what the
// run made, in name order, the image under its kept name; what the ignore
// list names, links and directories stay.
TEST(JobDir, MovesTheNewFilesOfAJobDirectory)
{
    scratch_dir dir;
    mkdir("job", 0755);
    mkdir("job/sub", 0755);
    for (const char *f : {"job/tmp_rndr.pov", "job/$TMP_BAT.BAT", "job/.zefd_out"})
        write_file(f, "before the run");
    // The list has to be taken before the run's files are written below, because whatever it names
    // is later left in the job directory.
    ignore_list before;
    before.count = list_job_files("job", before.names, 16);
    // Three files and one directory are there: the directory is not counted, while the file with a
    // leading dot is.
    EXPECT_EQ(before.count, 3);
    // Created out of name order, so the sorted list expected below cannot come from the order of
    // creation.
    for (const char *f : {"job/w.txt", "job/tmp_rndr.png", "job/a.txt"}) write_file(f, "made");
    symlink("../elsewhere", "job/link");
    char moved[64];
    ASSERT_EQ(
        move_new_files("job", &before, "tmp_rndr.png", "tmp_rndr0007.png", moved, sizeof moved), 0);
    EXPECT_STREQ(moved, "a.txt, tmp_rndr0007.png, w.txt");
    for (const char *f : {"a.txt", "tmp_rndr0007.png", "w.txt", "job/tmp_rndr.pov",
                          "job/$TMP_BAT.BAT", "job/.zefd_out", "job/sub"})
        EXPECT_TRUE(file_exists(f)) << f;
    // The moved file must be gone from its old place, the image must not also appear under its raw
    // name, and neither the ignored file nor the directory or link may turn up in the project.
    for (const char *f : {"job/a.txt", "tmp_rndr.png", "tmp_rndr.pov", "sub", "link"})
        EXPECT_FALSE(file_exists(f)) << f;

    // With the frame files ignored, whatever the case of the generator's
    // names: only what a scene wrote comes.
    for (const char *f : {"job/TMP_RNDR0007.POV", "job/$tmp_bat0007.bat", "job/.zefd_wrap.pov",
                          "job/out7.txt", "job/.hidden"})
        write_file(f, "made");
    // This list holds no names, so the flag alone must also keep back tmp_rndr.pov, $TMP_BAT.BAT
    // and .zefd_out, left over from the first half. A leading dot is no reason to stay: .hidden is
    // moved.
    ignore_list frame_files;
    frame_files.frame_files = 1;
    ASSERT_EQ(move_new_files("job", &frame_files, "", "", moved, sizeof moved), 0);
    EXPECT_STREQ(moved, ".hidden, out7.txt");
    EXPECT_TRUE(file_exists("job/TMP_RNDR0007.POV"));
    EXPECT_TRUE(file_exists("job/.zefd_wrap.pov"));

    // Nothing new: nothing moved, nothing listed.
    ASSERT_EQ(move_new_files("job", &frame_files, "", "", moved, sizeof moved), 0);
    // The buffer still held the list of the call before, so an empty text shows that the mover
    // clears it even when it moves nothing.
    EXPECT_STREQ(moved, "");
}

// Files move in name order, so a failure at b.txt leaves a.txt moved and listed, and b.txt and
// c.txt untouched in the job directory. Nothing is rolled back.
TEST(JobDir, MoverStopsAtTheFirstRenameThatFails)
{
    scratch_dir dir;
    mkdir("job", 0755);
    for (const char *f : {"job/a.txt", "job/b.txt", "job/c.txt"}) write_file(f, "made");
    // The project holds a directory with something in it under b.txt.
    mkdir("b.txt", 0755);
    // The file inside matters: a rename cannot replace a directory with a plain file, and the
    // content lets the test stand for a project's own data.
    write_file("b.txt/keep", "the project's");
    ignore_list none;
    char moved[64];
    // Cleared first, so that a nonzero value afterwards must have been set during the call.
    errno = 0;
    EXPECT_EQ(move_new_files("job", &none, "", "", moved, sizeof moved), 1);
    EXPECT_NE(errno, 0);
    EXPECT_STREQ(moved, "a.txt");
    EXPECT_TRUE(file_exists("a.txt"));
    EXPECT_TRUE(file_exists("job/b.txt"));
    EXPECT_TRUE(file_exists("job/c.txt"));
    // A job directory that does not exist gives the same result as a failed rename.
    EXPECT_EQ(move_new_files("missing", &none, "", "", moved, sizeof moved), 1);

    // A list longer than its room is cut; every file is moved all the same.
    unlink("b.txt/keep");
    rmdir("b.txt");
    // Six bytes hold "b.txt" and its terminator exactly; the separator and "c.txt" no longer fit.
    char small[6];
    EXPECT_EQ(move_new_files("job", &none, "", "", small, sizeof small), 0);
    EXPECT_STREQ(small, "b.txt");
    EXPECT_TRUE(file_exists("c.txt"));
}

// The count is (last - first) / step + 1, rounded down, or 0 for a backward range or step 0. From
// 1 to 10 by 4 the frames are 1, 5 and 9; up to 8 only 1 and 5 remain. The extreme rows need wide
// arithmetic: from INT_MIN by INT_MAX the frames are INT_MIN, -1 and INT_MAX - 1.
TEST(FrameRange, CountsTheFramesOfARange)
{
    struct {
        int first, last, step;
        // Wider than int because the full int range with step 1 has 4294967296 frames.
        long long count;
    } cases[] = {
        {1, 3, 1, 3},
        {5, 4, 1, 0},
        {1, 10, 4, 3},
        {1, 9, 4, 3},
        {1, 8, 4, 2},
        {7, 7, 20, 1},
        {INT_MAX - 1, INT_MAX, 1, 2},
        {INT_MIN, INT_MAX, INT_MAX, 3},
        {1, 3, 0, 0},
        {INT_MIN, INT_MAX, 1, 4294967296LL},
        {-INT_MAX, INT_MAX, 1, 4294967295LL},
        {INT_MAX, INT_MIN, 1, 0},
    };
    for (auto &c : cases) {
        frame_range r;
        r.first = c.first;
        r.last = c.last;
        r.step = c.step;
        EXPECT_EQ(frame_count(&r), c.count) << c.first << ".." << c.last << " step " << c.step;
    }
}

// The time left is the elapsed time per finished frame times the frames still to come. 10 s for 2
// frames leaves 5 s for the third; 4 s for the first of 1000 leaves 999 * 4 = 3996 s, shown as
// 1:06:36. Hours appear only when there are some.
TEST(Progress, ShowsFramePositionElapsedAndEstimatedTimeLeft)
{
    char line[160];
    format_progress(line, sizeof line, 5, 2, 3, 10.0);
    EXPECT_STREQ(line, "frame 5 done (2 of 3), elapsed 0:10, about 0:05 left\n");
    format_progress(line, sizeof line, 9, 3, 3, 61.4);
    EXPECT_STREQ(line, "frame 9 done (3 of 3), elapsed 1:01, about 0:00 left\n");
    format_progress(line, sizeof line, 1, 1, 1000, 4.0);
    EXPECT_STREQ(line, "frame 1 done (1 of 1000), elapsed 0:04, about 1:06:36 left\n");
    // Twelve bytes leave eleven characters and the terminator, so a long line is cut and still
    // ends properly.
    char small[12];
    format_progress(small, sizeof small, 1, 1, 3, 1.0);
    EXPECT_STREQ(small, "frame 1 don");
}

// What zefd_report writes to the output `to` for the call `say`, with no
// copy of the outputs running (zefd.log is not kept).
std::string reported(int to, void (*say)())
{
    if (to == 1)
        testing::internal::CaptureStdout();
    else
        testing::internal::CaptureStderr();
    // A plain function pointer, so the lambdas handed in cannot capture anything and must build
    // their arguments themselves.
    say();
    // Fetching the text also ends the capture. Googletest allows one capture per stream at a time,
    // so each call has to close its own before the next begins.
    return to == 1 ? testing::internal::GetCapturedStdout()
                   : testing::internal::GetCapturedStderr();
}

// The reporter alone writes zefd's prefix: after the empty line a text
// starts with, and not on the lines that are not zefd's messages.
TEST(ZefdReport, PutsZefdsPrefixBeforeItsOwnLines)
{
    // The text has no newline of its own and gets one; the next case ends in a newline already and
    // must not get a second.
    EXPECT_EQ(reported(1, [] { zefd_report(REPORT_OUT, "frame %d: %s", 7, "moved a.png"); }),
              "ZEFD: frame 7: moved a.png\n");
    EXPECT_EQ(reported(1, [] { zefd_report(REPORT_OUT, "\nexecuting \"%s\"\n", "zef3"); }),
              "\nZEFD: executing \"zef3\"\n");
    EXPECT_EQ(reported(2, [] { zefd_report(REPORT_ERR, "cannot %s", "move"); }),
              "ZEFD: cannot move\n");
    EXPECT_EQ(reported(1, [] { zefd_report_plain(REPORT_OUT, "  Press any key to continue.\n"); }),
              "  Press any key to continue.\n");
    EXPECT_EQ(reported(2, [] { zefd_report_plain(REPORT_ERR, "execute error: %d", 1); }),
              "execute error: 1\n");
    // An empty message still makes a complete line.
    EXPECT_EQ(reported(1, [] { zefd_report(REPORT_OUT, "%s", ""); }), "ZEFD: \n");
}

TEST(ZefdReport, CutsALongTextPrefixIncluded)
{
    std::string text = reported(1, [] {
        zefd_report(REPORT_OUT, "moved %s into the project", std::string(5000, 'x').c_str());
    });
    // The text is cut to report_max characters, prefix counted, and the newline comes on top of
    // that. The last three characters are therefore two of the filler and the line end, so a cut
    // message cannot run into the next one.
    ASSERT_EQ(text.size(), (size_t)report_max + 1);
    EXPECT_EQ(text.substr(0, 12), "ZEFD: moved ");
    EXPECT_EQ(text.substr(report_max - 2), "xx\n");
}

// Result 0 comes with a name, 1 means no output file is named. Either sign, either case of the
// letter and the spelled-out setting are recognised, and the last one given wins. "+o-" sends the
// image to standard output and a bare "+o" names nothing, so both give 1.
TEST(OutputGuard, FindsTheRaytracersOutputOption)
{
    struct {
        const char *line;
        int result;
        const char *name;
    } cases[] = {
        {"povray +itmp_rndr.pov +odemo0001.png +w320 +h240 -d", 0, "demo0001.png"},
        {"povray -itmp_rndr.pov -Oout/f0007.tga", 0, "out/f0007.tga"},
        {"povray tmp_rndr.ini output_file_name=x0003.png", 0, "x0003.png"},
        {"povray +oa.png +ob.png", 0, "b.png"},
        {"povray +itmp_rndr.pov +o- > frame.png", 1, ""},
        {"povray +itmp_rndr.pov +o", 1, ""},
        {"render tmp_rndr.pov", 1, ""},
    };
    for (auto &c : cases) {
        char name[256] = "";
        EXPECT_EQ(find_output_name(c.line, name, sizeof name), c.result) << c.line;
        if (c.result == 0) {
            EXPECT_STREQ(name, c.name) << c.line;
        }
    }
}

// written is the file the command produces, kept the name it gets in the project. An output name
// given by option or settings file is kept as it is; a name derived from the scene gets the frame
// number in four digits, as in tmp_rndr0007.png. The extension follows the file type and is added
// unless already there, so d0007.png with a TGA type becomes d0007.png.tga.
TEST(FrameImage, NamesTheImageAsTheRaytracerDoes)
{
    scratch_dir dir;
    mkdir("job", 0755);
    // Spaces, quotes and a comment line have to be coped with. The [tga] section applies only when
    // the command asks for it as look.ini[tga], and then on top of the settings before it:
    // ini_out.tga instead of ini_out.png.
    write_file("job/look.ini",
               "; settings\nOutput_File_Name = \"ini_out\"\n[tga]\nOutput_File_Type=T\n");
    struct {
        const char *command;
        int result;
        const char *written, *kept;
    } cases[] = {
        {"povray +itmp_rndr.pov +odemo0007.png -d", 0, "demo0007.png", "demo0007.png"},
        {"povray +itmp_rndr.pov +odemo0007 -d", 0, "demo0007.png", "demo0007.png"},
        {"povray +itmp_rndr.pov +od.0007 +ft", 0, "d.0007.tga", "d.0007.tga"},
        {"povray +itmp_rndr.pov +od0007.png +fc", 0, "d0007.png.tga", "d0007.png.tga"},
        {"povray +itmp_rndr.pov +fp", 0, "tmp_rndr.ppm", "tmp_rndr0007.ppm"},
        {"povray -itmp_rndr.pov -oframes/", 0, "frames/tmp_rndr.png", "frames/tmp_rndr0007.png"},
        {"povray +iscenes/a.b.pov", 0, "a.b.png", "a.b0007.png"},
        {"render tmp_rndr.pov", 0, "tmp_rndr.png", "tmp_rndr0007.png"},
        {"povray look.ini +itmp_rndr.pov", 0, "ini_out.png", "ini_out.png"},
        {"povray look.ini[tga] +itmp_rndr.pov", 0, "ini_out.tga", "ini_out.tga"},
        {"povray look.ini +itmp_rndr.pov +ox.png", 0, "x.png", "x.png"}, // the later setting wins
        {"povray +itmp_rndr.pov output_file_name=y0007 output_file_type=b", 0, "y0007.bmp",
         "y0007.bmp"},
        {"povray +itmp_rndr.pov +o- > frame.png", 1, "", ""},
        {"povray +itmp_rndr.pov -fn +ox.png", 1, "", ""},
        {"povray +itmp_rndr.pov output_to_file=off", 1, "", ""},
        {"povray -d", 1, "", ""},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.command);
        write_file("job/$TMP_BAT.BAT", (std::string(c.command) + "\n").c_str());
        frame_image image;
        EXPECT_EQ(find_frame_image("job/$TMP_BAT.BAT", "job", 7, &image), c.result);
        // Compared in the failing cases too: without an image file both names must be empty.
        EXPECT_STREQ(image.written, c.written);
        EXPECT_STREQ(image.kept, c.kept);
    }
}

// The guard must be set before the run, as it records what is there at that moment. After a failed
// run drop_partial_output compares against that record and returns 1 if it removed the image, 0 if
// not.
TEST(OutputGuard, RemovesOnlyWhatTheFailedRunCreatedOrChanged)
{
    scratch_dir dir;
    write_file("$TMP_BAT.BAT", "povray +itmp_rndr.pov +onew.png -d\n");
    output_guard g;
    // The batch file was written in upper case and is asked for in lower case: the lookup must
    // ignore case even where the file system does not.
    ASSERT_EQ(guard_output(&g, "$tmp_bat.bat"), 0);
    EXPECT_STREQ(g.name, "new.png");
    write_file("new.png", "half an image");
    EXPECT_EQ(drop_partial_output(&g), 1);
    EXPECT_FALSE(file_exists("new.png"));

    // An image from an earlier run that the failed run did not touch stays.
    write_file("old.png", "a good image");
    // The file time is set far back before the guard looks, so that a later rewrite is sure to
    // carry a different one.
    struct utimbuf ut = {1000000000, 1000000000};
    utime("old.png", &ut);
    write_file("$TMP_BAT.BAT", "povray +itmp_rndr.pov +oold.png -d\n");
    ASSERT_EQ(guard_output(&g, "$TMP_BAT.BAT"), 0);
    EXPECT_EQ(drop_partial_output(&g), 0);
    EXPECT_EQ(read_file("old.png"), "a good image");

    // The same image rewritten by the failed run goes.
    write_file("old.png", "a good imag");
    // The guard was not set again: the record from before still serves. The new content is one
    // byte shorter and its time is newer.
    EXPECT_EQ(drop_partial_output(&g), 1);
    EXPECT_FALSE(file_exists("old.png"));

    write_file("$TMP_BAT.BAT", "render tmp_rndr.pov\n");
    EXPECT_EQ(guard_output(&g, "$TMP_BAT.BAT"), 1);
    // After a guard that found no output name, dropping must do nothing, so a caller can do it
    // without checking.
    EXPECT_EQ(drop_partial_output(&g), 0);
    unlink("$TMP_BAT.BAT");
    EXPECT_EQ(guard_output(&g, "$TMP_BAT.BAT"), 1);
}

// POV-Ray names its render state file after the image it writes (the name
// with its type's extension): the extension goes, ".pov-state" comes.
TEST(OutputGuard, RemovesTheStateFileOnlyWhenTheFailedRunCreatedIt)
{
    // Only the last extension is replaced, so a.b.png.tga keeps its "a.b.png". A dot in a
    // directory name is no extension: dir.d/noext just gets the new one appended.
    struct {
        const char *image, *state;
    } names[] = {
        {"demo0007.png", "demo0007.pov-state"},
        {"frames/x.png", "frames/x.pov-state"},
        {"a.b.png.tga", "a.b.png.pov-state"}, // +oa.b.png +ft
        {"UPPER.PNG.png", "UPPER.PNG.pov-state"},
        {"dir.d/noext", "dir.d/noext.pov-state"},
        {"", ""},
    };
    for (auto &n : names) {
        char state[64];
        state_file_name(n.image, state, sizeof state);
        EXPECT_STREQ(state, n.state) << n.image;
    }
    char small[19]; // "demo0007.pov-state" needs 19
    state_file_name("demo0007.png", small, sizeof small);
    EXPECT_STREQ(small, "demo0007.pov-state");
    state_file_name("demo0007.png", small, sizeof small - 1);
    EXPECT_STREQ(small, ""); // cut, it would name another file

    scratch_dir dir;
    output_guard g;
    // Sets the guard from an image name directly, with no batch file to read. The state file's
    // absence at this moment is what permits its removal later.
    guard_file(&g, "new.png");
    write_file("new.pov-state", "the render so far");
    EXPECT_EQ(drop_state_file(&g), 1);
    EXPECT_FALSE(file_exists("new.pov-state"));
    EXPECT_EQ(drop_state_file(&g), 0);

    // One that was there before the run stays, whatever the run did to it.
    write_file("old.pov-state", "an earlier render");
    guard_file(&g, "old.png");
    write_file("old.pov-state", "this render");
    // Stricter than for the image: a changed state file is not removed, only one that did not
    // exist when the guard was set.
    EXPECT_EQ(drop_state_file(&g), 0);
    EXPECT_TRUE(file_exists("old.pov-state"));

    guard_file(&g, "");
    EXPECT_EQ(drop_state_file(&g), 0);
}

} // namespace

namespace {

// default_jobs under a processor set of `cpus` processors, in a child.
int jobs_with_cpus(int cpus)
{
    // The processor set is narrowed in a forked child, so the test process keeps its own; the
    // result comes back as one int through the pipe.
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        cpu_set_t now, set;
        CPU_ZERO(&set);
        sched_getaffinity(0, sizeof now, &now);
        // Takes the first `cpus` processors from those already allowed, since their numbers need
        // not start at 0 and asking for others could be refused.
        for (int i = 0, n = 0; i < CPU_SETSIZE && n < cpus; ++i)
            if (CPU_ISSET(i, &now)) {
                CPU_SET(i, &set);
                ++n;
            }
        int jobs = sched_setaffinity(0, sizeof set, &set) == 0 ? default_jobs() : -1;
        ssize_t w = write(fds[1], &jobs, sizeof jobs);
        // Leaves without exit handlers or flushing stdio, which would otherwise repeat the
        // parent's buffered output and run its cleanup in the child.
        _exit(w == (ssize_t)sizeof jobs ? 0 : 1);
    }
    int jobs = -1;
    ssize_t r = read(fds[0], &jobs, sizeof jobs);
    waitpid(pid, nullptr, 0);
    close(fds[0]);
    close(fds[1]);
    return r == (ssize_t)sizeof jobs ? jobs : -1;
}

// Eight jobs a processor, held to 32: five processors give 32, not 40. The larger cases run only
// where this process may use that many processors.
TEST(ZefdOptions, DefaultJobsFollowTheProcessorsThisProcessMayUse)
{
    cpu_set_t now;
    sched_getaffinity(0, sizeof now, &now);
    int usable = CPU_COUNT(&now);
    EXPECT_EQ(jobs_with_cpus(1), 8);
    if (usable >= 2) {
        EXPECT_EQ(jobs_with_cpus(2), 16);
    }
    if (usable >= 5) {
        EXPECT_EQ(jobs_with_cpus(5), 32);
    }
}

// The result is the index of the first argument that is not an option, or -1 with the culprit in
// bad. Options beat the environment and the later option beats the earlier, so -j7 --jobs=9 gives
// 9. After "--" even "-p.zef" is an ordinary argument. A bad environment value is reported by the
// variable's name; 0 jobs stands for no count given.
TEST(ZefdOptions, OptionsAndEnvironment)
{
    struct {
        const char *jobs_env, *skip_env;
        std::vector<const char *> args;
        int first, jobs, skip;
        const char *bad;
    } cases[] = {
        {nullptr, nullptr, {"zefd", "p.zef", "zefd.exe", "$R", "1", "2", "1"}, 1, 0, 0, ""},
        {"3", "1", {"zefd", "p.zef"}, 1, 3, 1, ""},
        {"3", "0", {"zefd", "-j", "5", "--skip-done", "p.zef"}, 4, 5, 1, ""},
        {nullptr, nullptr, {"zefd", "-j7", "--jobs=9", "--", "-p.zef"}, 4, 9, 0, ""},
        {nullptr, nullptr, {"zefd", "--jobs=257", "p.zef"}, -1, 0, 0, "--jobs=257"},
        {nullptr, nullptr, {"zefd", "-j"}, -1, 0, 0, "-j"},
        {"0", nullptr, {"zefd", "p.zef"}, -1, 0, 0, "ZEFD_JOBS"},
    };
    for (auto &c : cases) {
        // Set or removed for each case, since the environment outlives a case and may already hold
        // values from the caller's shell.
        if (c.jobs_env)
            setenv("ZEFD_JOBS", c.jobs_env, 1);
        else
            unsetenv("ZEFD_JOBS");
        if (c.skip_env)
            setenv("ZEFD_SKIP_DONE", c.skip_env, 1);
        else
            unsetenv("ZEFD_SKIP_DONE");
        zefd_options opt;
        char bad[32];
        std::vector<char *> argv;
        for (const char *a : c.args) argv.push_back(const_cast<char *>(a));
        argv.push_back(nullptr);
        int first = read_zefd_options((int)c.args.size(), argv.data(), &opt, bad, sizeof bad);
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(first, c.first);
        if (first > 0) {
            EXPECT_EQ(opt.jobs, c.jobs);
            EXPECT_EQ(opt.skip_done, c.skip);
        } else {
            EXPECT_STREQ(bad, c.bad);
        }
    }
    // Removed again so that later tests in this process do not inherit the last case's values.
    unsetenv("ZEFD_JOBS");
    unsetenv("ZEFD_SKIP_DONE");
}

// A malformed option makes the result -1 but does not stop the reading: flags after it still take
// effect, and bad keeps the first culprit, "-jx" rather than "--jobs=0". After "-j x" the x is
// skipped over, so --help behind it is seen. With options only, the result equals the argument
// count.
TEST(ZefdOptions, EveryOptionIsReadAfterAMalformedOne)
{
    struct {
        const char *jobs_env;
        std::vector<const char *> args;
        int first, jobs, no_editor, help;
        const char *bad;
    } cases[] = {
        {"many", {"zefd", "--no-editor", "p.zef"}, -1, 0, 1, 0, "ZEFD_JOBS"},
        {"many",
         {"zefd", "-j", "2", "p.zef"},
         3,
         2,
         0,
         0,
         ""}, // the option wins, the variable is unread
        {nullptr, {"zefd", "-jx", "--jobs=0", "--no-editor", "p.zef"}, -1, 0, 1, 0, "-jx"},
        {nullptr,
         {"zefd", "-j", "--no-editor", "p.zef"},
         -1,
         0,
         1,
         0,
         "-j"}, // not taken as the count
        {nullptr, {"zefd", "-j", "x", "--help", "p.zef"}, -1, 0, 0, 1, "-j"},
        {nullptr, {"zefd", "-h"}, 2, 0, 0, 1, ""},
        {nullptr, {"zefd", "--", "--help"}, 2, 0, 0, 0, ""},
    };
    for (auto &c : cases) {
        if (c.jobs_env)
            setenv("ZEFD_JOBS", c.jobs_env, 1);
        else
            unsetenv("ZEFD_JOBS");
        unsetenv("ZEFD_SKIP_DONE");
        zefd_options opt;
        char bad[32];
        std::vector<char *> argv;
        for (const char *a : c.args) argv.push_back(const_cast<char *>(a));
        argv.push_back(nullptr);
        int first = read_zefd_options((int)c.args.size(), argv.data(), &opt, bad, sizeof bad);
        SCOPED_TRACE(c.args[1]);
        EXPECT_EQ(first, c.first);
        // Checked before looking at the result, because the flags must be filled in even when it
        // is -1.
        EXPECT_EQ(opt.no_editor, c.no_editor);
        EXPECT_EQ(opt.help, c.help);
        EXPECT_STREQ(bad, c.bad);
        if (first > 0) {
            EXPECT_EQ(opt.jobs, c.jobs);
        }
    }
    unsetenv("ZEFD_JOBS");
}

} // namespace
