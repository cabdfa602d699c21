#include "editor/keytable.h"

#include <cstdio>

#include "editor/fatal.h"
#include "editor/fileio.h"
#include "editor/panel.h"
#include "editor/playback.h"
#include "editor/render_job.h"
#include "editor/startup.h"
#include "editor/tools.h"
#include "editor/undo.h"
#include "platform/keycodes.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"
#include "ui/xwindow.h"
#include "platform/screen.h"

// The whole keyboard of the main loop: codes as getkey returns them.
struct key_binding {
    int code;
    void (*act)();
};

static void front_view() { setview(VIEW_FRONT); }
static void right_view() { setview(VIEW_RIGHT); }
static void top_view() { setview(VIEW_TOP); }
static void persp_view() { setview(VIEW_PERSP); }

// Esc ends a render that runs beside the editor, else it quits.
static void escape_key()
{
    if (render_running())
        StopRender();
    else
        quitmain();
}

static const key_binding key_table[] = {
    {K_ESC, escape_key},
    {'Q', quitmain},
    {'q', quitmain},
    {'?', showhelp},
    {'H', showhelp},
    {'h', showhelp},
    {K_F1, showhelp},
    {'A', PlayButton},
    {'a', PlayButton},
    {'F', front_view},
    {'f', front_view},
    {'R', right_view},
    {'r', right_view},
    {'T', top_view},
    {'t', top_view},
    {'P', persp_view},
    {'p', persp_view},
    {'N', new_command},
    {'n', new_command},
    {'S', save_objs},
    {'s', save_objs},
    {ctrl_key('z'), UndoCmd},
    {ctrl_key('y'), RedoCmd},
    // Frame stepping and playback on keys the table above leaves free.
    {K_RIGHT, NextFrame},
    {K_LEFT, PrevFrame},
    {K_HOME, FirstFrame},
    {K_END, LastFrame},
    {K_SPACE, PlayButton},
};

key_fn key_action(int code)
{
    for (const key_binding &k : key_table)
        if (k.code == code) return k.act;
    return nullptr;
}

int key_command(int code)
{
    key_fn act = key_action(code);
    if (!act) return 1;
    act();
    return 0;
}

// A quit request of the screen (the window's close button, a termination
// signal) is answered like the Quit command; when no input can come any
// more (a replay ran out) the editor quits without asking.
static void screen_quit_request()
{
    if (quit_forced()) {
        quit_flag = 1;
        return;
    }
    clear_quit_request();
    quitmain();
}

void CheckEvents()
{
    while (!quit_flag) {
        // What the last command drew may have met an error the editor
        // cannot go on from.
        fatal_if_failed();
        int code = getkey();
        if (quit_flag) break;
        // Keys typed before a quit request are handed out first; getkey
        // gives 0 once only the request is left.
        if (code != 0)
            key_command(code);
        else if (quit_requested())
            screen_quit_request();
    }
    if (anim_flag) PlayButton();
}

void quitmain()
{
    warn_unsaved();
    // A render beside the editor ends with it (stopped as by Stop).
    const char *question = render_running() ? "Stop the render and exit?" : "Exit program?";
    if (!project_changed()) {
        quit_flag = confirm_diag(question, "Yes", "No");
    } else {
        // With unsaved changes the question offers to save them first; the
        // editor ends only once they are saved (a cancelled or failed save
        // keeps it running).
        char text[80];
        snprintf(text, sizeof text, "%s The changes are not saved.", question);
        int answer = ask3_diag(text, "Yes", "Save", "No");
        if (answer == 1) {
            save_objs();
            answer = project_changed() ? -1 : 0;
        }
        quit_flag = answer == 0;
    }
    if (quit_flag) stop_render_and_wait();
}

// Leaves the editor for the help viewer; the editor comes back with "/s".
void showhelp() { help_program(); }
