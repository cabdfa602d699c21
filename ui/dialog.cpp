// Modal dialogs, their static texts and the ready-made message boxes.
// The edit field is in ui/editfld.cpp.
#include "ui/dialog.h"

#include <cstdlib>
#include <cstring>

#include "platform/keycodes.h"
#include "platform/screen.h"
#include "ui/mousefnc.h"
#include "ui/window.h"

// Runs modal dialogs through one current dialog, diag. A caller makes a Dialog current with
// enter_diag, fills it with the add functions, then runs Show, Run_Dialog and Close in that order;
// leave_diag deletes it and brings the outer dialog back. Button actions take no arguments, so
// they reach their dialog through diag: they end the loop by setting its flags and hand results
// over through its context record. Run_Dialog and Close both overwrite active_edit, so the message
// boxes save it first and restore it last.
Dialog *diag = nullptr;
Edit_Field *active_edit = nullptr;
int dlg_margin = 16;

Dialog *enter_diag(Dialog *d, void *context)
{
    Dialog *outer = diag;
    d->context = context;
    diag = d;
    return outer;
}

// outer must be the value enter_diag returned, so that nested dialogs unwind in reverse order.
// After exec_diag the current dialog is already null, and deleting null does nothing.
void leave_diag(Dialog *outer)
{
    delete diag;
    diag = outer;
}

void *diag_context() { return diag != nullptr ? diag->context : nullptr; }

// Positions get the margin added, sizes are only scaled. With an "M" 8 pixels wide a column unit
// is 16: column 1 becomes 1 * 16 + 16 = 32, a width of 4 becomes 64.
void to_dlg_dim(int *c, int *r, int *w, int *h)
{
    int col_unit = 2 * textwidth("M");
    int row_unit = 2 * textheight("H");
    if (h != nullptr) *h *= row_unit;
    if (w != nullptr) *w *= col_unit;
    if (r != nullptr) *r = *r * row_unit + dlg_margin;
    if (c != nullptr) *c = *c * col_unit + dlg_margin;
}

Dialog::Dialog(int right, int top, int width, int height, int bkgrd, int border)
{
    // Taken while height still counts grid rows; to_dlg_dim turns it into pixels below.
    b_row = height - 1;
    bk_color = bkgrd;
    brd_color = border;
    to_dlg_dim(nullptr, nullptr, &width, &height);
    width += dlg_margin;
    height += dlg_margin;
    // The saved area reaches 2 pixels outside the frame; a dialog larger
    // than the screen is cut to it, and one placed off it is moved back.
    if (width > MaxX - 4) width = MaxX - 4;
    if (height > MaxY - 4) height = MaxY - 4;
    // Centring uses the size after it was cut to the screen: with MaxX 639 and width 208, x1 is
    // 319 - 104 = 215 and x2 becomes 423.
    x1 = right != 0 ? right : MaxX / 2 - width / 2;
    y1 = top != 0 ? top : MaxY / 2 - height / 2;
    if (x1 + width > MaxX - 2) x1 = MaxX - 2 - width;
    if (y1 + height > MaxY - 2) y1 = MaxY - 2 - height;
    // Tested after the right and bottom edges, so that the top left corner has the last word and
    // the saved area, 2 pixels further out, does not start below 0.
    if (x1 < 2) x1 = 2;
    if (y1 < 2) y1 = 2;
    x2 = x1 + width;
    y2 = y1 + height;
    diag_screen_ptr = nullptr;
    for (int i = 0; i < DIAG_SLOTS; i++) {
        cntrl[i] = nullptr;
        st[i] = nullptr;
        efs[i] = nullptr;
    }
    quit_dialog = 0;
    cancel_dialog = 0;
    default_ctrl = 0;
    context = nullptr;
}

// Deleting a dialog that was never closed still frees its items.
Dialog::~Dialog()
{
    // Close leaves the slots and the screen pointer null, and delete and free ignore null, so an
    // item is freed once whether or not Close ran.
    for (int i = 0; i < DIAG_SLOTS; i++) {
        delete cntrl[i];
        delete efs[i];
        delete st[i];
    }
    free(diag_screen_ptr);
}

