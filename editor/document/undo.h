// Undo and redo of the editing commands, and the unsaved-changes state of
// the project.
//
// A command that changes the animation calls undo_record once, after the
// user has confirmed it and before it touches the lists; the step keeps a
// copy of the parts named by its mask.  Ctrl+Z (UndoCmd,
// editor/commands/undo_commands.h) puts the newest step back and keeps the
// state it replaced for Ctrl+Y (RedoCmd).  Every state carries a number, so
// the project counts as unchanged exactly when the state shown is the one
// last saved, opened or cleared, also after undoing back to it.
#ifndef EDITOR_UNDO_H
#define EDITOR_UNDO_H

class s_object;
class s_path;

// Parts of the animation a step keeps.
const int UNDO_OBJECTS = 1; // every object with its keys, links and flags
const int UNDO_PATHS = 2;   // every path with its points
const int UNDO_FRAMES = 4;  // the last frame
const int UNDO_ALL = UNDO_OBJECTS | UNDO_PATHS | UNDO_FRAMES;

const int UNDO_STEPS = 64; // steps kept each way; the oldest go first

// Takes the step of a change about to be made: copies the parts in mask,
// forgets the redo steps and marks the project changed.  0 done; 1 when
// memory ran out (the message line says "!Undo not available"); the
// command goes on in both cases, the project is marked changed anyway.
int undo_record(int mask);
// Withdraws the step of the last undo_record when the command changed
// nothing after all (the model must still be as it was recorded).
void undo_drop();
// One kept state: the parts named by mask, owned by the step, and where
// the selections were in their lists.
struct undo_step {
    int mask;
    int state; // number of the state kept here
    s_object *objects;
    s_path *paths;
    int last;
    int obj_row, path_row; // list rows of current_object / doc.current_path
};

// Takes the newest undo (redo) step off its stack into s, which then owns
// what it keeps: 0 done, 1 when there is none.
int undo_take(undo_step *s);
int redo_take(undo_step *s);
// Keeps s, whose parts are now the ones the change replaced, as the newest
// redo (undo) step.
void keep_undone(const undo_step &s);
void keep_redone(const undo_step &s);
// The state shown becomes the one kept in s, which keeps the one it
// replaces (the live parts are exchanged by the caller, UndoCmd).
void exchange_state(undo_step *s);
// Tells the screen (doc.changed_hook) when project_changed flipped since
// it last did; every change of the state here does so itself.
void show_changed();
// The list rows of current_object and doc.current_path (the row of the
// "(new ...)" line when none is selected).
int current_object_row();
int current_path_row();

// New and Open: forgets every step; the state shown counts as unchanged.
void undo_reset();
// A successful save: the state shown is the saved one.
void undo_saved();
// Marks the project changed by something that is not undone (keeps the
// steps).
void mark_changed();
// 1 while the project has changes that are not saved.
int project_changed();
// Before "Exit program?" and New ask: shows "!Unsaved changes" on the
// message line when there are any.
void warn_unsaved();
// Number of steps Ctrl+Z / Ctrl+Y can take now.
int undo_depth();
int redo_depth();

#endif
