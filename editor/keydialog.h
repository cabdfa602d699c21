// The key dialog: attribute type, absolute or relative mode, three numbers
// and the two ease values of one key, with a live preview of the easing;
// and framed_diag, which finishes and runs every dialog of the editor.
#ifndef EDITOR_KEYDIALOG_H
#define EDITOR_KEYDIALOG_H

#include "model/key.h"

class Control;
class Static_Text;

const int NUMBER_FIELD_LEN = 12; // characters of a number field

extern int cancel_flag; // 1 when the last framed_diag was cancelled
extern key akey;        // working copy of the key in the dialog
extern key *new_key;    // the key most recently added by the dialog
extern Control *TypeCtrl, *RelativeCtrl, *EaseToCtrl, *EaseFromCtrl;
extern Control *EaseCtrl; // the ease button being set
extern unsigned *EaseVal; // &akey.easeto or &akey.easefrom
extern Static_Text *TypeLit, *PathLit;
extern char in_fx[NUMBER_FIELD_LEN + 1], in_fy[NUMBER_FIELD_LEN + 1], in_fz[NUMBER_FIELD_LEN + 1];
extern char ntext[10];
extern const char *const typwords[3];
extern const char *const relwords[2];
extern const char *const float_lit;

// Adds "Ok" (the default) and "Cancel" on the bottom row of the dialog
// being built in diag, shows it with its sunken inner frame, calls draw
// (when not null), runs it, closes and frees it and sets diag to null.
// Returns cancel_flag: 1 cancelled, 0 confirmed.
int framed_diag(void (*draw)());
// Runs the dialog on akey.  Confirmed, the Add tool links a copy of akey
// into the selected object ("Failed key memory allocation" when it cannot
// be made) and the Edit tool overwrites the key the timeline hit; both are
// undoable.  Then the attribute rows, the timeline and the scene follow.
void key_diag();

// The dialog's buttons and preview.
void KeyTypeBtn();
void RelativeBtn();
void EaseToBtn();
void EaseFromBtn();
void EaseBtn();
// Live routine of the ease slider: the text to show for value, which is
// also stored in the ease being set, and the preview redrawn.
char *ShowEase(int value);
void ShowEaseLine();

// Test hook: when set, the next key the dialog adds fails as if memory ran
// out (the hook clears itself).
extern int new_key_fail;

#endif
