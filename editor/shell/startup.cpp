#include "editor/shell/startup.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/views/alerts.h"
#include "editor/document/config.h"
#include "editor/document/document.h"
#include "editor/shell/fatal.h"
#include "editor/commands/fileio.h"
#include "editor/document/fileio_write.h"
#include "editor/shell/handback.h"
#include "editor/shell/host_hooks.h"
#include "editor/shell/main_loop.h"
#include "editor/commands/ftools.h"
#include "editor/commands/lastframe.h"
#include "editor/commands/view_commands.h"
#include "editor/command_ids.h"
#include "editor/document/frame.h"
#include "editor/shell/command_table.h"
#include "editor/shell/fileio_swap.h"
#include "editor/views/grobj.h"
#include "editor/views/layout.h"
#include "editor/views/listprov.h"
#include "editor/views/panel.h"
#include "editor/shell/render_job.h"
#include "editor/document/selection.h"
#include "editor/views/status.h"
#include "editor/views/timeline.h"
#include "editor/document/undo.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/shutdown.h"
#include "model/lists.h"
#include "model/reader.h"
#include "model/report.h"
#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/lwindow.h"
#include "ui/mousefnc.h"
#include "ui/window.h"
#include "ui/xwindow.h"

// The graphics mode asked for and what the graphics system gives back.
static struct graphics_start {
    int GraphDriver = VGA, GraphMode = VGAHI, ErrorCode = 0, MaxColors = 16;
    double AspectRatio = 1.0;
    palettetype palette;
} gfx;

// The model's reading errors and alerts go to the alert box, its status
// texts to the message line; the errors among them (marked "!") take the
// editor's alert route like its own.
static void alert_report(const char *text) { alert(ALERT_BOX, text); }

static void message_report(const char *text)
{
    if (text[0] == '!')
        alert(ALERT_LINE, text);
    else
        message(text);
}

// The second button on the object and path lists edits the item.
static void object_list_button2() { run_command(CMD_EDIT_OBJECT); }
static void path_list_button2() { run_command(CMD_EDIT_PATH); }

// Makes the screen: the layout's windows and panel (the editor ends when a
// window cannot be made), the commands of the lists and the timeline, the
// panel's first state; then shows the panel, the memory read-out and the
// title, and draws the scene.
static void start_screen()
{
    if (initwindow() != 0) fatal(1, "%s", ui_error);
    views.objw1.button2 = object_list_button2;
    views.pthw1.button2 = path_list_button2;
    views.frmwind.button_down = key_tool_press;
    AddButton(); // the editor starts with the Add key tool
    setview(views.pxw1->cur_view);
    SetPerspTool(views.pxw1->persp_tool);
    set_edit_ctrls(0);
    check_main_controls();
    // The last-frame button shows the frame count from the start, not only
    // after the first file load.
    limit_last_frm();
    show_frame_nbr();
    show_controls();
    show_status();
    message(VELTO_TITLE);
    object_draw_all(views.pxw1);
}

void Initialize()
{
    install_ui_hooks();
    gfx.GraphDriver = VGA;
    gfx.GraphMode = VGAHI;
    int rc = registerbgidriver(EGAVGA_driver);
    if (rc < 0) {
        fatal(1, "Graphics error: %s\n", grapherrormsg(rc));
    }
    initgraph(&gfx.GraphDriver, &gfx.GraphMode, "");
    gfx.ErrorCode = graphresult();
    if (gfx.ErrorCode != grOk) {
        fatal(1, " Graphics System Error: %s\n", grapherrormsg(gfx.ErrorCode));
    }
    shell.graphics_open = 1;
    cleardevice();
    getpalette(&gfx.palette);
    gfx.MaxColors = getmaxcolor() + 1;
    MaxX = getmaxx();
    MaxY = getmaxy();
    int xasp, yasp;
    getaspectratio(&xasp, &yasp);
    gfx.AspectRatio = (double)xasp / (double)yasp;

    if (m_reset() == 0) {
        fatal(2, "No mouse driver loaded!\nProgram Terminated.");
    }

    err_report_fn = alert_report;
    alert_fn = alert_report;
    message_fn = message_report;

    setviewport(0, 0, MaxX, MaxY, 1);
    setfillstyle(SOLID_FILL, DARKGRAY);
    m_hide_cursor();
    bar(0, 0, MaxX, MaxY);

    snprintf(file_nm, sizeof file_nm, "%s", "UNTITLED");
    start_object = nullptr;
    select_object(nullptr);
    select_attr(-1);
    start_path = nullptr;
    select_path(nullptr);
    set_last_frm(30);
    set_cur_frame(1);

    start_screen();
    fatal_if_failed();
    m_show_cursor();
    quit_flag = load_syntax();
    clr_message();
}

void command_line_step(int argc, char **argv)
{
    if (argc < 2) return;
    const char *arg = argv[1];
    if (strcmp(arg, "/s") == 0) {
        doc.display_enabled = 0;
        read_swapfile();
        check_main_controls();
        SetPerspTool(views.pxw1->persp_tool);
        setview(views.pxw1->cur_view);
        doc.display_enabled = 1;
        // The view was switched while drawing was off: draw the restored
        // frame once.
        set_frame();
        // The project's own name on the message line (the render copy was
        // loaded under another), unless a render or tool that failed says
        // so now.
        clr_message();
        show_handback_message();
    } else if (strcmp(arg, "UNTITLED") != 0) {
        // A name cut to fit the project name would be another file's: it
        // is refused, and the empty project stays.
        if (strlen(arg) >= sizeof file_nm) {
            format_with_name("Unable to open file %s", arg, 0, strerror(ENAMETOOLONG));
            alert(ALERT_BOX, doc.file_msg);
            return;
        }
        snprintf(file_nm, sizeof file_nm, "%s", arg);
        for (char *p = file_nm; *p; p++) *p = (char)toupper((unsigned char)*p);
        // A project not saved yet is no error: the editor starts it empty
        // under that name.
        char wanted[FILE_NAME_SIZE];
        copy_cut(wanted, file_nm, sizeof wanted);
        set_extension(wanted, default_ext);
        if (dos_access(wanted, DOS_F_OK) != 0 && errno == ENOENT) {
            copy_cut(file_nm, wanted, sizeof file_nm);
            format_with_name("New project %s", file_nm, 0);
            message(doc.file_msg);
            return;
        }
        obj_open();
        reset_winds();
        clr_message();
    }
}

int run_editor(int argc, char **argv)
{
    Initialize();
    if (!quit_flag) {
        // Update, then draw: the restored or opened scene is drawn once.
        begin_update();
        command_line_step(argc, argv);
        end_update();
        read_globals();
        // A restart into the camera view: its safe frame needs the final
        // render size that the configuration has just brought.
        if (views.pxw1->cur_view == VIEW_CAMERA) setview(VIEW_CAMERA);
        CheckEvents();
    }
    CleanUp();
    return 0;
}
