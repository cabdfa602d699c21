// Case-insensitive file names, the path split, the directory search and
// file times of the DOS services.
#include "platform/dos.h"
#include "scratch_dir.h"

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <utime.h>
#include <vector>

namespace {

int entries_in(const char *dir)
{
    int n = 0;
    DIR *d = opendir(dir);
    // Names starting with a dot are counted too; only the two entries every directory has are left
    // out.
    while (struct dirent *e = readdir(d))
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) ++n;
    closedir(d);
    return n;
}

TEST(DosFiles, ResolveFindsAnyCaseAndTakesBackslashes)
{
    scratch_dir dir;
    write_file("$RENDER.ZEF", "x");
    mkdir("Scenes", 0755);
    write_file("Scenes/Demo.POV", "y");
    struct {
        const char *asked, *found;
    } cases[] = {
        {"$render.zef", "$RENDER.ZEF"},
        {"$RENDER.ZEF", "$RENDER.ZEF"},
        {"scenes\\demo.pov", "Scenes/Demo.POV"},
        {"SCENES/DEMO.POV", "Scenes/Demo.POV"},
        {"./scenes/Demo.pov", "./Scenes/Demo.POV"},
    };
    for (auto &c : cases) {
        char path[MAXPATH];
        EXPECT_EQ(dos_resolve(c.asked, path, sizeof path), 0) << c.asked;
        EXPECT_STREQ(path, c.found) << c.asked;
    }
    // An absolute path resolves the same way: the directories above already match exactly, and the
    // last two parts are corrected to their case on disk.
    std::string abs = dir.at("SCENES\\demo.pov");
    char path[512];
    EXPECT_EQ(dos_resolve(abs.c_str(), path, sizeof path), 0);
    EXPECT_EQ(std::string(path), dir.at("Scenes/Demo.POV"));
}

TEST(DosFiles, ExactNameWinsAndCaseVariantsComeInNameOrder)
{
    scratch_dir dir;
    write_file("a.TXT", "1");
    write_file("A.txt", "2");
    char path[MAXPATH];
    ASSERT_EQ(dos_resolve("a.TXT", path, sizeof path), 0);
    EXPECT_STREQ(path, "a.TXT");
    // Neither file is spelled exactly like this, so the first in name order is taken: 'A' sorts
    // before 'a', which gives "A.txt".
    ASSERT_EQ(dos_resolve("a.txt", path, sizeof path), 0);
    EXPECT_STREQ(path, "A.txt");
}

TEST(DosFiles, MissingFileIsCreatedWithTheNameAsWritten)
{
    scratch_dir dir;
    mkdir("Out", 0755);
    char path[MAXPATH];
    // A result of 1 means no such file, yet the path is still filled in. The directory that exists
    // gets its case on disk, "Out", while the missing last part keeps the case it was asked with.
    EXPECT_EQ(dos_resolve("out\\Frame.Tga", path, sizeof path), 1);
    EXPECT_STREQ(path, "Out/Frame.Tga");
    // When the directory is missing as well, the whole path stays as written.
    EXPECT_EQ(dos_resolve("nodir/x.txt", path, sizeof path), 1);
    EXPECT_STREQ(path, "nodir/x.txt");

    FILE *f = dos_fopen("out\\Frame.Tga", "w");
    ASSERT_NE(f, nullptr);
    fputs("img", f);
    fclose(f);
    EXPECT_EQ(read_file("Out/Frame.Tga"), "img");
    f = dos_fopen("OUT/FRAME.TGA", "r");
    ASSERT_NE(f, nullptr);
    fclose(f);
}

TEST(DosFiles, WritingOverwritesTheExistingCaseVariant)
{
    scratch_dir dir;
    write_file("$TMP_BAT.BAT", "old command\n");
    FILE *f = dos_fopen("$tmp_bat.bat", "w");
    ASSERT_NE(f, nullptr);
    fputs("new command\n", f);
    fclose(f);
    // A single entry shows that the write went into the existing file and did not make a second
    // one beside it in lower case.
    EXPECT_EQ(entries_in("."), 1);
    EXPECT_EQ(read_file("$TMP_BAT.BAT"), "new command\n");
}

