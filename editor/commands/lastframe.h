// The last-frame dialog: a new last frame, with the keys rescaled to fit
// or the keys beyond it deleted.
#ifndef EDITOR_LASTFRAME_H
#define EDITOR_LASTFRAME_H

class Control;

// The last-frame dialog's working record: a local of last_frame_diag,
// reached by toggle_yes through the current dialog.
struct last_frame_state {
    char in_x[6];              // the last frame being edited
    unsigned yesno = 1;        // "Scale keys to fit?": 1 Yes
    Control *yesbtn = nullptr; // the Yes/No toggle while the dialog runs
};

// Flips yesno and the caption "Yes"/"No" of the toggle of the open
// last-frame dialog.
void toggle_yes();
// Rescales every key from last_frm to new_last: 0 done, 1 nothing done
// (the same last frame, or "Key overlap. Operation cancelled." shown).
// From a last frame of 1 the keys keep their frames; no key goes below 1.
int last_frame_resize(int new_last);
// Deletes the keys after new_last once the user agrees: 0 done (also when
// there are none), 1 refused.
int last_frame_delete_keys(int new_last);
// The dialog behind the last-frame button.
void last_frame_diag();

#endif
