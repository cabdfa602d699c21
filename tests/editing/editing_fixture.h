// The editor in the test process on the headless replay screen, for the
// editing commands: a scratch directory with the syntax file and a small
// scene, the replay queue, and helpers to point at dialog buttons, find a
// text on a snapshot and compare saved files.
#ifndef TESTS_EDITING_EDITING_FIXTURE_H
#define TESTS_EDITING_EDITING_FIXTURE_H

#include <string>
#include <vector>

#include "tests/editor_scratch.h"

class EditingTest : public EditorScratch {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the editor and opens data/scene.zef (or an empty project).
    void start(bool with_scene = true);
    // The animation as the writer saves it, without its "Saved" time line.
    std::string saved_text();
    // Lines that wait until the dialog now opening is drawn, write a
    // snapshot of the screen under name, then press key.
    std::vector<std::string> snap_then(const std::string &name, const std::string &key = "Esc");
    // 1 when the snapshot name shows text (in any colour).
    bool snapshot_has(const std::string &name, const std::string &text);
};

// Replay lines clicking the button at grid (gx, gy), width units wide, of
// a dialog (right, top, width, height) as the dialog code builds it.
std::vector<std::string> click_dialog_button(int right, int top, int width, int height, int gx,
                                             int gy, int bwidth, int dy = 0);
// Replay lines picking line k (1-based) of the menu at the group-1 button.
std::vector<std::string> pick_menu(const char *name, int k);
// Lines that empty the active edit field and type text into it.
std::vector<std::string> retype(const std::string &text);

std::string editing_data_dir();

// Selects the object / path of this name in its list window, as a press
// there does (null: the "(new ...)" line, nothing selected).
void select_object(const char *name);
void select_path(const char *name);

#endif
