// Runs one kind of toolkit dialog over an editor-like screen, for the
// replay files of this directory: toolkit_demo KIND, with VELTO_REPLAY
// naming the replay (which takes the PNG snapshots).  Kinds: alert,
// confirm, edit, menu, slider, list, view.  Prints what the user chose and
// exits 0, or 1 for an unknown kind or no screen.
#include <cstdio>
#include <cstring>

#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/lwindow.h"
#include "ui/mousefnc.h"
#include "ui/window.h"
#include "ui/xwindow.h"

// The order counts: object_line turns a list index straight into a position here.
static const char *names[] = {"camera", "ball",   "floor", "lamp", "box", "cone", "torus",
                              "plane",  "sphere", "wall",  "tree", "sky", "cube", "disc"};

// Row source for the list window. With 14 names, indexes 0 to 13 give the names, 14 gives the
// extra "(new object)" row, and 15 gives null because no row is left. The text sits in one static
// buffer, so the next call overwrites it.
static char *object_line(int index, int selected)
{
    (void)selected;
    static char text[21];
    int n = (int)(sizeof names / sizeof names[0]);
    if (index > n) return nullptr;
    snprintf(text, sizeof text, "%s", index < n ? names[index] : "(new object)");
    return text;
}

// Turns a slider position into its caption: the starting value 10 used in main reads "100 ms a
// frame". The buffer is static because the pointer outlives the call, and each call replaces the
// previous text.
static char *speed_text(int value)
{
    static char text[32];
    snprintf(text, sizeof text, "%d ms a frame", value * 10);
    return text;
}

static void nothing() {}

// A cube of side 100 standing on the ground, drawn as two squares and
// four edges in light cyan.
static void draw_cube(xwindow *view)
{
    Tarray ta;
    // Only the perspective view needs its rotation applied to the points; the other views draw
    // with the default matrix.
    if (view->cur_view == VIEW_PERSP) ta = view->persp_ta;
    point3D sq[2][4];
    const float cx[4] = {-50, 50, 50, -50}, cy[4] = {-50, -50, 50, 50};
    for (int z = 0; z < 2; z++)
        for (int i = 0; i < 4; i++) {
            // The offsets move the cube away from the origin: x runs from -20 to 80 and y from -30
            // to 70, with z at 0 for the first square and 100 for the second.
            sq[z][i].n[0] = cx[i] + 30;
            sq[z][i].n[1] = cy[i] + 20;
            sq[z][i].n[2] = z * 100.0f;
        }
    view->draw3Dpoly(LIGHTCYAN, 4, ta, sq[0], 1);
    view->draw3Dpoly(LIGHTCYAN, 4, ta, sq[1], 1);
    for (int i = 0; i < 4; i++) {
        point3D edge[2] = {sq[0][i], sq[1][i]};
        // Each edge joins equal corner numbers of the two squares. The last argument is 0 because
        // a two-point line has nothing to close, while the squares pass 1 to get their fourth
        // side.
        view->draw3Dpoly(LIGHTCYAN, 2, ta, edge, 0);
    }
}

// The desktop, a grey panel window with three buttons and a 3D view.
static void background(xwindow *view)
{
    set_full_window();
    setfillstyle(SOLID_FILL, DARKGRAY);
    m_hide_cursor();
    bar(0, 0, MaxX, MaxY);
    m_show_cursor();
    view->make("", WHITE, BLACK, 62, 2, 415, 306);
    view->p_r1 = 20;
    view->p_r2 = 20;
    // This changes the stored origin of the perspective view, not the one in use, so the top view
    // drawn below stays centred and the new value counts once setview selects perspective.
    view->views[VIEW_PERSP].Yorg = 190;
    // Must follow the two angle assignments, since the matrix is built from p_r1 and p_r2.
    view->load_persp_ta();
    view->clrscr();
    twindow panel;
    panel.make("Project", DARKGRAY, LIGHTGRAY, 417, 2, 637, 210);
    panel.setcells(3);
    const char *captions[] = {"File", "Object", "Path"};
    for (int i = 0; i < 3; i++) {
        int x, y, w, h;
        panel.cellpos(0, i, 1, 1, &x, &y, &w, &h);
        Control *c = new_control(captions[i], x, y, w, h, nothing, 1);
        c->SetTick();
    }
    // Has to be set before show_controls, which skips buttons whose group shares no bit with the
    // mask. The buttons are in group 1, and 1 & 3 is 1, so they are drawn.
    ctl_msk = 3;
    show_controls();
}

