// Runs a program of the system in a directory and collects what it prints.
#ifndef TESTS_GENERATOR_RUN_PROGRAM_H
#define TESTS_GENERATOR_RUN_PROGRAM_H

#include <string>
#include <vector>

class ProgramRun {
public:
    int status;      // exit status, -1 when it did not exit normally
    std::string out; // standard output
    std::string err; // standard error
};

// Runs argv[0] (a path) with argv in dir and waits for it.
ProgramRun run_program(const std::vector<std::string> &argv, const std::string &dir);

// A fresh temporary directory; removed by remove_dir.
std::string make_dir();
void remove_dir(const std::string &dir);
void write_file(const std::string &path, const std::string &text);
std::string read_file_text(const std::string &path);
bool file_exists(const std::string &path);

#endif
