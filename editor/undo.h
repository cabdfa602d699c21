// Undo and redo of the editing commands, and the unsaved-changes state of
// the project.
//
// A command that changes the animation calls undo_record once, after the
// user has confirmed it and before it touches the lists; the step keeps a
// copy of the parts named by its mask.  Ctrl+Z (UndoCmd) puts the newest
// step back and keeps the state it replaced for Ctrl+Y (RedoCmd).  Every
// state carries a number, so the project counts as unchanged exactly when
// the state shown is the one last saved, opened or cleared, also after
// undoing back to it.
#ifndef EDITOR_UNDO_H
#define EDITOR_UNDO_H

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
// Ctrl+Z: puts back the state before the newest change; the message line
// says "!Nothing to undo" when there is none.
void UndoCmd();
// Ctrl+Y: makes the newest undone change again; "!Nothing to redo" when
// there is none.
void RedoCmd();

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