// Index of the first free slot of a null-terminated item array, or -1 when
// only the terminating slot is left.
template <class T> static int free_slot(T **items)
{
    // The last slot is kept null because several loops stop at the first null item. Items are
    // added at the first gap and removed all together by Close, so the used slots stay contiguous.
    for (int i = 0; i < DIAG_SLOTS - 1; i++)
        if (items[i] == nullptr) return i;
    return -1;
}

int Dialog::Add_Control(Control *new_control)
{
    int i = free_slot(cntrl);
    if (i < 0) {
        delete new_control;
        return 1;
    }
    // The button arrives with both corners relative to the dialog, so all four coordinates move;
    // from here on they are screen coordinates.
    new_control->x1 += x1;
    new_control->x2 += x1;
    new_control->y1 += y1;
    new_control->y2 += y1;
    cntrl[i] = new_control;
    return 0;
}

int Dialog::Add_Edit_Field(Edit_Field *new_edit)
{
    int i = free_slot(efs);
    if (i < 0) {
        delete new_edit;
        return 1;
    }
    // Only the position is moved: Edit_Field::Setup derives the rest of the box from it on the
    // first Show, so a field has to be added before it is shown.
    new_edit->xpos += x1;
    new_edit->ypos += y1 - 2;
    efs[i] = new_edit;
    return 0;
}

int Dialog::Add_Static_Text(Static_Text *new_text)
{
    int i = free_slot(st);
    if (i < 0) {
        delete new_text;
        return 1;
    }
    new_text->xpos += x1;
    new_text->ypos += y1;
    // Replaces the 0 of the constructor, which Static_Text::Show takes to mean the screen's right
    // edge.
    new_text->clip_x = x2 - 2;
    st[i] = new_text;
    return 0;
}

// Makes the button added last the default, so call it right after adding that button. With two
// buttons the first free slot is 2 and the default is 1; with none it becomes -1, which Show and
// run_default treat as no default.
void Dialog::SetDefault()
{
    int i = free_slot(cntrl);
    if (i < 0) i = DIAG_SLOTS - 1;
    default_ctrl = i - 1;
}

void Dialog::Show()
{
    viewporttype vp;
    getviewsettings(&vp);
    // Items and frame use screen coordinates, so the caller's viewport is set aside until the end.
    set_full_window();
    m_hide_cursor();
    // Showing an open dialog again redraws it; the screen saved the first
    // time is the one Close puts back.
    if (diag_screen_ptr == nullptr) {
        diag_screen_ptr = malloc(imagesize(x1 - 2, y1 - 2, x2 + 2, y2 + 2));
        // When the allocation fails the pointer stays null: the dialog is still drawn, and Close
        // puts no image back.
        if (diag_screen_ptr != nullptr) getimage(x1 - 2, y1 - 2, x2 + 2, y2 + 2, diag_screen_ptr);
    }
    setwritemode(COPY_PUT);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(x1 - 2, y1 - 2, x2 + 2, y2 + 2);
    DrawFrame(x1, y1, x2, y2, 0);
    for (int i = 0; i < DIAG_SLOTS; i++) {
        if (cntrl[i] != nullptr) cntrl[i]->Show();
        if (efs[i] != nullptr) efs[i]->Show();
        if (st[i] != nullptr) st[i]->Show();
    }
    if (default_ctrl >= 0 && default_ctrl < DIAG_SLOTS && cntrl[default_ctrl] != nullptr) {
        Control *c = cntrl[default_ctrl];
        // The fields and texts drawn above each end by showing the mouse cursor again, so it is
        // hidden once more before the default button's outline is drawn.
        m_hide_cursor();
        setcolor(BLACK);
        rectangle(c->x1 - 2, c->y1 - 2, c->x2 + 2, c->y2 + 2);
    }
    m_show_cursor();
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}

