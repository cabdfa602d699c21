// One-line text entry on the console.
#ifndef HELP_EDITSTRING_H
#define HELP_EDITSTRING_H

// Edits s (room for maxlength characters and the NUL) at column x, row y in
// the given colours, in overwrite mode.  Backspace and Del delete, Home,
// End, Left and Right move; a printable character (32-126, and in `legal`
// when that is not empty) is written at the cursor, and the first one typed
// blanks the field first.  Enter, Esc, Up and Down end the entry and are
// returned (as getkey codes); s is left padded with blanks to maxlength.
int editstring(char *s, const char *legal, int x, int y, int maxlength, int tcolor, int bcolor);

#endif