TEST(DosFiles, AccessAndRemoveUseTheLookup)
{
    scratch_dir dir;
    write_file("Velto.CFG", "x", 0444);
    EXPECT_EQ(dos_access("velto.cfg", DOS_F_OK), 0);
    EXPECT_EQ(dos_access("VELTO.CFG", DOS_R_OK), 0);
    // Root may write to a file whatever its permission bits say, so the refusal is expected only
    // for other users.
    if (geteuid() != 0) {
        EXPECT_EQ(dos_access("velto.cfg", DOS_W_OK), -1);
    }
    EXPECT_EQ(dos_access("missing.cfg", DOS_F_OK), -1);
    EXPECT_EQ(dos_remove("VELTO.cfg"), 0);
    EXPECT_FALSE(file_exists("Velto.CFG"));
    // Cleared first, so that the ENOENT seen below cannot be left over from an earlier call.
    errno = 0;
    EXPECT_EQ(dos_remove("velto.cfg"), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST(DosFiles, LongResultsAreCut)
{
    scratch_dir dir;
    char path[8];
    // The fill makes sure the terminator found after the seven characters was written by the call
    // and was not there by chance.
    memset(path, 'x', sizeof path);
    dos_resolve("averylongfilename.txt", path, sizeof path);
    EXPECT_STREQ(path, "averylo");
}

TEST(DosFiles, FnsplitSplitsAndCutsLikeDos)
{
    // The flags tell which parts the path has. A name is cut to 8 characters and an extension to
    // its dot and three more, so "averylongname.extension" gives "averylon" and ".ext". The dot in
    // "dir.d/name" belongs to the directory and starts no extension.
    struct {
        const char *path;
        int flags;
        const char *drive, *dir, *name, *ext;
    } cases[] = {
        {"C:\\pov\\scene.inc", DRIVE | DIRECTORY | FILENAME | EXTENSION, "C:", "\\pov\\", "scene",
         ".inc"},
        {"demo.pov", FILENAME | EXTENSION, "", "", "demo", ".pov"},
        {"scene", FILENAME, "", "", "scene", ""},
        {"scenes/sub/", DIRECTORY, "", "scenes/sub/", "", ""},
        {"*.ZEF", FILENAME | EXTENSION | WILDCARDS, "", "", "*", ".ZEF"},
        {"dir.d/name", DIRECTORY | FILENAME, "", "dir.d/", "name", ""},
        {"averylongname.extension", FILENAME | EXTENSION, "", "", "averylon", ".ext"},
        {"", 0, "", "", "", ""},
    };
    for (auto &c : cases) {
        char drive[MAXDRIVE], dir[MAXDIR], name[MAXFILE], ext[MAXEXT];
        EXPECT_EQ(fnsplit(c.path, drive, dir, name, ext), c.flags) << c.path;
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
    }
    char ext[MAXEXT];
    // A part the caller does not want is passed as null; the flags still report it.
    EXPECT_EQ(fnsplit("x/t.pov", nullptr, nullptr, nullptr, ext), DIRECTORY | FILENAME | EXTENSION);
    EXPECT_STREQ(ext, ".pov");
}

std::vector<std::string> listing(const char *pattern, int attrib)
{
    std::vector<std::string> names;
    struct ffblk ff;
    // The search goes on until a call returns something other than 0, so a pattern that matches
    // nothing and a directory that is missing both give an empty list.
    for (int r = findfirst(pattern, &ff, attrib); r == 0; r = findnext(&ff))
        names.push_back(ff.ff_name);
    return names;
}

TEST(DosFiles, FindfirstMatchesWildcardsWithoutCaseInNameOrder)
{
    scratch_dir dir;
    write_file("b.zef", "12345");
    write_file("A.ZEF", "1");
    write_file("c.pov", "1");
    write_file("Makefile", "1");
    write_file(".hid.zef", "1");
    mkdir("d.zef", 0755);
    mkdir("Sub", 0755);
    write_file("Sub/Frame1.TGA", "1");

    using v = std::vector<std::string>;
    // With no attribute asked for, the directory d.zef and the dot file .hid.zef are both left
    // out; the next two checks let in one kind each.
    EXPECT_EQ(listing("*.zef", 0), (v{"A.ZEF", "b.zef"}));
    EXPECT_EQ(listing("*.ZEF", FA_DIREC), (v{"A.ZEF", "b.zef", "d.zef"}));
    EXPECT_EQ(listing("*.zef", FA_HIDDEN), (v{".hid.zef", "A.ZEF", "b.zef"}));
    // "*.*" also matches a name without a dot, such as Makefile. The order ignores case, or
    // Makefile would come before b.zef.
    EXPECT_EQ(listing("*.*", 0), (v{"A.ZEF", "b.zef", "c.pov", "Makefile"}));
    EXPECT_EQ(listing("?.POV", 0), (v{"c.pov"}));
    // The directory of the pattern is looked up without case too, but the result holds the file's
    // name alone.
    EXPECT_EQ(listing("sub\\frame*.tga", 0), (v{"Frame1.TGA"}));
    EXPECT_EQ(listing("*.tga", 0), v{});
    EXPECT_EQ(listing("nodir/*.*", 0), v{});

    struct ffblk ff;
    ASSERT_EQ(findfirst("B.ZEF", &ff, 0), 0);
    EXPECT_EQ(ff.ff_fsize, 5);
    EXPECT_EQ(ff.ff_attrib & FA_DIREC, 0);
    ASSERT_EQ(findfirst("D.ZEF", &ff, FA_DIREC), 0);
    EXPECT_NE(ff.ff_attrib & FA_DIREC, 0);
    EXPECT_EQ(findnext(&ff), -1);
}

TEST(DosFiles, GetftimeGivesTheDosFieldsOfTheLocalTime)
{
    scratch_dir dir;
    write_file("t.fli", "x");
    struct tm when = {};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 6; // July
    when.tm_mday = 14;
    when.tm_hour = 17;
    when.tm_min = 42;
    when.tm_sec = 37;
    // A value of -1 lets mktime work out whether daylight saving applies, so the local hour stays
    // 17.
    when.tm_isdst = -1;
    struct utimbuf ut;
    ut.actime = ut.modtime = mktime(&when);
    ASSERT_EQ(utime("t.fli", &ut), 0);

    FILE *f = dos_fopen("T.FLI", "r");
    ASSERT_NE(f, nullptr);
    struct ftime ft;
    ASSERT_EQ(getftime(fileno(f), &ft), 0);
    fclose(f);
    EXPECT_EQ(ft.ft_year, 2024u - 1980u);
    EXPECT_EQ(ft.ft_month, 7u);
    EXPECT_EQ(ft.ft_day, 14u);
    EXPECT_EQ(ft.ft_hour, 17u);
    EXPECT_EQ(ft.ft_min, 42u);
    // Seconds are kept in steps of two, so 37 becomes 18.
    EXPECT_EQ(ft.ft_tsec, 18u);
    EXPECT_EQ(getftime(-1, &ft), -1);
}

// A lock another holder has on a file is seen, with the line it wrote
// there; a file nobody locks, or none at all, is not locked, and the look
// leaves it free.
TEST(DosFiles, FileLockedSeesAnotherHoldersLock)
{
    scratch_dir dir;
    char holder[64];
    // At this point the file does not exist, which counts as not locked.
    EXPECT_EQ(dos_file_locked(".lock", holder, sizeof holder), 0);
    write_file(".lock", "zefd, process 42\n");
    EXPECT_EQ(dos_file_locked(".LOCK", holder, sizeof holder), 0);
    // An flock lock belongs to the open file, not to the process, so a descriptor opened here can
    // play the other holder inside the same test.
    int fd = open(".lock", O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0); // the look gave it back
    EXPECT_EQ(dos_file_locked(".lock", holder, sizeof holder), 1);
    EXPECT_STREQ(holder, "zefd, process 42");
    // Closing the only descriptor of this open file gives up the lock, so the next look finds the
    // file free.
    close(fd);
    EXPECT_EQ(dos_file_locked(".lock", holder, sizeof holder), 0);
}

} // namespace
