// Fuzz target: any bytes as an animation file opened in the editor, then
// every view drawn at the first, a middle and the last frame, and the
// timeline shown from its start and scrolled to its end.
#include <cstddef>
#include <cstdint>

#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/views/views.h"
#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/views/timeline.h"
#include "editor/commands/view_commands.h"
#include "editor/views/grobj.h"
#include "tests/fuzz/fuzz_editor_start.h"
#include "ui/xwindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (fuzz_editor_start() || fuzz_write_file("fuzz.zef", data, size)) return 0;
    std::snprintf(file_nm, sizeof file_nm, "%s", "FUZZ");
    obj_open();
    reset_winds();
    int frames[3] = {1, last_frm / 2, last_frm};
    for (int view = VIEW_FRONT; view <= VIEW_CAMERA; view++) {
        setview(view);
        for (int f : frames) {
            g_cur_frame = f;
            set_frame();
        }
    }
    FirstFrame();
    views.frmwind.refresh();
    LastFrame();
    views.frmwind.refresh();
    views.frmwind.refresh_keys();
    return 0;
}