// Runs the default button's action, when there is one.
static void run_default(Dialog *d)
{
    if (d->default_ctrl > -1 && d->default_ctrl < DIAG_SLOTS &&
        d->cntrl[d->default_ctrl] != nullptr)
        d->cntrl[d->default_ctrl]->Action();
}

// Number of edit fields of the dialog.
static int edit_count(Dialog *d)
{
    int n = 0;
    while (n < DIAG_SLOTS && d->efs[n] != nullptr) n++;
    return n;
}

void Dialog::Run_Dialog()
{
    viewporttype vp;
    getviewsettings(&vp);
    set_full_window();
    int tab = 0;
    int fields = edit_count(this);
    // Keys go to this dialog's fields only: a dialog without fields opened
    // over another must not edit the other's (hidden) active field.
    active_edit = fields > 0 ? efs[0] : nullptr;
    if (active_edit != nullptr) active_edit->Select();
    while (!quit_dialog && !cancel_dialog) {
        if (input_waiting()) {
            if (active_edit != nullptr) {
                int key = active_edit->Key();
                if (key == K_TAB || key == K_ENTER || key == K_UP) {
                    // The field left shows no selection; the one entered
                    // (another one) has its text selected.
                    if (fields > 1) {
                        active_edit->selected = 0;
                        active_edit->Show();
                        tab = (tab + 1) % fields;
                        active_edit = efs[tab];
                        active_edit->Select();
                    }
                } else if (key == K_CTRL_ENTER) {
                    run_default(this);
                } else if (key == K_ESC || key == 0) {
                    // 0: the screen asks to quit and no key can be read.
                    cancel_dialog = 1;
                }
            } else {
                int key = getkey();
                if (key == K_CTRL_ENTER)
                    run_default(this);
                else if (key == K_ESC || key == 0)
                    quit_dialog = 1;
            }
        }
        if (quit_dialog || cancel_dialog) break;
        if (active_edit != nullptr) active_edit->Show_Cursor();
        bstat = m_status(&mx, &my);
        if (bstat != 0) {
            track_edits(mx, my, efs);
            track_controls(mx, my, cntrl);
        }
    }
    m_wheel(); // a dialog does not scroll
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}

void Dialog::Close()
{
    set_full_window();
    for (int i = 0; i < DIAG_SLOTS; i++) {
        delete cntrl[i];
        cntrl[i] = nullptr;
        delete efs[i];
        efs[i] = nullptr;
        delete st[i];
        st[i] = nullptr;
    }
    // The field it pointed to was deleted above. The typed text survives, because it lives in the
    // caller's buffer.
    active_edit = nullptr;
    if (diag_screen_ptr != nullptr) {
        m_hide_cursor();
        putimage(x1 - 2, y1 - 2, diag_screen_ptr, COPY_PUT);
        m_show_cursor();
        free(diag_screen_ptr);
        diag_screen_ptr = nullptr;
    }
}

Static_Text::Static_Text(const char *s, int x, int y)
{
    // Must be set before SetText, which compares the new length with it.
    maxlen = 0;
    string = "";
    SetText(s);
    to_dlg_dim(&x, &y, nullptr, nullptr);
    xpos = x;
    ypos = y;
    text_color = BLACK;
    clip_x = 0;
}

// Keeps the pointer, so newstr must outlive its use here. maxlen only grows, which lets Show wipe
// a longer earlier text: after "Ready" and then "OK" it still clears 5 characters.
void Static_Text::SetText(const char *newstr)
{
    string = newstr != nullptr ? newstr : "";
    unsigned n = (unsigned)strlen(string);
    if (n > maxlen) maxlen = n;
}

void Static_Text::Show()
{
    viewporttype vp;
    getviewsettings(&vp);
    // The text is cut at the dialog's inner edge (or the screen's).
    int right = clip_x > 0 && clip_x <= MaxX ? clip_x : MaxX;
    if (right < 1) right = MaxX;
    // Starting at 0, 0 keeps screen coordinates valid while the right edge clips the text.
    setviewport(0, 0, right, MaxY, 1);
    m_hide_cursor();
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(xpos - 1, ypos - 1, xpos + textwidth("H") * (int)maxlen, ypos + textheight("H"));
    setcolor(text_color);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(xpos, ypos + 1, string);
    m_show_cursor();
    setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}

