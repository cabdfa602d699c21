/*
 * Turns a choice in the Render menu into a command, and for the three presets asks for frame range
 * and source file before handing over to zefd.exe. RenderBtn picks the preset, render copies it to
 * current_render, and render_dialog lets the frame buttons change that copy. Only an accepted
 * dialog writes the copy back and saves the configuration. After that the range, size and command
 * go into globals, the command's macros are expanded and the swap file is written, in that order,
 * before the program is chained.
 */
#include "editor/render.h"

#include <cstdio>
#include <cstring>

#include "editor/config.h"
#include "editor/control_ids.h"
#include "editor/editor_globals.h"
#include "editor/fileio.h"
#include "editor/keydialog.h"
#include "editor/macros.h"
#include "editor/tools.h"
#include "platform/bounded_text.h"
#include "ui/controls.h"
#include "ui/dialog.h"

// Set by render_dialog and null again once it ends. The button actions use them without a null
// check, so they may run only while the dialog is up.
Control *AllBtn, *StartBtn, *StopBtn, *StepBtn;

static void show_number(Control *btn, int value)
{
    // Twelve bytes hold the longest 32-bit int, "-2147483648", with its NUL.
    char text[12];
    snprintf(text, sizeof text, "%d", value);
    btn->SetName(text);
}

void all_frames_btn()
{
    // Values and captions change together, since the dialog does not read the captions back. With
    // last_frm 30 the result is 1, 30, 1.
    current_render.start_frm = 1;
    current_render.stop_frm = last_frm;
    current_render.step_frm = 1;
    show_number(StartBtn, 1);
    show_number(StopBtn, last_frm);
    show_number(StepBtn, 1);
}

// Runs the slider of a frame button over its limits; a chosen value goes
// into *value and onto the button, a cancelled slider changes nothing.
static void frame_slider(Control *btn, int which, int *value)
{
    int smin, smax;
    slider_limits(which, &current_render, last_frm, &smin, &smax);
    int v;
    {
        // The inner block destroys the pick list before the button gets its new caption.
        PickList pl(btn->x1, btn->y1, " cancel \r 0 \r", nullptr, 0);
        v = pl.TrackSlider(smin, smax, *value);
    }
    // A cancelled slider is recognised by a result below the lower limit: with smin 1, a 0 leaves
    // *value as it was.
    if (v < smin) return;
    *value = v;
    show_number(btn, v);
}

void StartBtnHit() { frame_slider(StartBtn, 0, &current_render.start_frm); }
void StopBtnHit() { frame_slider(StopBtn, 1, &current_render.stop_frm); }
void StepBtnHit() { frame_slider(StepBtn, 2, &current_render.step_frm); }

// A frame button of the render dialog at grid column x, row 4: raised by
// 2 pixels at the top and 6 at the bottom.
static Control *frame_button(const char *caption, int x, void (*act)())
{
    Control *b = add_diag_control(caption, x, 4, 3, act);
    if (b) {
        // Both edges move up, the lower one further, so the button loses 4 pixels of height:
        // 100..120 becomes 98..114.
        b->y1 -= 2;
        b->y2 -= 6;
    }
    return b;
}