// Runs the dialog through the global diag and prints the three buffers afterwards, whether it was
// accepted or cancelled. The fields are handed the buffers themselves, which therefore have to
// outlive the dialog.
static int run_edit_dialog()
{
    static char name[21] = "ball";
    static char frames[5] = "30";
    static char ease[9] = "0.500000";
    diag = new Dialog(0, 0, 18, 7, DARKGRAY, LIGHTGRAY);
    diag->Add_Static_Text(new Static_Text("Name", 0, 0));
    diag->Add_Edit_Field(new Edit_Field(name, "", 4, 0, 20, 0));
    diag->Add_Static_Text(new Static_Text("Frames", 0, 1));
    diag->Add_Edit_Field(new Edit_Field(frames, "0123456789", 4, 1, 3, 0));
    diag->Add_Static_Text(new Static_Text("Ease", 0, 2));
    diag->Add_Edit_Field(new Edit_Field(ease, "0123456789.-", 4, 2, 8, 1));
    add_diag_control("OK", 2, 6, 4, quit_diag);
    diag->SetDefault();
    add_diag_control("Cancel", 10, 6, 4, cancel_diag);
    diag->Show();
    diag->Run_Dialog();
    // Read before the dialog is deleted, because the flag lives inside it.
    int cancelled = diag->cancel_dialog;
    diag->Close();
    delete diag;
    // Clears the global so that it does not keep pointing at the deleted dialog.
    diag = nullptr;
    printf("edit: %s name=%s frames=%s ease=%s\n", cancelled ? "cancelled" : "accepted", name,
           frames, ease);
    return 0;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        printf("usage: toolkit_demo alert|confirm|edit|menu|slider|list|view\n");
        return 1;
    }
    const char *kind = argv[1];
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) {
        printf("toolkit_demo: no screen\n");
        return 1;
    }
    // The screen limits must be known before background runs, as it fills the desktop up to MaxX
    // and MaxY.
    MaxX = getmaxx();
    MaxY = getmaxy();
    m_reset();
    changetextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    m_show_cursor();
    static xwindow view;
    background(&view);
    int status = 0;
    if (strcmp(kind, "alert") == 0) {
        alert_diag("Cannot open file SCENE.POV");
        printf("alert: closed\n");
    } else if (strcmp(kind, "confirm") == 0) {
        printf("confirm: %d\n", confirm_diag("Exit program?", "Yes", "No"));
    } else if (strcmp(kind, "edit") == 0) {
        status = run_edit_dialog();
    } else if (strcmp(kind, "menu") == 0) {
        // The lookup works because background has registered the button under this caption in
        // group 1; its corner then places the menu.
        Control *file = cfind("File", 1);
        PickList pl(file->x1, file->y1, " New \r Open \r Save \r*About \r Help \r Quit \r", nullptr,
                    0);
        printf("menu: %d\n", pl.TrackList());
    } else if (strcmp(kind, "slider") == 0) {
        Control *path = cfind("Path", 1);
        PickList pl(path->x1 - 100, path->y1 + 40, " cancel \r slow \r fast \r 0 \r", speed_text,
                    16);
        printf("slider: %d\n", pl.TrackSlider(0, 50, 10));
    } else if (strcmp(kind, "list") == 0) {
        static lwindow objects;
        objects.make(420, 40, 634, 150, 1);
        objects.init_data(object_line);
        int k;
        // Esc ends the list. Zero means the replay has no more input, so the loop also ends when
        // no Esc arrives.
        while ((k = getkey()) != 27 && k != 0) {}
        printf("list: selected %d, top %d\n", objects.sel_line, objects.top_line);
    } else if (strcmp(kind, "view") == 0) {
        const int order[] = {VIEW_FRONT, VIEW_PERSP, VIEW_TOP};
        for (int v : order) {
            // setview repaints the view, so the cube has to be drawn after it, once for each view.
            // Enter moves on to the next.
            view.setview(v);
            draw_cube(&view);
            int k;
            while ((k = getkey()) != 13 && k != 0) {}
        }
        printf("view: %d\n", view.cur_view);
    } else {
        printf("toolkit_demo: unknown kind %s\n", kind);
        // Only the status is set here, so an unknown kind still passes through the draining and
        // clean-up below.
        status = 1;
    }
    // The screen stays up until the replay has run out, so its last
    // snapshots show what the dialog left behind.
    while (getkey() != 0) {}
    kill_controls();
    closegraph();
    return status;
}
