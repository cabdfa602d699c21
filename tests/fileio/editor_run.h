// The real editor in the test process on the headless replay screen, in a
// scratch directory of its own: a syntax file, Initialize, the replay queue
// for the input that modal dialogs and pick lists read, CleanUp at the end.
#ifndef TESTS_FILEIO_EDITOR_RUN_H
#define TESTS_FILEIO_EDITOR_RUN_H

#include <string>
#include <vector>

#include "editor/document/fileio_write.h"
#include "editor/document/document.h"
#include "tests/editor_scratch.h"

class EditorRun : public EditorScratch {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the syntax file and starts the editor.
    void start();
    // The scratch directory's file name (relative path) with this content.
    void write_file(const char *name, const std::string &text);
    std::string read_file(const char *name);
    // Names in the scratch directory, sorted.
    std::vector<std::string> listing(const char *sub = ".");
    // Loads an animation file into the editor like the command line does.
    void open(const char *name);
    // Number of pixels of colour c on the message line.
    int message_pixels(int c);
};

// Sets a file size limit for this process (writes beyond it fail as on a
// full disk, SIGXFSZ ignored) and lifts it when it goes out of scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();

private:
    unsigned long old_cur;
};

// The syntax file of the tests: location, rotate and scale (vectors), then
// the free attributes color (vector), radius (scalar), glow, size and tint.
extern const char *const test_syntax;
// A scene of two objects with keys and two paths; last frame 40.
extern const char *const test_scene;

// The file commands' last message text (doc.file_msg) under the short name the
// tests read it by.
[[maybe_unused]] static char (&msg)[MSG_TEXT_SIZE] = doc.file_msg;

#endif
