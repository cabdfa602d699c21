// A test fixture for the model: its own temporary directory, files written
// into it, the globals reset between cases and the reports collected.
#ifndef TESTS_MODEL_FIXTURE_H
#define TESTS_MODEL_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "model/model.h"

// The syntax file most tests read: codes 1..3, a vector colour, a scalar
// radius and a format that no key may use.
extern const char *const TEST_SYNTAX;

class ModelTest : public ::testing::Test {
protected:
    std::string dir;         // own temporary directory
    std::string syntax_name; // keeps syntax_file alive

    void SetUp() override;
    void TearDown() override;

    // Writes text to dir/name and returns the full path.
    std::string write(const char *name, const std::string &text);
    // Loads text as the syntax file.
    void syntax(const std::string &text);
    // Loads text as an animation file; returns load_file's result and
    // collects what was reported into out_text.
    int load(const std::string &text);
    // Reads a file of dir back.
    std::string read(const char *name);
    // The report err_msg makes of text at line in this flavour.
    static std::string report(const std::string &text, int line);

    std::string out_text; // what the last load printed or reported
};

#endif
