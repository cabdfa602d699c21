// Edits of the selected object's keys (current_object): marking them,
// moving and copying the marked ones, and the clash test of a move.
#ifndef EDITOR_KEY_EDITS_H
#define EDITOR_KEY_EDITS_H

// 1 when the selected object has a key of type code at frame.
int key_exists(int frame, unsigned code);
// Marks every key of the selected object at frame; returns how many.
int select_keys_at_frame(int frame);
// Adds df to the frame of every marked key, keeping the list in order.
void move_selected_keys(int df);
// Adds a copy df frames later of every marked key (copies unmarked).
// Stops with the alert "Key memory allocation failed" when a key cannot be
// made (doc.copy_fail_at makes one fail in the tests); the copies made so
// far remain.  0 done, 1 stopped.
int copy_selected_keys(int df);
// Landing frames of a move or copy by df (marked keys moved), then
// check_clashes.
int check_target(int df);
// 1 when two keys of the selected object share type and landing frame.
int check_clashes();

#endif
