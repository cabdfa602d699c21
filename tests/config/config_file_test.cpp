// velto.cfg: the exact bytes of a known record, values holding the bytes
// 0x0A and 0x0D across a save and a load, missing and short files, and the
// safe write that keeps the old file when the new one cannot be written.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "editor/document/config.h"
#include "tests/config/message_log.h"
#include "tests/dos/scratch_dir.h"

static std::vector<unsigned char> file_bytes(const char *name)
{
    std::ifstream in(name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

static void put_text(std::vector<unsigned char> &rec, int ofs, const char *s)
{
    memcpy(rec.data() + ofs, s, strlen(s));
}

static void put16(std::vector<unsigned char> &rec, int ofs, int v)
{
    rec[ofs] = (unsigned char)(v & 0xFF);
    rec[ofs + 1] = (unsigned char)((v >> 8) & 0xFF);
}

TEST(ConfigFile, KnownRecordGivesExactBytes)
{
    scratch_dir dir;
    log_messages();
    gdata = gbl_data();
    strcpy(gdata.raytracer, "povray +I%N%.pov");
    strcpy(gdata.builder, "ffmpeg");
    strcpy(gdata.player, "mpv %A%");
    strcpy(gdata.viewer, "feh %I%");
    strcpy(gdata.editor, "%EDITOR%");
    gdata.prev1.resx = 10; // the byte 0x0A
    gdata.prev1.resy = 120;
    strcpy(gdata.prev1.rndargs, "+Q3");
    gdata.prev1.start_frm = 1;
    gdata.prev1.stop_frm = 30;
    gdata.prev1.step_frm = 1;
    gdata.final.resx = 640;
    gdata.final.resy = -1;
    strcpy(gdata.pov_in, "DEMO.POV");
    gdata.cmd_verify = 1;
    strcpy(gdata.ifile, "frame%F%.png");
    strcpy(gdata.afile, "%P%.mp4");
    strcpy(gdata.usr1def, "Shell");
    strcpy(gdata.usr1cmd, "xterm");
    strcpy(gdata.usr3def, "Log");
    strcpy(gdata.usr3cmd, "less render.log");
    ASSERT_EQ(write_globals(), 0);
    EXPECT_TRUE(messages.empty());

    std::vector<unsigned char> rec(CFG_RECORD_SIZE, 0);
    put_text(rec, 62, "povray +I%N%.pov");
    put_text(rec, 123, "ffmpeg");
    put_text(rec, 184, "mpv %A%");
    put_text(rec, 245, "feh %I%");
    put_text(rec, 306, "%EDITOR%");
    put16(rec, 367, 10);
    put16(rec, 369, 120);
    put_text(rec, 371, "+Q3");
    put16(rec, 402, 1);
    put16(rec, 404, 30);
    put16(rec, 406, 1);
    put16(rec, 449, 640);
    put16(rec, 451, -1);
    put_text(rec, 490, "DEMO.POV");
    put16(rec, 551, 1);
    put_text(rec, 553, "frame%F%.png");
    put_text(rec, 579, "%P%.mp4");
    put_text(rec, 605, "Shell");
    put_text(rec, 618, "xterm");
    put_text(rec, 683, "Log");
    put_text(rec, 696, "less render.log");
    std::vector<unsigned char> expected;
    for (unsigned char b : rec) {
        if (b == 0x0A) expected.push_back(0x0D);
        expected.push_back(b);
    }
    EXPECT_EQ(file_bytes("velto.cfg"), expected);
    EXPECT_EQ(expected.size(), 723u);
}

TEST(ConfigFile, LineEndBytesSurviveSaveAndLoad)
{
    // 10 is 0x0A; 2573 is 0x0D 0x0A in memory order; 3338 is 0x0A 0x0D;
    // 13 is a lone 0x0D.
    const int values[] = {10, 2573, 3338, 13, -1, 0x0A0A};
    scratch_dir dir;
    log_messages();
    for (int v : values) {
        gdata = gbl_data();
        gdata.prev2.resx = v;
        gdata.prev2.resy = v;
        gdata.final.step_frm = v;
        gdata.cmd_verify = v;
        strcpy(gdata.usr3cmd, "a\nb\rc\r\nd");
        ASSERT_EQ(write_globals(), 0);
        gdata = gbl_data();
        read_globals();
        // Sizes and frames of a preset are never negative: -1 reads as 0.
        int held = v < 0 ? 0 : v;
        EXPECT_EQ(gdata.prev2.resx, held);
        EXPECT_EQ(gdata.prev2.resy, held);
        EXPECT_EQ(gdata.final.step_frm, held);
        EXPECT_EQ(gdata.cmd_verify, v);
        EXPECT_STREQ(gdata.usr3cmd, "a\nb\rc\r\nd");
    }
    EXPECT_TRUE(messages.empty());
}

TEST(ConfigFile, MissingOrShortFileLeavesFieldsEmpty)
{
    scratch_dir dir;
    gdata = gbl_data();
    strcpy(gdata.raytracer, "stale");
    gdata.final.resx = 99;
    read_globals();
    EXPECT_STREQ(gdata.raytracer, "");
    EXPECT_EQ(gdata.final.resx, 0);
    EXPECT_EQ(cfg_load("velto.cfg", &gdata), 1);

    // A file that ends inside the viewer field: the rest stays zero, the
    // cut text is still terminated.
    std::vector<unsigned char> rec(250, 'x');
    {
        std::ofstream out("velto.cfg", std::ios::binary);
        out.write((const char *)rec.data(), rec.size());
    }
    EXPECT_EQ(cfg_load("velto.cfg", &gdata), 0);
    EXPECT_EQ(strlen(gdata.raytracer), 60u);
    EXPECT_EQ(strlen(gdata.viewer), 5u);
    EXPECT_STREQ(gdata.editor, "");
    EXPECT_EQ(gdata.final.resx, 0);
}

TEST(ConfigFile, ExistingNameInOtherCaseIsReplaced)
{
    scratch_dir dir;
    {
        std::ofstream out("VELTO.CFG", std::ios::binary);
        out << "old";
    }
    gdata = gbl_data();
    strcpy(gdata.player, "ffplay");
    ASSERT_EQ(write_globals(), 0);
    int entries = 0;
    DIR *d = opendir(".");
    while (dirent *e = readdir(d))
        if (e->d_name[0] != '.') entries++;
    closedir(d);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(file_bytes("VELTO.CFG").size(), (size_t)CFG_RECORD_SIZE);
    gdata = gbl_data();
    read_globals();
    EXPECT_STREQ(gdata.player, "ffplay");
}

// A velto.cfg that links to a configuration kept elsewhere is saved into
// that file; the link stays.
TEST(ConfigFile, LinkedFileIsWrittenThroughTheLink)
{
    scratch_dir dir;
    mkdir("common", 0755);
    {
        std::ofstream out("common/velto.cfg", std::ios::binary);
        out << "old";
    }
    ASSERT_EQ(symlink("common/velto.cfg", "velto.cfg"), 0);
    gdata = gbl_data();
    strcpy(gdata.player, "mpv");
    ASSERT_EQ(write_globals(), 0);
    struct stat st;
    ASSERT_EQ(lstat("velto.cfg", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(file_bytes("common/velto.cfg").size(), (size_t)CFG_RECORD_SIZE);
    gdata = gbl_data();
    read_globals();
    EXPECT_STREQ(gdata.player, "mpv");
}

TEST(ConfigFile, FailedWriteKeepsOldFile)
{
    scratch_dir dir;
    log_messages();
    gdata = gbl_data();
    strcpy(gdata.raytracer, "the old command");
    ASSERT_EQ(write_globals(), 0);
    std::vector<unsigned char> before = file_bytes("velto.cfg");

    // The new file can take only 100 bytes: the write fails half way.
    strcpy(gdata.raytracer, "a new command");
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit old_limit, small;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    small = old_limit;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    int result = write_globals();
    setrlimit(RLIMIT_FSIZE, &old_limit);

    EXPECT_EQ(result, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "!Failed to write velto.cfg: File too large");
    EXPECT_EQ(file_bytes("velto.cfg"), before);
    EXPECT_STREQ(gdata.raytracer, "a new command"); // kept in memory
    int entries = 0;
    DIR *d = opendir(".");
    while (dirent *e = readdir(d))
        if (e->d_name[0] != '.') entries++;
    closedir(d);
    EXPECT_EQ(entries, 1); // no temporary left

    // A directory that cannot take a file at all.
    scratch_dir none;
    rmdir(none.path);
    messages.clear();
    EXPECT_EQ(write_globals(), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "!Failed to open cfg output (No such file or directory)");
    mkdir(none.path, 0700);
}
