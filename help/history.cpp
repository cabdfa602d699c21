// History of link targets.
#include "history.h"
#include "viewer.h"

spos pos_ary[HISTORY_SIZE];
int pos_ptr = -1;
int hi_pos_ptr = -1;

namespace {

void take_entry()
{
    current = pos_ary[pos_ptr].line_nbr;
    curx = pos_ary[pos_ptr].column;
}

} // namespace

void push_pos()
{
    pos_ptr++;
    if (pos_ptr >= HISTORY_SIZE) {
        // Entry 0 is overwritten by the shift and the new entry takes index 49, so pos_ptr stays
        // inside the array.
        for (int i = 1; i < HISTORY_SIZE; i++) pos_ary[i - 1] = pos_ary[i];
        pos_ptr = HISTORY_SIZE - 1;
    }
    pos_ary[pos_ptr].line_nbr = current;
    pos_ary[pos_ptr].column = curx;
    hi_pos_ptr = pos_ptr;
}

void pop_pos()
{
    if (pos_ptr < 0) return;
    // At entry 0 the index stays, but the cursor still returns to the place recorded there.
    pos_ptr = max(pos_ptr - 1, 0);
    take_entry();
}

void fwd_pos()
{
    if (pos_ptr < hi_pos_ptr) {
        pos_ptr++;
        take_entry();
    }
}
