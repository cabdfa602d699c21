// The file a write replaces: through a symbolic link or not, and never a
// file that may not be written.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/open_file.h"
#include "model_fixture.h"

typedef ModelTest OpenFileTest;

// Runs check as a user without root's rights (nobody, in a child process,
// when the test runs as root, which may write every file) and gives its
// exit status.
static int as_plain_user(int (*check)(const std::string &), const std::string &dir)
{
    if (geteuid() != 0) return check(dir);
    pid_t pid = fork();
    if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
        _exit(check(dir));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// 0 when the read-only file is refused (errno saying why) and the
// writable one is not.
static int refuses_read_only(const std::string &dir)
{
    char real[512];
    if (write_target((dir + "/locked.zef").c_str(), 1, real, sizeof real) != 1) return 1;
    if (errno != EACCES) return 4;
    if (write_target((dir + "/open.zef").c_str(), 1, real, sizeof real) != 0) return 2;
    if (write_target((dir + "/new.zef").c_str(), 1, real, sizeof real) != 0) return 3;
    return 0;
}

TEST_F(OpenFileTest, ReadOnlyFileIsNoTarget)
{
    write("locked.zef", "last 3\n");
    write("open.zef", "last 3\n");
    chmod((dir + "/locked.zef").c_str(), 0444);
    chmod((dir + "/open.zef").c_str(), 0666);
    chmod(dir.c_str(), 0777);
    EXPECT_EQ(as_plain_user(refuses_read_only, dir), 0);
}

TEST_F(OpenFileTest, LinkIsFollowedToItsFileOnlyWhenAsked)
{
    mkdir((dir + "/shared").c_str(), 0755);
    write("shared/demo.zef", "last 3\n");
    ASSERT_EQ(symlink("shared/demo.zef", (dir + "/demo.zef").c_str()), 0);
    ASSERT_EQ(symlink("shared/none.zef", (dir + "/dangling.zef").c_str()), 0);
    char whole[PATH_MAX];
    ASSERT_NE(realpath((dir + "/shared/demo.zef").c_str(), whole), nullptr);
    struct {
        const char *name;
        int follow;
        std::string target;
    } cases[] = {
        {"/DEMO.ZEF", 1, whole},             // found whatever its case
        {"/demo.zef", 0, dir + "/demo.zef"}, // the link itself
        {"/dangling.zef", 1, dir + "/dangling.zef"},
        {"/new.zef", 1, dir + "/new.zef"},
    };
    for (auto &c : cases) {
        char real[512];
        EXPECT_EQ(write_target((dir + c.name).c_str(), c.follow, real, sizeof real), 0) << c.name;
        EXPECT_EQ(std::string(real), c.target) << c.name;
    }
    // A link to a file whose path does not fit is refused, not cut.
    std::string deep = dir;
    for (int i = 0; i < 6; i++) {
        deep += "/" + std::string(100, 'd');
        mkdir(deep.c_str(), 0755);
    }
    write(deep.substr(dir.size() + 1).append("/far.zef").c_str(), "last 3\n");
    ASSERT_EQ(symlink((deep + "/far.zef").c_str(), (dir + "/far.zef").c_str()), 0);
    char real[512];
    EXPECT_EQ(write_target((dir + "/far.zef").c_str(), 1, real, sizeof real), 1);
}
