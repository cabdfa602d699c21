// Ctrl+Z and Ctrl+Y: the undo and redo commands over the history of
// editor/document/undo.h.
#ifndef EDITOR_UNDO_COMMANDS_H
#define EDITOR_UNDO_COMMANDS_H

// Ctrl+Z: puts back the state before the newest change; the message line
// says "!Nothing to undo" when there is none.
void UndoCmd();
// Ctrl+Y: makes the newest undone change again; "!Nothing to redo" when
// there is none.
void RedoCmd();

#endif
