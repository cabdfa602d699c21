#include "editor/shell/render.h"

#include <cstdio>
#include <cstring>

#include "editor/document/config.h"
#include "editor/command_ids.h"
#include "editor/document/document.h"
#include "editor/commands/keydialog.h"
#include "editor/shell/macros.h"
#include "editor/shell/render_job.h"
#include "editor/shell/run_mode.h"
#include "editor/shell/tools.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/fileio_swap.h"
#include "platform/bounded_text.h"
#include "platform/dos.h"
#include "platform/render_files.h"
#include "ui/controls.h"
#include "ui/dialog.h"

// The record of the open render dialog, or null.
static render_dialog_state *render_dialog_record()
{
    return static_cast<render_dialog_state *>(diag_context());
}

static void show_number(Control *btn, int value)
{
    if (!btn) return;
    char text[12];
    snprintf(text, sizeof text, "%d", value);
    btn->SetName(text);
}

void all_frames_btn()
{
    render_dialog_state *s = render_dialog_record();
    if (!s) return;
    shell.current_render.start_frm = 1;
    shell.current_render.stop_frm = last_frm;
    shell.current_render.step_frm = 1;
    show_number(s->StartBtn, 1);
    show_number(s->StopBtn, last_frm);
    show_number(s->StepBtn, 1);
}

// Runs the slider of a frame button over its limits; a chosen value goes
// into *value and onto the button, a cancelled slider changes nothing.
static void frame_slider(Control *btn, int which, int *value)
{
    if (!btn) return;
    int smin, smax;
    slider_limits(which, &shell.current_render, last_frm, &smin, &smax);
    int v;
    {
        PickList pl(btn->x1, btn->y1, " cancel \r 0 \r", nullptr, 0);
        v = pl.TrackSlider(smin, smax, *value);
    }
    if (v < smin) return;
    *value = v;
    show_number(btn, v);
}

void StartBtnHit()
{
    render_dialog_state *s = render_dialog_record();
    if (s) frame_slider(s->StartBtn, 0, &shell.current_render.start_frm);
}

void StopBtnHit()
{
    render_dialog_state *s = render_dialog_record();
    if (s) frame_slider(s->StopBtn, 1, &shell.current_render.stop_frm);
}

void StepBtnHit()
{
    render_dialog_state *s = render_dialog_record();
    if (s) frame_slider(s->StepBtn, 2, &shell.current_render.step_frm);
}

// A frame button of the render dialog at grid column x, row 4: raised by
// 2 pixels at the top and 6 at the bottom.
static Control *frame_button(const char *caption, int x, void (*act)())
{
    Control *b = add_diag_control(caption, x, 4, 3, act);
    if (b) {
        b->y1 -= 2;
        b->y2 -= 6;
    }
    return b;
}

// The render dialog; 0 when accepted with a source file, 1 otherwise.
static int render_dialog()
{
    render_dialog_state s;
    snprintf(s.res_text, sizeof s.res_text, "resolution: %dx%d", shell.current_render.resx,
             shell.current_render.resy);
    snprintf(s.args_text, sizeof s.args_text, "arguments : %s", shell.current_render.rndargs);
    snprintf(s.start_text, sizeof s.start_text, "%d", shell.current_render.start_frm);
    snprintf(s.stop_text, sizeof s.stop_text, "%d", shell.current_render.stop_frm);
    snprintf(s.step_text, sizeof s.step_text, "%d", shell.current_render.step_frm);

    Dialog *outer = enter_diag(new Dialog(75, 75, 21, 10, 8, 7), &s);
    diag->Add_Static_Text(new Static_Text("Render", 1, 0));
    diag->Add_Static_Text(new Static_Text(s.res_text, 0, 1));
    diag->Add_Static_Text(new Static_Text(s.args_text, 0, 2));
    diag->Add_Static_Text(new Static_Text("frames", 0, 3));
    s.AllBtn = frame_button("All", 0, all_frames_btn);
    diag->Add_Static_Text(new Static_Text("start", 8, 3));
    s.StartBtn = frame_button(s.start_text, 8, StartBtnHit);
    diag->Add_Static_Text(new Static_Text("end", 12, 3));
    s.StopBtn = frame_button(s.stop_text, 12, StopBtnHit);
    diag->Add_Static_Text(new Static_Text("step", 16, 3));
    s.StepBtn = frame_button(s.step_text, 16, StepBtnHit);
    Control *numbers[] = {s.StartBtn, s.StopBtn, s.StepBtn};
    for (Control *b : numbers)
        if (b) b->SetTick(2);
    diag->Add_Static_Text(new Static_Text("raytracer source file", 0, 6));
    // Shown upper-cased as DOS names are, unless the syntax file keeps the
    // case of what goes to the raytracer.
    Edit_Field *source = new Edit_Field(gdata.pov_in, "", 0, 7, 38, 0);
    if (g_case_keep) source->upper_case = 0;
    diag->Add_Edit_Field(source);
    int cancelled = framed_diag(nullptr);
    leave_diag(outer);
    if (cancelled) return 1;
    if (!gdata.pov_in[0]) {
        tool_message("!No source file entered");
        return 1;
    }
    return 0;
}

// 1 when another program (zefd from a terminal, zefd-farm) renders the
// project now, said on the message line in red: such a render holds the
// lock of the project directory (driver/project_lock.h).
static int render_elsewhere()
{
    char holder[160];
    if (!dos_file_locked(render_lock_name, holder, sizeof holder)) return 0;
    char text[240];
    snprintf(text, sizeof text, "!Another render of the project runs: %s",
             holder[0] ? holder : "zefd");
    tool_message(text);
    return 1;
}

void render(gbl_render *preset)
{
    if (!gdata.raytracer[0]) {
        tool_message("!Configure raytrace program first");
        return;
    }
    // One render at a time beside the editor, and none while another
    // program renders the project (its lock: see below).
    if (render_running()) {
        tool_message("!A render is running: stop it first");
        return;
    }
    if (render_elsewhere()) return;
    shell.current_render = *preset;
    copy_cut(gdata.pov_in, pov_in, sizeof gdata.pov_in);
    propose_range(&shell.current_render, g_cur_frame, last_frm);
    if (render_dialog() != 0) return;

    *preset = shell.current_render;
    write_globals();

    strt_frm = shell.current_render.start_frm;
    stop_frm = shell.current_render.stop_frm;
    step_frm = shell.current_render.step_frm;
    iwidth = shell.current_render.resx;
    iheight = shell.current_render.resy;
    copy_cut(pov_in, gdata.pov_in, sizeof pov_in);
    copy_cut(pov_cmd, gdata.raytracer, sizeof pov_cmd);
    if (expand_macros(pov_cmd, POV_CMD_SIZE) != 0) return;
    // Not even the render copy is written while another render runs: one
    // from a terminal that renders frame by frame stops when it changes.
    if (render_elsewhere()) return;
    // The render works on its own copy of the animation; the hand-over
    // saves the editor's state with it.
    if ((handover_mode() ? write_swapfile() : write_render_copy()) != 0) return;
    snprintf(shell.cmd, CMD_SIZE, "zefd.exe %s %d %d %d", render_copy_name, strt_frm, stop_frm,
             step_frm);
    ChainProgram(1);
}

void render_preview1() { render(&gdata.prev1); }
void render_preview2() { render(&gdata.prev2); }
void render_final() { render(&gdata.final); }
