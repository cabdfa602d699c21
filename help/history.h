// The history of link targets: Back and Forward along the links followed.
#ifndef HELP_HISTORY_H
#define HELP_HISTORY_H

enum { HISTORY_SIZE = 50 };

struct spos {
    int line_nbr;
    int column;
};

// the three: written by history.cpp (push_pos, pop_pos, fwd_pos) and reset by viewer_begin
extern spos pos_ary[HISTORY_SIZE];
extern int pos_ptr;    // present entry
extern int hi_pos_ptr; // newest valid entry, -1 when empty

// Records the cursor (current, curx) after the present entry and drops the
// forward part; the oldest entry goes when all 50 are in use.
void push_pos();
// Back: the entry before the present one (not below the oldest) becomes the
// cursor.
void pop_pos();
// Forward: the entry after the present one, when there is one.
void fwd_pos();

#endif