// The render dialog; 0 when accepted with a source file, 1 otherwise.
static int render_dialog()
{
    static char res_text[40], args_text[48];
    static char start_text[12], stop_text[12], step_text[12];
    snprintf(res_text, sizeof res_text, "resolution: %dx%d", current_render.resx,
             current_render.resy);
    snprintf(args_text, sizeof args_text, "arguments : %s", current_render.rndargs);
    snprintf(start_text, sizeof start_text, "%d", current_render.start_frm);
    snprintf(stop_text, sizeof stop_text, "%d", current_render.stop_frm);
    snprintf(step_text, sizeof step_text, "%d", current_render.step_frm);

    diag = new Dialog(75, 75, 21, 10, 8, 7);
    diag->Add_Static_Text(new Static_Text("Render", 1, 0));
    diag->Add_Static_Text(new Static_Text(res_text, 0, 1));
    diag->Add_Static_Text(new Static_Text(args_text, 0, 2));
    diag->Add_Static_Text(new Static_Text("frames", 0, 3));
    AllBtn = frame_button("All", 0, all_frames_btn);
    diag->Add_Static_Text(new Static_Text("start", 8, 3));
    StartBtn = frame_button(start_text, 8, StartBtnHit);
    diag->Add_Static_Text(new Static_Text("end", 12, 3));
    StopBtn = frame_button(stop_text, 12, StopBtnHit);
    diag->Add_Static_Text(new Static_Text("step", 16, 3));
    StepBtn = frame_button(step_text, 16, StepBtnHit);
    Control *numbers[] = {StartBtn, StopBtn, StepBtn};
    for (Control *b : numbers)
        if (b) b->SetTick(2);
    diag->Add_Static_Text(new Static_Text("raytracer source file", 0, 6));
    // Shown upper-cased as DOS names are, unless the syntax file keeps the
    // case of what goes to the raytracer.
    Edit_Field *source = new Edit_Field(gdata.pov_in, "", 0, 7, 38, 0);
    if (g_case_keep) source->upper_case = 0;
    diag->Add_Edit_Field(source);
    int cancelled = framed_diag(nullptr);
    AllBtn = StartBtn = StopBtn = StepBtn = nullptr;
    if (cancelled) return 1;
    // An empty name counts as a cancel, so render stops before the preset is stored.
    if (!gdata.pov_in[0]) {
        tool_message("!No source file entered");
        return 1;
    }
    return 0;
}

void render(gbl_render *preset)
{
    if (!gdata.raytracer[0]) {
        tool_message("!Configure raytrace program first");
        return;
    }
    // The dialog works on this copy, so a cancel leaves *preset alone. The range is proposed
    // before the dialog opens because its captions are printed from current_render.
    current_render = *preset;
    copy_cut(gdata.pov_in, pov_in, sizeof gdata.pov_in);
    propose_range(&current_render, g_cur_frame, last_frm);
    if (render_dialog() != 0) return;

    *preset = current_render;
    // RenderBtn passes presets that lie inside gdata, so the line above has already put the new
    // values into what is saved here.
    write_globals();

    strt_frm = current_render.start_frm;
    stop_frm = current_render.stop_frm;
    step_frm = current_render.step_frm;
    iwidth = current_render.resx;
    iheight = current_render.resy;
    copy_cut(pov_in, gdata.pov_in, sizeof pov_in);
    // The macros are expanded in this copy; gdata.raytracer keeps them unexpanded for the next
    // render.
    copy_cut(pov_cmd, gdata.raytracer, sizeof pov_cmd);
    if (expand_macros(pov_cmd, POV_CMD_SIZE) != 0) return;
    if (write_swapfile() != 0) return;
    // For frames 1 to 30 in steps of 1 the line ends in "1 30 1".
    snprintf(cmd, CMD_SIZE, "zefd.exe %s %d %d %d", render_file, strt_frm, stop_frm, step_frm);
    ChainProgram(1);
}

void RenderBtn()
{
    Control *btn = control_by_id(CTL_RENDER);
    if (!btn) return;
    char text[200];
    snprintf(text, sizeof text,
             " View current frame \r Edit source \r Preview 1 \r Preview 2 \r Final \r"
             " Build \r Play \r %s \r %s \r %s \r",
             gdata.usr1def, gdata.usr2def, gdata.usr3def);
    // Declared outside the block so that the pick list is gone before the chosen command runs.
    int choice;
    {
        PickList pl(btn->x1, btn->y1, text, nullptr, 0);
        choice = pl.TrackList();
    }
    // Choices count from 1 in the order of the text above, so "Preview 1", the third line, is case
    // 3. A line added or moved there must move its case too.
    switch (choice) {
    case 1:
        ViewFrame();
        break;
    case 2:
        EditSource();
        break;
    case 3:
        render(&gdata.prev1);
        break;
    case 4:
        render(&gdata.prev2);
        break;
    case 5:
        render(&gdata.final);
        break;
    case 6:
        BuildAnim();
        break;
    case 7:
        PlayAnim();
        break;
    case 8:
        UserProgram(gdata.usr1cmd);
        break;
    case 9:
        UserProgram(gdata.usr2cmd);
        break;
    case 10:
        UserProgram(gdata.usr3cmd);
        break;
    default:
        break;
    }
}
