#include "editor/startup.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/alerts.h"
#include "editor/config.h"
#include "editor/document.h"
#include "editor/fatal.h"
#include "editor/fileio.h"
#include "editor/fileio_write.h"
#include "editor/handback.h"
#include "editor/host_hooks.h"
#include "editor/keytable.h"
#include "editor/later_actions.h"
#include "editor/layout.h"
#include "editor/listprov.h"
#include "editor/panel.h"
#include "editor/playback.h"
#include "editor/render_job.h"
#include "editor/selection.h"
#include "editor/status.h"
#include "editor/timeline.h"
#include "editor/undo.h"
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

static int graphics_open = 0;

// The graphics mode asked for and what the graphics system gives back.
static int GraphDriver = VGA, GraphMode = VGAHI, ErrorCode = 0, MaxColors = 16;
static double AspectRatio = 1.0;
static palettetype palette;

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

void Initialize()
{
    install_ui_hooks();
    GraphDriver = VGA;
    GraphMode = VGAHI;
    int rc = registerbgidriver(EGAVGA_driver);
    if (rc < 0) {
        fatal(1, "Graphics error: %s\n", grapherrormsg(rc));
    }
    initgraph(&GraphDriver, &GraphMode, "");
    ErrorCode = graphresult();
    if (ErrorCode != grOk) {
        fatal(1, " Graphics System Error: %s\n", grapherrormsg(ErrorCode));
    }
    graphics_open = 1;
    cleardevice();
    getpalette(&palette);
    MaxColors = getmaxcolor() + 1;
    MaxX = getmaxx();
    MaxY = getmaxy();
    int xasp, yasp;
    getaspectratio(&xasp, &yasp);
    AspectRatio = (double)xasp / (double)yasp;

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

    initwindow();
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
        command_line_step(argc, argv);
        read_globals();
        // A restart into the camera view: its safe frame needs the final
        // render size that the configuration has just brought.
        if (views.pxw1->cur_view == VIEW_CAMERA) setview(VIEW_CAMERA);
        CheckEvents();
    }
    CleanUp();
    return 0;
}

void CleanUp()
{
    // A render beside the editor does not outlive it (a quit the input
    // forced ends here without the question).
    stop_render_and_wait();
    if (anim_flag) PlayButton();
    free_objects();
    select_object(nullptr);
    select_path(nullptr);
    if (!graphics_open) return;
    kill_controls();
    closewindow();
    closegraph();
    graphics_open = 0;
}

void reset_winds()
{
    doc.display_enabled = 0;
    if (views.pxw1->cur_view == VIEW_CAMERA) setview(VIEW_PERSP);
    camera.cobj = nullptr;
    if (anim_flag) PlayButton();
    views.objw1.sel_line = 0;
    views.objw1.top_line = 0;
    views.objw1.show();
    views.pthw1.sel_line = 0;
    views.pthw1.top_line = 0;
    views.pthw1.show();
    set_obj();
    limit_last_frm();
    show_frame_nbr();
    views.frmwind.sel_line = 1;
    views.frmwind.top_line = 1;
    views.frmwind.show();
    set_cur_frame(1);
    set_frame();
    doc.display_enabled = 1;
    set_path();
}

void clear_all()
{
    free_objects();
    reset_winds();
    select_object(nullptr);
    select_path(nullptr);
    select_attr(-1);
    views.pxw1->clrscr();
    check_main_controls();
    show_status();
    message(VELTO_TITLE);
}

void new_command()
{
    warn_unsaved();
    if (confirm_diag("Delete all?", "Yes", "No") == 1) {
        clear_all();
        undo_reset();
        snprintf(file_nm, sizeof file_nm, "%s", "UNTITLED");
        pov_in[0] = '\0';
    }
}
