// Test helper: a scratch directory laid out like an installation (zefd
// and zef3 side by side in bin/) holding a copy of a project, with a
// stand-in editor that records the hand-back.
#ifndef VELTO_TESTS_RENDER_DIR_H
#define VELTO_TESTS_RENDER_DIR_H

#include "../dos/scratch_dir.h"
#include "png_image.h"

#include <dirent.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class render_dir {
public:
    scratch_dir dir;
    std::string out, err;
    int status = -1;
    std::string env; // settings for zefd, e.g. "ZEFD_JOBS=1"

    // Copies the programs into bin/ and the source files of `project` (a
    // directory: syntax file, animation files, templates and include files)
    // into the scratch directory, with `zef` as the render copy.
    render_dir(const char *project, const char *zef)
    {
        mkdir("bin", 0755);
        std::string cmd = std::string("cp '") + ZEFD_PATH + "' '" + ZEF3_PATH + "' '" + FARM_PATH +
                          "' bin/ && cp '" + project + "'/*.syn '" + project + "'/*.zef '" +
                          project + "'/*.pov . && cp '" + zef + "' '$RENDER.ZEF'" +
                          " && for f in '" + project +
                          "'/*.inc; do [ ! -e \"$f\" ] || cp \"$f\" .; done";
        if (system(cmd.c_str()) != 0) abort();
        write_script("velto", "echo \"$*\" > velto.log");
    }

    // Runs bin/zefd over the range with PATH set to `path` (bin/ first).
    void run(const std::string &first, const std::string &last, const std::string &step,
             const std::string &path = "/usr/bin:/bin")
    {
        std::string cmd = env + " PATH='" + dir.at("bin") + (path.empty() ? "" : ":" + path) +
                          "' ./bin/zefd demo.zef zefd.exe '$RENDER.ZEF' '" + first + "' '" + last +
                          "' '" + step + "' > out.txt 2> err.txt < /dev/null";
        int s = system(cmd.c_str());
        status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
        out = read_file("out.txt");
        err = read_file("err.txt");
    }

    bool said(const std::string &text) const { return out.find(text) != std::string::npos; }
};

// Starts the shell command line `line` in the background; returns its
// process id.
inline pid_t start_shell(const std::string &line)
{
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", line.c_str(), (char *)nullptr);
        _exit(99);
    }
    return pid;
}

// The image file of frame `frame` as a render names it: `stem`, the frame
// in four digits, ".png".
inline std::string frame_name(const char *stem, int frame)
{
    char name[64];
    snprintf(name, sizeof name, "%s%04d.png", stem, frame);
    return name;
}

// Names a render must not leave in the project directory `dir`: job
// directories and zefd's other files, the generator's scenes and batch
// files, POV-Ray's render state files.
inline std::vector<std::string> stray_files(const char *dir = ".")
{
    std::vector<std::string> stray;
    DIR *d = opendir(dir);
    while (struct dirent *e = readdir(d)) {
        std::string n = e->d_name;
        if (n.rfind(".zefd_", 0) == 0 || n.rfind("tmp_rndr", 0) == 0 ||
            n.rfind("$TMP_BAT", 0) == 0 || n.find(".pov-state") != std::string::npos)
            stray.push_back(n);
    }
    closedir(d);
    return stray;
}

#endif
