#include "editor/shell/shutdown.h"

#include "editor/commands/playback.h"
#include "editor/document/selection.h"
#include "editor/shell/render_job.h"
#include "editor/shell/shell_state.h"
#include "editor/views/layout.h"
#include "model/lists.h"
#include "platform/graphics.h"
#include "ui/controls.h"
#include "ui/mousefnc.h"

void CleanUp()
{
    // A render beside the editor does not outlive it (a quit the input
    // forced ends here without the question).
    stop_render_and_wait();
    if (anim_flag) PlayButton();
    free_objects();
    select_object(nullptr);
    select_path(nullptr);
    if (!shell.graphics_open) return;
    kill_controls();
    closewindow();
    closegraph();
    shell.graphics_open = 0;
}
