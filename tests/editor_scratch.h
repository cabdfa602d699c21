// Base of the fixtures that run the editor in the test process: a scratch
// directory under /tmp that is the current directory during the test, and
// the replay queue the editor reads its input from.
#ifndef TESTS_EDITOR_SCRATCH_H
#define TESTS_EDITOR_SCRATCH_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/screen_replay.h"

class EditorScratch : public ::testing::Test {
protected:
    std::string dir; // scratch directory, the current directory meanwhile
    std::string old_cwd;
    bool started = false; // the editor is running (CleanUp due)

    // Notes the current directory, makes a directory from the mkdtemp
    // template `tmpl` and makes it current.  A failure is a fatal failure.
    void enter_scratch(const char *tmpl)
    {
        char buf[4096];
        old_cwd = getcwd(buf, sizeof buf) ? buf : ".";
        std::vector<char> name(tmpl, tmpl + strlen(tmpl) + 1);
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir = name.data();
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }

    // Goes back to the noted directory and removes the scratch directory;
    // with `writable`, gives write permission back to all in it first.
    void leave_scratch(bool writable)
    {
        if (chdir(old_cwd.c_str()) != 0) perror("chdir");
        std::string rm = "rm -rf '" + dir + "'";
        if (writable) rm = "chmod -R u+w '" + dir + "'; " + rm;
        if (system(rm.c_str()) != 0) perror("rm");
    }

    // Queues replay lines for the editor to read.
    void queue(const std::vector<std::string> &lines)
    {
        for (const std::string &line : lines) ASSERT_EQ(replay_push(line.c_str()), 0) << line;
    }
};

#endif
