// Test helper: a zefd installed into bin/ of a scratch directory, run with
// stand-in programs placed in that directory.
#ifndef VELTO_TESTS_ZEFD_DIR_H
#define VELTO_TESTS_ZEFD_DIR_H

#include "../dos/scratch_dir.h"

#include <string>
#include <sys/wait.h>
#include <vector>

// A zefd installed into bin/ of a scratch directory, with the stand-ins of
// the test in the directory itself (searched first).
class zefd_dir {
public:
    scratch_dir dir;
    std::string out, err;
    int status = -1;
    // Settings given to zefd through its environment; one frame after
    // another in the current directory unless a test asks otherwise.
    std::string env = "ZEFD_JOBS=1";

    zefd_dir()
    {
        mkdir("bin", 0755);
        std::string cp = std::string("cp '") + ZEFD_PATH + "' bin/zefd";
        if (system(cp.c_str()) != 0) abort();
        // The render copy zefd checks before the range; the stand-in
        // generators do not read it.
        write_file("$RENDER.ZEF", "input   scene.pov\noutput  tmp_rndr\ncommand render\n");
    }

    // The usual stand-ins: a frame generator that logs its arguments and
    // writes a batch file logging the frame, and an editor that logs its own.
    void standard_programs()
    {
        write_script("zef3", "echo \"$*\" >> zef3.log\n"
                             "printf 'echo frame %s >> raytracer.log\\n' \"$2\" > '$TMP_BAT.BAT'");
        write_script("velto", "echo \"$*\" > velto.log");
    }

    // Runs bin/zefd with `args` (each passed as one argument) and standard
    // input from /dev/null.
    void run(const std::vector<std::string> &args)
    {
        std::string cmd =
            env + " LOG='" + dir.path + "' PATH='" + dir.at("bin") + ":/usr/bin:/bin' ./bin/zefd";
        for (auto &a : args) cmd += " '" + a + "'";
        cmd += " > out.txt 2> err.txt < /dev/null";
        int s = system(cmd.c_str());
        status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
        out = read_file("out.txt");
        err = read_file("err.txt");
    }

    // Runs the editor's argument vector with the range first, last, step.
    void run_range(const std::string &first, const std::string &last, const std::string &step)
    {
        run({"demo.zef", "zefd.exe", "$RENDER.ZEF", first, last, step});
    }

    bool said(const std::string &text) const { return out.find(text) != std::string::npos; }
};

// The lines of `text`, without their line ends.
inline std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

inline std::string frames_log(const std::vector<int> &frames)
{
    std::string s;
    for (int f : frames) s += "frame " + std::to_string(f) + "\n";
    return s;
}

inline std::string zef3_log(const std::vector<int> &frames)
{
    std::string s;
    for (int f : frames) s += "$render.zef " + std::to_string(f) + "\n";
    return s;
}

#endif