Control *add_diag_control(const char *str, int x, int y, int width, void (*act)())
{
    int height = 1;
    to_dlg_dim(&x, &y, &width, &height);
    Control *c = new Control(str, x, y, width, height, act, 0);
    // Add_Control has already deleted the button when it reports full slots, so c must not be
    // returned. Otherwise the dialog owns it and the caller merely borrows the pointer until
    // Close.
    if (diag->Add_Control(c) != 0) return nullptr;
    return c;
}

// Adds a push button exactly as add_diag_control does, without returning it; get_last_diag_ctrl
// can fetch it afterwards.
void add_diag_edit(const char *str, int x, int y, int width, void (*act)())
{
    add_diag_control(str, x, y, width, act);
}

// Group 0 makes control_locate match by title alone. A dialog must be current.
Control *dialog_cfind(const char *name) { return control_locate(name, diag->cntrl, 0); }

Static_Text *get_last_stext()
{
    Static_Text *last = nullptr;
    for (int i = 0; i < DIAG_SLOTS && diag->st[i] != nullptr; i++) last = diag->st[i];
    return last;
}

Control *get_last_diag_ctrl()
{
    Control *last = nullptr;
    for (int i = 0; i < DIAG_SLOTS && diag->cntrl[i] != nullptr; i++) last = diag->cntrl[i];
    return last;
}

// Clears cancel_dialog so that code testing it after the loop sees an accepted dialog.
void quit_diag()
{
    diag->cancel_dialog = 0;
    diag->quit_dialog = 1;
}

// Sets both flags: either one ends the loop, and cancel_dialog tells the caller which way it
// ended.
void cancel_diag()
{
    diag->cancel_dialog = 1;
    diag->quit_dialog = 1;
}

// The dialog and its flags are gone on return, so results must be stored elsewhere by the actions.
// diag is left null even when another dialog lies underneath; the caller restores that one with
// leave_diag.
void exec_diag()
{
    diag->Show();
    diag->Run_Dialog();
    diag->Close();
    delete diag;
    diag = nullptr;
}

// Width of a line's first n characters.
static int prefix_width(const char *text, int n)
{
    int w = 0;
    char one[2] = {0, 0};
    for (int i = 0; i < n && text[i]; i++) {
        one[0] = text[i];
        w += textwidth(one);
    }
    return w;
}

int wrap_text(const char *msg, int width, char lines[][ALERT_LINE_SIZE], int max_lines)
{
    int count = 0;
    const char *p = msg;
    if (max_lines < 1) max_lines = 1;
    if (max_lines > ALERT_LINES) max_lines = ALERT_LINES;
    do {
        int len = (int)strlen(p);
        int take = len;
        if (count < max_lines - 1 && prefix_width(p, len) > width) {
            // The most characters that fit, at least one.
            int fit = 1;
            while (fit < len && prefix_width(p, fit + 1) <= width) fit++;
            take = fit;
            for (int i = fit; i > 0; i--) {
                if (p[i - 1] == '/' ||
                    (p[i] == ' ' && p[i - 1] != ' ' && !(p[i + 1] >= '0' && p[i + 1] <= '9'))) {
                    take = i;
                    break;
                }
            }
        }
        // Leaves room for the terminator. What is cut here goes on to the next line, except on the
        // last permitted line, where it is dropped.
        if (take > ALERT_LINE_SIZE - 1) take = ALERT_LINE_SIZE - 1;
        memcpy(lines[count], p, (size_t)take);
        lines[count][take] = '\0';
        count++;
        p += take;
        while (*p == ' ') p++;
    } while (*p && count < max_lines);
    return count;
}

