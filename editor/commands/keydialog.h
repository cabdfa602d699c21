// The key dialog: attribute type, absolute or relative mode, three numbers
// and the two ease values of one key, with a live preview of the easing;
// and framed_diag, which finishes and runs every dialog of the editor.
#ifndef EDITOR_KEYDIALOG_H
#define EDITOR_KEYDIALOG_H

#include "model/key.h"

class Control;
class Static_Text;

const int NUMBER_FIELD_LEN = 12; // characters of a number field

// The key dialog's working record: a local of key_diag, which its buttons
// and the ease preview reach through the current dialog (diag_context).
struct key_dialog_state {
    key akey; // working copy of the key in the dialog
    Control *TypeCtrl = nullptr, *RelativeCtrl = nullptr;
    Control *EaseToCtrl = nullptr, *EaseFromCtrl = nullptr;
    Control *EaseCtrl = nullptr; // the ease button being set
    unsigned *EaseVal = nullptr; // &akey.easeto or &akey.easefrom
    Static_Text *TypeLit = nullptr, *PathLit = nullptr;
    char in_fx[NUMBER_FIELD_LEN + 1], in_fy[NUMBER_FIELD_LEN + 1], in_fz[NUMBER_FIELD_LEN + 1];
    char ntext[10];      // the ease slider's text of its value
    char frame_text[24]; // "Frame  %d" of the dialog
};

// Adds "Ok" (the default) and "Cancel" on the bottom row of the current
// dialog, shows it with its sunken inner frame, calls draw (when not null),
// runs and closes it; the caller then deletes it with leave_diag.  Returns
// 1 cancelled (also when there is no current dialog), 0 confirmed.
int framed_diag(void (*draw)());
// Shows the current dialog with its sunken inner frame, 5 pixels inside its
// top and left sides and right and bottom pixels inside the others, calls
// draw (when not null), runs and closes it.  Returns 1 cancelled, 0
// confirmed.  framed_diag and the object and path dialogs end through it.
int run_framed_diag(int right, int bottom, void (*draw)());
// Runs the dialog on a working copy of start.  Confirmed, the Add tool
// links a copy of the result into the selected object ("Failed key memory
// allocation" when it cannot be made) and the Edit tool overwrites the key
// the timeline hit; both are undoable.  Then the attribute rows, the
// timeline and the scene follow.
void key_diag(const key &start);

// The dialog's buttons and preview; they work on the record of the open
// key dialog and do nothing without one.
void KeyTypeBtn();
void RelativeBtn();
void EaseToBtn();
void EaseFromBtn();
void EaseBtn();
// Live routine of the ease slider: the text to show for value, which is
// also stored in the ease being set, and the preview redrawn.
char *ShowEase(int value);
void ShowEaseLine();

#endif
