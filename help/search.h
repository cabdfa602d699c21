// Text search over the shown text of the document.
#ifndef HELP_SEARCH_H
#define HELP_SEARCH_H

enum { SEARCH_BYTES = 80 };

// both written by search.cpp (string_search) and reset by viewer_begin; read by search.cpp
extern char sstr[SEARCH_BYTES]; // search text
extern int sx;                  // column from which the next search starts in the current line

// Asks for a search text on the message line (Esc keeps the old one and
// searches nothing) and searches for it.
void string_search();
// Finds the next occurrence of text (turned to lower case) from column sx
// of the current line on, wrapping to the top; "text not found" when the
// search comes back to its start line.
void search_for_string(char *text);

#endif
