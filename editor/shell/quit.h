// Quitting the editor: the Quit command's question, and Esc.
#ifndef EDITOR_QUIT_H
#define EDITOR_QUIT_H

// "Exit program?": quit_flag becomes 1 for Yes.  With unsaved changes the
// question has a third button, "Save", which saves first and quits once
// the project is saved.
void quitmain();
// Esc: stops a render that runs beside the editor, else quitmain.
void escape_key();

#endif
