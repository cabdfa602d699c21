// Fuzz target: any bytes as the swap file "$velto.swp" of a restart, over
// a small scene; the editor restores its state as after a render, then
// draws every view of the restored window.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "editor/shell/fileio_swap.h"
#include "editor/views/views.h"
#include "editor/views/panel.h"
#include "editor/commands/playback.h"
#include "editor/commands/view_commands.h"
#include "tests/fuzz/fuzz_editor_start.h"
#include "platform/render_files.h"
#include "ui/xwindow.h"

static const char SCENE[] =
    "last 20\n"
    "path track\n(-100,-100,0)\n(0,100,0)\n(100,-100,0)\nend\n"
    "object ball (10,20,30)\n1 location (0,0,0)\n20 location (110,0,0)\nend\n"
    "object box (40,40,40) linkto ball yyynnnnnnnn\n1 location (0,60,0)\nend\n"
    "object camera (2,5,2)\n1 location (0,-120,0)\nend\n";

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (fuzz_editor_start()) return 0;
    // Short inputs are filled with zeros, longer ones cut, so that most of
    // them get past the size check to the fields.
    unsigned char bytes[SWAP_SIZE] = {0};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    if (fuzz_write_file(swap_file, bytes, size < 4 ? size : sizeof bytes) ||
        fuzz_write_file(render_copy_name, SCENE, sizeof SCENE - 1))
        return 0;
    char arg0[] = "velto", arg1[] = "/s";
    char *argv[] = {arg0, arg1, nullptr};
    command_line_step(2, argv);
    int restored = views.pxw1->cur_view;
    for (int view = VIEW_FRONT; view <= VIEW_CAMERA; view++) setview(view);
    setview(restored);
    return 0;
}
