// zef3's output files are written whole or not at all: a planted link is
// replaced, never followed, and a full disk is reported, leaves the old
// scene file and no batch file, and stops zefd at that frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "run_program.h"

namespace fs = std::filesystem;

// Runs the real zef3 and zefd programs on small projects and checks which files they leave, byte
// for byte, and what they print. The texts below are one project and the scene and batch file
// expected from it at frame 3. The Zef3Files tests work in ordinary temporary directories, while
// FullDisk mounts a tiny tmpfs. There the project and the files of an earlier run must be written
// before fill takes the remaining room, and the program's output goes to a file outside that disk.
static const char SYNTAX[] = "location 0\nrotate 0\nscale 0\n";

static const char ANIMATION[] = "input scene.pov\noutput out\n"
                                "command render +i tmp_rndr.pov +o %N%%F%.tga\n"
                                "object ball (10,10,10)\n1 location (1,2,3)\nend\n";

// The only location key is at frame 1, so frame 3 still has (1,2,3). %f% gives "3" here, while
// %N%%F% in the command gives "out0003".
static const char TEMPLATE[] = "translate <%ball location%>\nframe %f%\n";
static const char SCENE_3[] = "translate <1.000000, 2.000000, 3.000000>\nframe 3\n";
static const char BATCH_3[] = "render +i tmp_rndr.pov +o out0003.tga\n";

// Names in dir other than the expected ones: the temporary files a run
// must not leave behind.
static std::string strays(const std::string &dir, std::initializer_list<std::string> expected)
{
    // Gathers unexpected names, each followed by a blank, so an empty result means no strays. An
    // expected file that is missing does not show here and needs a check of its own.
    std::string found;
    for (const auto &e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end())
            found += name + " ";
    }
    return found;
}

