// Test helper: daemons of a test's own (a Slurm cluster, an ssh server),
// run by a script that takes "start DIR PORT" (exit status 0 ready, 2 the
// daemons cannot run on this machine, with the reason on standard error)
// and "stop DIR".  They are stopped whatever way the test ends.
#ifndef VELTO_TESTS_TEST_DAEMONS_H
#define VELTO_TESTS_TEST_DAEMONS_H

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

// A TCP port of 127.0.0.1 that no one listens on now (the system's choice),
// or `fallback` when none can be had: tests that run side by side never
// pick the same one.
inline int free_port(int fallback)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return fallback;
    struct sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = fallback;
    if (bind(fd, (struct sockaddr *)&a, sizeof a) == 0 &&
        getsockname(fd, (struct sockaddr *)&a, &len) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

class test_daemons {
public:
    std::string script, dir;

    // `dir` is made with `mode` for the daemons' files.
    test_daemons(const char *script_path, const std::string &directory, mode_t mode)
        : script(script_path), dir(directory)
    {
        mkdir(dir.c_str(), mode);
    }
    test_daemons(const test_daemons &) = delete;
    test_daemons &operator=(const test_daemons &) = delete;

    // Starts them on `port`, with the script's further arguments `more`
    // (already quoted for the shell); what the script prints goes to
    // start.txt, its reasons to why.txt in the current directory.  The
    // script's exit status (-1 when it did not end normally).
    int start(int port, const std::string &more = "")
    {
        std::string cmd = "sh '" + script + "' start '" + dir + "' " + std::to_string(port) + " " +
                          more + " > start.txt 2> why.txt";
        started = true;
        int s = system(cmd.c_str());
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    }

    // Stops them (also done at the end).
    void stop()
    {
        if (!started) return;
        started = false;
        std::string cmd = "sh '" + script + "' stop '" + dir + "'";
        if (system(cmd.c_str()) != 0)
            fprintf(stderr, "stopping the daemons of %s failed\n", script.c_str());
    }

    ~test_daemons() { stop(); }

private:
    bool started = false;
};

#endif
