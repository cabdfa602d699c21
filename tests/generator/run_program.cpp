/*
 * Runs a program in a forked child whose output goes to two hidden files in the given directory,
 * then reads those files back into a ProgramRun and deletes them. The remaining helpers make,
 * fill, read and remove the temporary directories the tests work in.
 */
#include "run_program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// A file that cannot be opened gives an empty string, the same as an empty file.
static std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

ProgramRun run_program(const std::vector<std::string> &argv, const std::string &dir)
{
    ProgramRun r{-1, "", ""};
    std::string out_name = dir + "/.stdout", err_name = dir + "/.stderr";
    pid_t pid = fork();
    if (pid == 0) {
        // A failure here or in execv shows up as status 127; _exit keeps the child from flushing
        // stdio buffers copied from the parent.
        if (chdir(dir.c_str()) != 0 || !std::freopen(out_name.c_str(), "w", stdout) ||
            !std::freopen(err_name.c_str(), "w", stderr))
            _exit(127);
        std::vector<char *> args;
        for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int st = 0;
    // Status stays -1 when fork fails or a signal ends the child.
    if (pid > 0 && waitpid(pid, &st, 0) == pid && WIFEXITED(st)) r.status = WEXITSTATUS(st);
    r.out = slurp(out_name);
    r.err = slurp(err_name);
    std::remove(out_name.c_str());
    std::remove(err_name.c_str());
    return r;
}

std::string make_dir()
{
    char tmpl[] = "/tmp/velto_gen_XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    return tmpl;
}

void remove_dir(const std::string &dir) { std::filesystem::remove_all(dir); }

void write_file(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_file_text(const std::string &path) { return slurp(path); }

bool file_exists(const std::string &path) { return std::filesystem::exists(path); }
