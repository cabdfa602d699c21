// Program lookup, the command interpreter, spawn, exec and the key wait of
// the DOS services, run against real child processes.
#include "platform/dos.h"
#include "scratch_dir.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>

namespace {

// Sets PATH for one test and puts it back afterwards.
class path_setting {
public:
    std::string old;
    explicit path_setting(const std::string &value)
    {
        const char *p = getenv("PATH");
        // The text is copied because the pointer from getenv may no longer be good once setenv has
        // changed the variable.
        old = p ? p : "";
        setenv("PATH", value.c_str(), 1);
    }
    ~path_setting() { setenv("PATH", old.c_str(), 1); }
};

// A program that writes each of its arguments on a line of args.txt.
const char *recorder = "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt";

TEST(DosProcess, ProgramNamesDropExeOrComAndIgnoreCase)
{
    scratch_dir dir;
    write_script("tool", "exit 0");
    write_script("Other.bat.sh", "exit 0");
    char path[512];
    const char *names[] = {"tool", "tool.exe", "TOOL.EXE", "tool.com", "Tool"};
    for (const char *n : names) {
        ASSERT_EQ(dos_find_program(n, path, sizeof path), 0) << n;
        EXPECT_STREQ(path, "./tool") << n;
    }
    // PATH names a directory that does not exist, so nothing installed on the machine can answer.
    // The ending .bat is not dropped: "tool.bat" is not found although ./tool is there.
    path_setting p(dir.at("nothing"));
    errno = 0;
    EXPECT_EQ(dos_find_program("tool.bat", path, sizeof path), 1);
    EXPECT_EQ(errno, ENOENT);
    // Without its ending this name is empty, and an empty name is no program.
    EXPECT_EQ(dos_find_program(".exe", path, sizeof path), 1);
}

TEST(DosProcess, CurrentDirectoryComesBeforePathAndUnusableFilesAreSkipped)
{
    scratch_dir dir;
    mkdir("p1", 0755);
    mkdir("p2", 0755);
    write_script("p1/here", "exit 0");
    write_script("p2/here", "exit 0");
    write_script("p2/deep", "exit 0");
    // The missing execute permission makes the search pass over p1/deep and go on to p2, although
    // p1 comes first in PATH.
    write_file("p1/deep", "not executable", 0644);
    path_setting p(dir.at("p1") + ":" + dir.at("p2"));
    char path[512];
    ASSERT_EQ(dos_find_program("deep.exe", path, sizeof path), 0);
    EXPECT_EQ(std::string(path), dir.at("p2/deep"));
    ASSERT_EQ(dos_find_program("here", path, sizeof path), 0);
    EXPECT_EQ(std::string(path), dir.at("p1/here"));
    write_script("here", "exit 0");
    ASSERT_EQ(dos_find_program("here", path, sizeof path), 0);
    EXPECT_STREQ(path, "./here");

    write_file("p1/locked", "x", 0644);
    if (geteuid() != 0) {
        // A file that was found but may not be run is reported as EACCES, which tells it from a
        // name found nowhere, ENOENT.
        errno = 0;
        EXPECT_EQ(dos_find_program("locked", path, sizeof path), 1);
        EXPECT_EQ(errno, EACCES);
    }
    // A name with a directory is looked up there only.
    EXPECT_EQ(dos_find_program("p2\\here.exe", path, sizeof path), 0);
    EXPECT_STREQ(path, "p2/here");
    EXPECT_EQ(dos_find_program("p1/nothere", path, sizeof path), 1);
}

TEST(DosProcess, RunningProgramsOwnDirectoryComesBeforePath)
{
    scratch_dir dir;
    char exe[4096];
    // readlink writes no terminator, so one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    exe[n] = '\0';
    std::string own = std::string(exe).substr(0, std::string(exe).rfind('/'));
    // This file goes into the test program's own directory, which other runs may share, so the
    // process id keeps their names apart.
    std::string name = "velto_own_dir_probe_" + std::to_string(getpid());
    std::string there = own + "/" + name;
    write_script(there.c_str(), "exit 0");
    mkdir("p", 0755);
    write_script(("p/" + name).c_str(), "exit 0");
    path_setting p(dir.at("p"));
    char path[4096];
    int r = dos_find_program((name + ".exe").c_str(), path, sizeof path);
    // Removed before the check, because a failing ASSERT_EQ leaves the test at once and the file
    // would stay behind.
    unlink(there.c_str());
    ASSERT_EQ(r, 0);
    EXPECT_EQ(std::string(path), there);
}

TEST(DosProcess, SystemPassesTheWordsUntouchedWithoutAShell)
{
    scratch_dir dir;
    write_script("args", recorder);
    write_file("a.txt", "x");
    // Spaces alone part the words, and several in a row count as one. Everything a shell would act
    // on, such as the star, $HOME, the quotes and ">out", must reach the program as plain text.
    ASSERT_EQ(dos_system("args.exe $render.zef   *  $HOME a\"b 'c' ;x >out |y"), 0);
    EXPECT_EQ(read_file("args.txt"), "$render.zef\n*\n$HOME\na\"b\n'c'\n;x\n>out\n|y\n");
    EXPECT_FALSE(file_exists("out"));
}

TEST(DosProcess, SystemGivesTheRealExitStatus)
{
    scratch_dir dir;
    write_script("ok", "exit 0");
    write_script("three", "exit 3");
    write_script("killed", "kill -TERM $$");
    // The file may be executed but is in no format the system can run, so it is found and then
    // fails with ENOEXEC.
    write_file("garbage", "\x7f\x01\x02 not a program", 0755);
    struct {
        const char *cmd;
        int result;
        int err;
    } cases[] = {
        {"ok", 0, 0},
        {"three x y", 3, 0},
        {"killed", 128 + SIGTERM, 0},
        {"no_such_program_here", -1, ENOENT},
        {"", -1, ENOENT},
        {"garbage", -1, ENOEXEC},
    };
    // The scripts still work with this PATH, because exit and kill are built into the shell.
    path_setting p(dir.at("none"));
    for (auto &c : cases) {
        errno = 0;
        EXPECT_EQ(dos_system(c.cmd), c.result) << c.cmd;
        // errno says something only when the call itself failed; a status such as 3 comes from a
        // program that did run.
        if (c.result < 0) {
            EXPECT_EQ(errno, c.err) << c.cmd;
        }
    }
}

TEST(DosProcess, BatchFileIsFoundWithoutCaseAndRunBySh)
{
    scratch_dir dir;
    // The file has neither execute permission nor a "#!" line, so it can only run by being handed
    // to sh. The word 7 arrives as $1.
    write_file("$TMP_BAT.BAT", "echo \"frame $1\" > out.txt 2>&1\nexit 4\n");
    EXPECT_EQ(dos_system("$tmp_bat.bat 7"), 4);
    EXPECT_EQ(read_file("out.txt"), "frame 7\n");
    char *argv[] = {(char *)"RUN.BAT", nullptr};
    write_file("run.bat", "echo spawned > spawned.txt\n");
    EXPECT_EQ(dos_spawnvp(P_WAIT, "RUN.BAT", argv), 0);
    EXPECT_EQ(read_file("spawned.txt"), "spawned\n");
}

TEST(DosProcess, InterruptWhileWaitingGoesToTheChildOnly)
{
    scratch_dir dir;
    // The script signals its parent, which is this test. By default either signal would end the
    // test, so getting 5 back shows they were ignored during the wait and the child was still
    // collected.
    write_script("interrupter", "kill -INT $PPID; kill -QUIT $PPID; exit 5");
    EXPECT_EQ(dos_system("interrupter"), 5);
    // Still here, and the dispositions are back.
    struct sigaction now;
    // With a null new action the call only reads the current one.
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(DosProcess, SpawnPassesTheArgumentVectorAndWaits)
{
    scratch_dir dir;
    // The pause means args.txt exists right after the call only if the call really waited.
    write_script("viewer", (std::string("sleep 0.2; ") + recorder).c_str());
    char *argv[] = {(char *)"viewer.exe", (char *)"frame 1.tga", (char *)"-x", nullptr};
    EXPECT_EQ(dos_spawnvp(P_WAIT, "viewer.exe", argv), 0);
    EXPECT_EQ(read_file("args.txt"), "frame 1.tga\n-x\n");
    errno = 0;
    EXPECT_EQ(dos_spawnvp(P_WAIT, "missing.exe", argv), -1);
    EXPECT_EQ(errno, ENOENT);
    // Any result but -1 would mean that a mode of 1 had been accepted.
    EXPECT_EQ(dos_spawnvp(1, "viewer.exe", argv), -1);
}

// Waits up to 10 s for the child started beside this program to end;
// its exit status, or -2 when it did not end.
int wait_beside(int pid)
{
    // 1000 rounds of 10 ms make the 10 s.
    for (int i = 0; i < 1000; i++) {
        int result = -1;
        int ended = dos_child_ended(pid, &result);
        // 0 means still running and 1 means ended, with the status in result. Other answers become
        // -3, so that they cannot be taken for an exit status or for the time limit.
        if (ended != 0) return ended == 1 ? result : -3;
        usleep(10000);
    }
    return -2;
}

TEST(DosProcess, SpawnBesideRunsWithoutWaitingIntoItsOutputFile)
{
    scratch_dir dir;
    // It waits for a file this test makes, so it cannot be waited for.
    write_script("tool", "while [ ! -f go ]; do sleep 0.01; done\n"
                         "echo out \"$1\"; echo err >&2; read line && echo read \"$line\"\n"
                         "echo \"${VELTO_REPLAY-none} ${KEPT-none}\"\n"
                         "[ \"$(ps -o pgid= $$)\" = \"$(ps -o pgid= $PPID)\" ] && echo same group\n"
                         "exit 4");
    write_file("tool.log", "an earlier run\n");
    setenv("VELTO_REPLAY", "x.replay", 1);
    setenv("KEPT", "kept", 1);
    const char *drop[] = {"VELTO_REPLAY", "VELTO_RECORD", nullptr};
    char *argv[] = {(char *)"tool", (char *)"a b", nullptr};
    int pid = dos_spawn_beside("tool", argv, "tool.log", 0, drop);
    ASSERT_GT(pid, 0);
    int result = -1;
    // This does not depend on timing: the tool loops until the file "go" exists, and that is made
    // only on the next line.
    EXPECT_EQ(dos_child_ended(pid, &result), 0);
    write_file("go", "");
    EXPECT_EQ(wait_beside(pid), 4);
    unsetenv("VELTO_REPLAY");
    unsetenv("KEPT");
    // Appended to what was there; input is empty; the variable dropped, the
    // other kept; a process group of its own.
    EXPECT_EQ(read_file("tool.log"), "an earlier run\nout a b\nerr\nnone kept\n");
    // The end of a child is reported once; after that its number is no longer known and the answer
    // is -1.
    EXPECT_EQ(dos_child_ended(pid, &result), -1);

    // Emptied first; a program that is not there, or an output file that
    // cannot be made, is reported at once.
    pid = dos_spawn_beside("tool", argv, "tool.log", 1, nullptr);
    ASSERT_GT(pid, 0);
    // The file "go" is still there, so this second run passes its loop at once.
    EXPECT_EQ(wait_beside(pid), 4);
    // "out a b" and its newline are 8 characters. Finding them at the start shows that the earlier
    // text is gone.
    EXPECT_EQ(read_file("tool.log").substr(0, 8), "out a b\n");
    errno = 0;
    EXPECT_EQ(dos_spawn_beside("missing.exe", argv, "tool.log", 0, nullptr), -1);
    EXPECT_EQ(errno, ENOENT);
    // An output file that cannot be opened gives -2, a program that cannot be found -1, so the
    // caller can tell which one failed.
    EXPECT_EQ(dos_spawn_beside("tool", argv, "no/such/dir/tool.log", 0, nullptr), -2);
    EXPECT_EQ(errno, ENOENT);
}

TEST(DosProcess, ChildBesideStopsOnRequest)
{
    scratch_dir dir;
    write_script("forever", "while :; do sleep 0.05; done");
    char *argv[] = {(char *)"forever", nullptr};
    int pid = dos_spawn_beside("forever", argv, "out.log", 1, nullptr);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(dos_stop_child(pid), 0);
    // The script never ends by itself, so this status, 128 + 15 = 143, can only come from the stop
    // request.
    EXPECT_EQ(wait_beside(pid), 128 + SIGTERM);
}

// Runs `fn` in a child process and returns its exit status.
template <class F> int in_child(F fn)
{
    // Output still in the buffers would be copied by the fork and could be written twice.
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // A child that hangs is ended by SIGALRM after 20 s and gives 128 + 14 = 142, so the test
        // fails instead of waiting for good.
        alarm(20);
        // _exit skips the exit handlers and destructors that belong to the parent's test run.
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(DosProcess, ExeclpReplacesTheProgramOrReportsWhy)
{
    scratch_dir dir;
    write_script("velto", (std::string(recorder) + "; exit 9").c_str());
    EXPECT_EQ(
        in_child([] { return dos_execlp("velto.exe", "velto.exe", "/s", (char *)nullptr) + 50; }),
        9);
    EXPECT_EQ(read_file("args.txt"), "/s\n");
    path_setting p(dir.at("none"));
    EXPECT_EQ(in_child([] {
                  // errno is lost when the child ends, so it is checked there and passed on as 42.
                  int r = dos_execlp("nothere.exe", "nothere.exe", "/s", (char *)nullptr);
                  return r == -1 && errno == ENOENT ? 42 : 1;
              }),
              42);
}

TEST(DosProcess, WaitKeyReturnsAtOnceWithoutATerminal)
{
    EXPECT_EQ(in_child([] {
                  // /dev/null is no terminal. If the wait blocked all the same, the alarm would
                  // end the child and the status would not be 0.
                  int fd = open("/dev/null", O_RDONLY);
                  dup2(fd, 0);
                  dos_wait_key();
                  return 0;
              }),
              0);
}

TEST(DosProcess, WaitKeyWaitsForOneKeyOnATerminal)
{
    int master = -1;
    fflush(nullptr);
    // The child gets a new terminal as its standard input and output; this side types and reads
    // through master.
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(20);
        dos_wait_key();
        ssize_t w = write(1, "after\n", 6);
        (void)w;
        _exit(0);
    }
    auto output_within = [&](int ms) {
        std::string got;
        struct pollfd pfd = {master, POLLIN, 0};
        // The time limit applies to each wait, so it starts again whenever some output arrives.
        while (poll(&pfd, 1, ms) > 0) {
            char buf[64];
            ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, n);
            if (got.find("after") != std::string::npos) break;
        }
        return got;
    };
    // Nothing has been typed yet, so 300 ms without "after" shows that the child is still waiting.
    EXPECT_EQ(output_within(300).find("after"), std::string::npos);
    // One character with no newline must be enough, so the wait cannot be for a whole line.
    ASSERT_EQ(write(master, "x", 1), 1);
    EXPECT_NE(output_within(10000).find("after"), std::string::npos);
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