void alert_diag(const char *msg)
{
    Edit_Field *outer_edit = active_edit;
    // The box may be as wide and as high as the screen allows: lines of
    // text, a free row and the button row.
    int col_unit = 2 * textwidth("M");
    int row_unit = 2 * textheight("H");
    int max_width = (MaxX - 4 - dlg_margin) / col_unit;
    int max_lines = (MaxY - 4 - dlg_margin) / row_unit - 2;
    char lines[ALERT_LINES][ALERT_LINE_SIZE];
    int n = wrap_text(msg, (max_width - 1) * col_unit, lines, max_lines);
    // At least 6 units wide, so that the "OK" button (columns 1 to 4) lies
    // inside the box and inside the screen area saved under it.
    int width = 6;
    // Adding 1 makes up for the integer division: 100 pixels at 16 per unit give 6 + 1 = 7 units.
    for (int i = 0; i < n; i++)
        if (textwidth(lines[i]) / col_unit + 1 > width) width = textwidth(lines[i]) / col_unit + 1;
    Dialog *outer = enter_diag(new Dialog(0, 0, width, n + 2, DARKGRAY, LIGHTGRAY));
    add_diag_control("OK", 1, n + 1, 4, cancel_diag);
    // The texts point into the local array lines, which stays alive until exec_diag has deleted
    // them.
    for (int i = 0; i < n; i++) diag->Add_Static_Text(new Static_Text(lines[i], 0, i));
    active_edit = nullptr;
    exec_diag();
    leave_diag(outer);
    active_edit = outer_edit;
}

// The second and third buttons of a question: the question's record, its
// answer, becomes 1 or 2.
static void answer_with(int n)
{
    int *answer = static_cast<int *>(diag_context());
    if (answer != nullptr) *answer = n;
    quit_diag();
}
static void second_answer() { answer_with(1); }
static void third_answer() { answer_with(2); }

// A question with the buttons of names (two or three) at columns 1, 7 and
// 13: the number of the button chosen, -1 for Esc.
static int ask_buttons(const char *msg, const char *const *names, int count)
{
    Edit_Field *outer_edit = active_edit;
    active_edit = nullptr;
    int width = textwidth(msg) / 16 + 1;
    int least = count > 2 ? 18 : 12;
    if (width < least) width = least;
    int answer = -1;
    Dialog *outer = enter_diag(new Dialog(0, 0, width, 3, DARKGRAY, LIGHTGRAY), &answer);
    add_diag_control(names[0], 1, 2, 4, cancel_diag);
    add_diag_control(names[1], 7, 2, 4, second_answer);
    if (count > 2) add_diag_control(names[2], 13, 2, 4, third_answer);
    diag->Add_Static_Text(new Static_Text(msg, 0, 0));
    diag->Show();
    diag->Run_Dialog();
    if (diag->cancel_dialog) answer = 0;
    diag->Close();
    leave_diag(outer);
    active_edit = outer_edit;
    return answer;
}

int ask_diag(const char *msg, const char *Btn0, const char *Btn1)
{
    const char *const names[] = {Btn0, Btn1};
    return ask_buttons(msg, names, 2);
}

int ask3_diag(const char *msg, const char *Btn0, const char *Btn1, const char *Btn2)
{
    const char *const names[] = {Btn0, Btn1, Btn2};
    return ask_buttons(msg, names, 3);
}

int confirm_diag(const char *msg, const char *Btn0, const char *Btn1)
{
    return ask_diag(msg, Btn0, Btn1) == 0 ? 1 : 0;
}

void track_edits(int mxdown, int mydown, Edit_Field **ef)
{
    for (int i = 0; i < DIAG_SLOTS && ef[i] != nullptr; i++) {
        if (!ef[i]->InEdit(mxdown, mydown)) continue;
        if (active_edit != nullptr) {
            active_edit->selected = 0;
            active_edit->Show();
        }
        active_edit = ef[i];
        active_edit->place_cursor(mxdown);
        while (m_status(&mx, &my) != 0 && !quit_forced()) {}
        return;
    }
}