// Runs a command line through the shell with dir as the current directory
// and its standard output into out (a file outside dir, which may be full).
static int run_in(const std::string &dir, const std::string &command, const std::string &out,
                  std::string *printed)
{
    // Standard error joins the output so that messages are found wherever they were printed, and
    // input from /dev/null keeps the program from waiting on a terminal. Paths stand in single
    // quotes and so must not contain one.
    std::string line = "cd '" + dir + "' && " + command + " > '" + out + "' 2>&1 < /dev/null";
    int s = std::system(line.c_str());
    *printed = read_file_text(out);
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

TEST(Zef3Files, PlantedLinksAreReplacedNeverFollowed)
{
    struct Case {
        const char *what;
        // With a dangling link, a write that followed it would create the target, so the check is
        // that nothing appears outside.
        bool target_exists;
    } cases[] = {{"link to an existing file", true}, {"dangling link", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string dir = make_dir(), outside = make_dir();
        write_file(dir + "/velto.syn", SYNTAX);
        write_file(dir + "/walk.zef", ANIMATION);
        write_file(dir + "/scene.pov", TEMPLATE);
        for (const char *victim : {"victim.pov", "victim.bat"})
            if (c.target_exists) write_file(outside + "/" + victim, "precious\n");
        fs::create_symlink(outside + "/victim.pov", dir + "/tmp_rndr.pov");
        fs::create_symlink(outside + "/victim.bat", dir + "/$TMP_BAT.BAT");

        ProgramRun r = run_program({ZEF3_PATH, "walk.zef", "3"}, dir);
        EXPECT_EQ(r.status, 0) << r.out;
        for (const char *name : {"tmp_rndr.pov", "$TMP_BAT.BAT"}) {
            // is_symlink looks at the name itself, but is_regular_file follows links and would
            // also accept a link to a plain file, so both checks are needed.
            EXPECT_FALSE(fs::is_symlink(dir + "/" + name)) << name;
            EXPECT_TRUE(fs::is_regular_file(dir + "/" + name)) << name;
        }
        EXPECT_EQ(read_file_text(dir + "/tmp_rndr.pov"), SCENE_3);
        EXPECT_EQ(read_file_text(dir + "/$TMP_BAT.BAT"), BATCH_3);
        for (const char *victim : {"victim.pov", "victim.bat"}) {
            if (c.target_exists)
                EXPECT_EQ(read_file_text(outside + "/" + victim), "precious\n") << victim;
            else
                EXPECT_FALSE(fs::exists(outside + "/" + victim)) << victim;
        }
        EXPECT_EQ(
            strays(dir, {"velto.syn", "walk.zef", "scene.pov", "tmp_rndr.pov", "$TMP_BAT.BAT"}),
            "");
        remove_dir(dir);
        remove_dir(outside);
    }
}

TEST(Zef3Files, NewFilesGetTheUsualPermissions)
{
    std::string dir = make_dir();
    write_file(dir + "/velto.syn", SYNTAX);
    write_file(dir + "/walk.zef", ANIMATION);
    write_file(dir + "/scene.pov", TEMPLATE);
    // The mask is inherited by the program, and 0666 without 022 is 0644. A temporary file made by
    // mkstemp starts as 0600 and would keep that when renamed into place. The mask belongs to the
    // whole process, so it is put back right after the run.
    mode_t mask = umask(022);
    ProgramRun r = run_program({ZEF3_PATH, "walk.zef", "3"}, dir);
    umask(mask);
    EXPECT_EQ(r.status, 0);
    for (const char *name : {"tmp_rndr.pov", "$TMP_BAT.BAT"}) {
        struct stat st;
        ASSERT_EQ(stat((dir + "/" + name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, 0644u) << name;
    }
    remove_dir(dir);
}

// A project directory on a tmpfs of its own of 64 KiB, which a test fills.
class FullDisk : public ::testing::Test {
protected:
    // out lies beside the mount point, not on it, so the program's messages can still be stored
    // when disk is full.
    std::string top, disk, out;
    // Number of complete filler files, and so also the number the next one gets; free_page counts
    // it down.
    int fillers = 0;

    void SetUp() override
    {
        top = make_dir();
        disk = top + "/disk";
        out = top + "/out.txt";
        fs::create_directory(disk);
        std::string mount = "mount -t tmpfs -o size=64k tmpfs '" + disk + "' 2>/dev/null";
        if (std::system(mount.c_str()) != 0) {
            remove_dir(top);
            // googletest calls TearDown even after a skip in SetUp; the empty top tells it that
            // there is nothing to unmount or remove.
            top.clear();
            GTEST_SKIP() << "a tmpfs cannot be mounted here (mounting needs root and a kernel "
                            "that allows it)";
        }
    }
    void TearDown() override
    {
        if (top.empty()) return;
        // Unmounting comes first, as a directory in use as a mount point cannot be removed.
        std::string umount = "umount '" + disk + "'";
        if (std::system(umount.c_str()) != 0) ADD_FAILURE() << "cannot unmount " << disk;
        remove_dir(top);
    }
    // Fills the disk with files of one page each until nothing more fits.
    void fill()
    {
        static const std::string page(4096, 'x');
        for (;; fillers++) {
            std::string name = disk + "/filler" + std::to_string(fillers);
            FILE *f = std::fopen(name.c_str(), "w");
            // fwrite may only have filled the stdio buffer, in which case a full disk first shows
            // when fclose flushes it. Both results count.
            bool full = !f || std::fwrite(page.data(), 1, page.size(), f) != page.size();
            if (f && std::fclose(f) != 0) full = true;
            if (full) {
                // The file that did not fit is removed and not counted, so the fillers left are
                // all whole pages.
                std::remove(name.c_str());
                return;
            }
        }
    }
    // Gives back one page.
    void free_page() { std::remove((disk + "/filler" + std::to_string(--fillers)).c_str()); }
    void project()
    {
        write_file(disk + "/velto.syn", SYNTAX);
        write_file(disk + "/walk.zef", ANIMATION);
        write_file(disk + "/scene.pov", TEMPLATE);
    }
    std::string leftovers()
    {
        std::string found;
        for (const auto &e : fs::directory_iterator(disk)) {
            std::string name = e.path().filename().string();
            // The batch file's own name counts as a leftover, along with longer names that begin
            // with it. For the scene the dot after ".pov" is required, so a finished tmp_rndr.pov
            // is not reported.
            if (name.rfind("tmp_rndr.pov.", 0) == 0 || name.rfind("$TMP_BAT.BAT", 0) == 0)
                found += name + " ";
        }
        return found;
    }
};

TEST_F(FullDisk, Zef3ReportsAndLeavesNoBatchFile)
{
    project();
    // The two old files have different fates: the scene must survive the failed write, while the
    // batch file must go, or its command could be run as if it belonged to this frame.
    write_file(disk + "/tmp_rndr.pov", "the scene of an earlier run\n");
    write_file(disk + "/$TMP_BAT.BAT", "the command of an earlier run\n");
    fill();
    std::string printed;
    int status = run_in(disk, std::string("'") + ZEF3_PATH + "' walk.zef 3", out, &printed);
    EXPECT_EQ(status, 1) << printed;
    EXPECT_NE(printed.find("  ERROR: \"Failed to write tmp_rndr.pov: No space left on device\" in "
                           "scene.pov\n"),
              std::string::npos)
        << printed;
    // The batch file test below finds this text just before the command, so it is printed only
    // once the scene has been written.
    EXPECT_EQ(printed.find("frame 3"), std::string::npos) << printed;
    EXPECT_EQ(read_file_text(disk + "/tmp_rndr.pov"), "the scene of an earlier run\n");
    EXPECT_EQ(leftovers(), ""); // no batch file, old or new, and no temporary file
}

TEST_F(FullDisk, Zef3InAReadOnlyDirectoryFails)
{
    project();
    // Root is not held back by a directory's permission bits, but a read-only mount refuses root
    // as well.
    std::string ro = "mount -o remount,ro '" + disk + "'";
    ASSERT_EQ(std::system(ro.c_str()), 0);
    std::string printed;
    for (const char *args : {" walk.zef 3", " --range walk.zef 1 2 1"}) {
        SCOPED_TRACE(args);
        int status = run_in(disk, std::string("'") + ZEF3_PATH + "'" + args, out, &printed);
        EXPECT_EQ(status, 1) << printed;
        // The name is cut after "tmp_rndr" because a range run puts the frame number there, as in
        // tmp_rndr0001.pov, and a single frame does not.
        EXPECT_NE(printed.find("  ERROR: \"Unable to open temp file tmp_rndr"), std::string::npos)
            << printed;
    }
    std::string rw = "mount -o remount,rw '" + disk + "'";
    EXPECT_EQ(std::system(rw.c_str()), 0);
}

TEST_F(FullDisk, Zef3ReportsABatchFileThatDoesNotFit)
{
    project();
    fill();
    // tmpfs hands out whole pages, so the 49 bytes of the scene use up the freed one and the batch
    // file finds no room.
    free_page(); // room for the scene file only
    std::string printed;
    int status = run_in(disk, std::string("'") + ZEF3_PATH + "' walk.zef 3", out, &printed);
    EXPECT_EQ(status, 1) << printed;
    EXPECT_NE(printed.find("frame 3\n" + std::string(BATCH_3) +
                           "  ERROR: \"Failed to write $TMP_BAT.BAT: No space left on device\" in "
                           "scene.pov\n"),
              std::string::npos)
        << printed;
    EXPECT_EQ(read_file_text(disk + "/tmp_rndr.pov"), SCENE_3);
    EXPECT_EQ(leftovers(), "");
}

TEST_F(FullDisk, ZefdStopsAtTheFrameAndKeepsTheOldImages)
{
    // The shipped example as the editor hands it over, with images of an
    // earlier render, on a disk with no room left.
    for (const char *name : {"demo.pov", "velto.syn"})
        fs::copy_file(std::string(DEMO_DIR) + "/" + name, disk + "/" + name);
    // The animation goes by the name passed to zefd below; the single quotes in that command keep
    // the shell from expanding $RENDER as a variable.
    fs::copy_file(std::string(DEMO_DIR) + "/demo.zef", disk + "/$RENDER.ZEF");
    for (const char *image : {"demo0001.png", "demo0002.png"})
        write_file(disk + "/" + image, std::string("an image of an earlier render: ") + image);
    fill();
    std::string bin = fs::path(ZEFD_PATH).parent_path().string();
    for (const char *jobs : {"1", "4"}) {
        SCOPED_TRACE(std::string("ZEFD_JOBS=") + jobs);
        std::string printed;
        int status =
            run_in(disk,
                   std::string("ZEFD_JOBS=") + jobs + " PATH='" + bin + ":/usr/bin:/bin' '" +
                       ZEFD_PATH + "' --no-editor demo.zef zefd.exe '$RENDER.ZEF' 1 2 1",
                   out, &printed);
        EXPECT_EQ(status, 1) << printed;
        // Side by side the generator's messages go to a log in its job
        // directory, on the same full disk; one after another they are shown.
        if (std::string(jobs) == "1") {
            EXPECT_NE(printed.find("Failed to write tmp_rndr.pov: No space left on device"),
                      std::string::npos)
                << printed;
        }
        EXPECT_NE(printed.find("frames 1 to 2 not rendered"), std::string::npos) << printed;
        // Both ways of working, one job and four, must report the range as not rendered and must
        // not claim a finished frame, even though images with the right names are present from
        // before.
        EXPECT_EQ(printed.find("frame 1 done"), std::string::npos) << printed;
        for (const char *image : {"demo0001.png", "demo0002.png"})
            EXPECT_EQ(read_file_text(disk + "/" + image),
                      std::string("an image of an earlier render: ") + image);
    }
}

// A template that is no plain file (a directory, or a missing one) gives
// no scene, and no batch file of an earlier run stays to be taken for it.
TEST_F(FullDisk, ZefdLogThatCannotBeWrittenWholeKeepsTheOldOne)
{
    // The range's log does not fit beside the project: the log of the
    // range before stays as it was, and zefd says so.
    for (const char *name : {"demo.pov", "velto.syn"})
        fs::copy_file(std::string(DEMO_DIR) + "/" + name, disk + "/" + name);
    fs::copy_file(std::string(DEMO_DIR) + "/demo.zef", disk + "/$RENDER.ZEF");
    write_file(disk + "/zefd.log", "the log of the range before\n");
    fill();
    std::string bin = fs::path(ZEFD_PATH).parent_path().string();
    std::string printed;
    int status = run_in(disk,
                        "ZEFD_JOBS=1 PATH='" + bin + ":/usr/bin:/bin' '" + ZEFD_PATH +
                            "' --no-editor demo.zef zefd.exe '$RENDER.ZEF' 1 2 1",
                        out, &printed);
    EXPECT_EQ(status, 1) << printed;
    EXPECT_EQ(read_file_text(disk + "/zefd.log"), "the log of the range before\n");
    // The newline in front requires the message to start a line of its own.
    EXPECT_NE(printed.find("\nZEFD: zefd.log could not be written whole (No space left on "
                           "device); the log of the range before is kept\n"),
              std::string::npos)
        << printed;
    // The filler files are strays too, so the list is searched for zefd's temporary names instead
    // of being compared with an empty one.
    EXPECT_EQ(strays(disk, {"demo.pov", "velto.syn", "$RENDER.ZEF", "zefd.log"}).find(".zefd_"),
              std::string::npos);
}

TEST(Zef3Files, TemplateThatCannotBeReadGivesNoScene)
{
    std::string dir = make_dir();
    write_file(dir + "/velto.syn", SYNTAX);
    write_file(dir + "/walk.zef", ANIMATION);
    // On Linux fopen can open a directory for reading and only the read then fails, so a
    // successful open does not prove a usable template.
    fs::create_directory(dir + "/scene.pov");
    write_file(dir + "/$TMP_BAT.BAT", "old\n");
    ProgramRun r = run_program({ZEF3_PATH, "walk.zef", "3"}, dir);
    EXPECT_NE(r.out.find("  ERROR: \"Unable to open source file scene.pov\" in scene.pov\n"),
              std::string::npos)
        << r.out;
    EXPECT_FALSE(fs::exists(dir + "/tmp_rndr.pov"));
    // The old batch file has to be gone, not merely unchanged, as no scene exists for it to work
    // on.
    EXPECT_FALSE(fs::exists(dir + "/$TMP_BAT.BAT"));
    remove_dir(dir);
}

TEST(Zef3Files, AStopBySignalLeavesNoTemporaryFile)
{
    std::string dir = make_dir();
    write_file(dir + "/velto.syn", SYNTAX);
    write_file(dir + "/walk.zef", ANIMATION);
    std::string big;
    // About 11 MB of template, which keeps zef3 busy long enough to be stopped while the scene is
    // half written.
    for (int i = 0; i < 400000; i++) big += "translate <%ball location%>\n";
    write_file(dir + "/scene.pov", big);
    write_file(dir + "/tmp_rndr.pov", "the scene of an earlier run\n");
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        // run_program waits for the end of the program, so the test forks by itself to have a
        // process id to signal.
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0 || !std::freopen("/dev/null", "w", stdout)) _exit(127);
            // An ignored signal stays ignored across exec, as when the tests run in the background
            // of a shell; zef3 would then not stop on SIGINT.
            signal(SIGINT, SIG_DFL);
            execl(ZEF3_PATH, ZEF3_PATH, "walk.zef", "3", (char *)nullptr);
            // _exit ends the child without running the exit handlers or flushing the stdio buffers
            // it copied from the test process.
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        // Stop it once its temporary file is there.
        bool seen = false;
        // Polls every half millisecond, for at least ten seconds in all if the file never shows
        // up.
        for (int i = 0; i < 20000 && !seen; i++) {
            for (const auto &e : fs::directory_iterator(dir))
                seen |= e.path().filename().string().rfind("tmp_rndr.pov.", 0) == 0;
            if (!seen) usleep(500);
        }
        // Until waitpid collects it, a child that has already ended keeps its process id, so the
        // signal cannot reach another process.
        kill(pid, sig);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (!seen || !WIFSIGNALED(status))
            GTEST_SKIP() << "zef3 ended before it could be stopped in the middle of its scene";
        // The program has to be seen to die of the signal it was sent; cleaning up and then
        // exiting normally would not do.
        EXPECT_EQ(WTERMSIG(status), sig);
        // $TMP_BAT.BAT is not in the list, so a batch file for the unfinished scene would count as
        // a stray as well.
        EXPECT_EQ(strays(dir, {"velto.syn", "walk.zef", "scene.pov", "tmp_rndr.pov"}), "");
        EXPECT_EQ(read_file_text(dir + "/tmp_rndr.pov"), "the scene of an earlier run\n");
    }
    remove_dir(dir);
}
