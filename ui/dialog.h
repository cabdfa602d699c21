// Modal dialogs: a framed box that saves the screen under it, shows static
// texts, one-line edit fields and push buttons, runs its own input loop and
// puts the screen back.  The free functions work on the current dialog diag;
// a dialog is made current by enter_diag and left by leave_diag.
#ifndef UI_DIALOG_H
#define UI_DIALOG_H

#include "ui/controls.h"
#include "ui/editfld.h"

const int DIAG_SLOTS = 20; // 19 items of each kind and a null end

// A line of text shown in a dialog; the text is the caller's, not copied.
class Static_Text {
public:
    const char *string;
    unsigned maxlen; // longest length the text has had
    int xpos, ypos;
    int text_color;
    int clip_x; // rightmost column drawn (the dialog's inside)

    Static_Text(const char *s, int x, int y);
    void SetText(const char *newstr);
    void Show();
};

class Dialog {
public:
    int bk_color, brd_color;
    void *diag_screen_ptr; // saved screen under the dialog, or null
    int default_ctrl;      // index in cntrl of the default button
    int x1, y1, x2, y2;    // screen rectangle of the frame
    int b_row;             // grid row of the button line
    Control *cntrl[DIAG_SLOTS];
    Static_Text *st[DIAG_SLOTS];
    Edit_Field *efs[DIAG_SLOTS];
    int quit_dialog;
    int cancel_dialog;
    // The working record of the code that runs the dialog, or null: its
    // button actions and live routines reach it through diag_context.
    void *context;

    // right, top: screen position, 0 to centre; width, height: grid units.
    // The frame is kept on the screen.
    Dialog(int right, int top, int width, int height, int bkgrd, int border);
    ~Dialog();
    // The Add functions take ownership and place the item (given relative
    // to the dialog).  They return 0, or 1 when the slots are full; the
    // item is then deleted.
    int Add_Control(Control *new_control);
    int Add_Edit_Field(Edit_Field *new_edit);
    int Add_Static_Text(Static_Text *new_text);
    void SetDefault();
    void Show();
    // The modal input loop; ends when quit_dialog or cancel_dialog is set.
    void Run_Dialog();
    // Deletes the items and puts the saved screen back.
    void Close();
};

// The current dialog: written by dialog.cpp (enter_diag, leave_diag,
// exec_diag) and by tests; the editor's dialog code only reads it.
extern Dialog *diag;
// The field receiving keys, or null: written by dialog.cpp (the input loop,
// the message boxes) and by tests.
extern Edit_Field *active_edit;
extern int dlg_margin; // inner margin of dialogs, 16 pixels: never written; read by ui/ and editor/

// Makes d the current dialog, with context as its working record, and
// returns the dialog it opens over (null on the main screen).
Dialog *enter_diag(Dialog *d, void *context = nullptr);
// Deletes the current dialog (close it first) and makes outer current
// again.
void leave_diag(Dialog *outer);
// The working record of the current dialog; null when there is no dialog
// or it has none.
void *diag_context();

// Grid units to pixels; any pointer may be null.
void to_dlg_dim(int *c, int *r, int *w, int *h);
// A button of caption str at grid (x, y), width grid units wide, added to
// diag.  Null when the dialog has no free button slot.
Control *add_diag_control(const char *str, int x, int y, int width, void (*act)());
void add_diag_edit(const char *str, int x, int y, int width, void (*act)());
Control *dialog_cfind(const char *name);
Static_Text *get_last_stext();
Control *get_last_diag_ctrl();
void quit_diag();
void cancel_diag();
// Show, Run_Dialog and Close of diag, then deletes it.
void exec_diag();
const int ALERT_LINES = 12;      // most lines of a message box
const int ALERT_LINE_SIZE = 160; // bytes of one of its lines
// Breaks msg into lines of at most width pixels: after a "/" or at blanks
// (dropped), where a blank before a digit does not count, so "line 12"
// stays whole; a word too long for a line is cut where the line is full.
// At most max_lines lines (max_lines <= ALERT_LINES); the last one takes
// what is left and is cut to the box.  Returns the number of lines (at
// least 1).
int wrap_text(const char *msg, int width, char lines[][ALERT_LINE_SIZE], int max_lines);
// Message box with "OK": a text too wide for the screen goes onto more
// lines (wrap_text) so that the whole text is seen.
void alert_diag(const char *msg);
// Two-button question in a centred box at least 12 units wide, Btn0 at
// column 1 and Btn1 at column 7: 0 for Btn0, 1 for Btn1, -1 for Esc (or
// when the screen asks to quit).  The outer dialog and its active field
// are kept.
int ask_diag(const char *msg, const char *Btn0, const char *Btn1);
// ask_diag with a third button at column 13 in a box at least 18 units
// wide: 0, 1 or 2 for the button chosen, -1 for Esc.
int ask3_diag(const char *msg, const char *Btn0, const char *Btn1, const char *Btn2);
// ask_diag where Esc counts as Btn1: 1 for Btn0, 0 for Btn1 or Esc.
int confirm_diag(const char *msg, const char *Btn0, const char *Btn1);
// Makes the edit field under the press active with its cursor at the
// character clicked, and waits for the release.
void track_edits(int mxdown, int mydown, Edit_Field **ef);

#endif
