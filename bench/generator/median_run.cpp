// median_run RUNS DIR PROGRAM [ARGUMENTS...]: runs the program RUNS times
// in DIR with its output thrown away and prints the median wall time of a
// run in microseconds (the time of the whole process: start, work, exit).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

static double now_us()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::printf("Usage: median_run runs dir program [arguments...]\n");
        return 1;
    }
    int runs = std::atoi(argv[1]);
    std::vector<double> times;
    for (int i = 0; i < runs; i++) {
        double start = now_us();
        pid_t pid = fork();
        if (pid == 0) {
            int null_fd = open("/dev/null", O_WRONLY);
            if (chdir(argv[2]) != 0 || null_fd < 0) _exit(127);
            dup2(null_fd, 1);
            execv(argv[3], argv + 3);
            _exit(127);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "median_run: %s failed\n", argv[3]);
            return 1;
        }
        times.push_back(now_us() - start);
    }
    if (times.empty()) return 1;
    std::sort(times.begin(), times.end());
    std::printf("%.0f\n", times[times.size() / 2]);
    return 0;
}
