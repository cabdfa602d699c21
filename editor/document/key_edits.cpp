// Edits of the selected object's keys: marking them, moving and copying
// the marked ones, and the clash test of a move.
#include "editor/document/key_edits.h"

#include <new>

#include "editor/document/document.h"
#include "model/globals.h"
#include "model/lists.h"
#include "model/report.h"

int key_exists(int frame, unsigned code)
{
    // Without a selected object there are no keys, so the answer is 0 here and in the other edits.
    if (!current_object) return 0;
    for (key *pk = current_object->first_key; pk; pk = pk->nxt_key)
        if (pk->frame_nbr == frame && pk->key_cd == code) return 1;
    return 0;
}

int select_keys_at_frame(int frame)
{
    int n = 0;
    if (!current_object) return 0;
    for (key *pk = current_object->first_key; pk; pk = pk->nxt_key) {
        if (pk->frame_nbr == frame) {
            pk->selected = 1;
            n++;
        }
    }
    return n;
}

void move_selected_keys(int df)
{
    if (!current_object) return;
    // Take the marked keys out, then link each back at its new frame.
    key *moved = nullptr;
    // link addresses the pointer that leads to the key in hand, so the first key is unlinked like
    // the others. After an unlink it stays put, as it already leads to the next key.
    key **link = &current_object->first_key;
    while (*link) {
        key *pk = *link;
        if (pk->selected) {
            *link = pk->nxt_key;
            pk->nxt_key = moved;
            moved = pk;
        } else {
            link = &pk->nxt_key;
        }
    }
    // Linking back waits until the walk is over; a key reinserted further on, still marked, would
    // otherwise be met and moved again.
    while (moved) {
        key *pk = moved;
        moved = pk->nxt_key;
        pk->nxt_key = nullptr;
        pk->frame_nbr += df;
        insert_key(pk);
    }
}

int copy_selected_keys(int df)
{
    if (!current_object) return 0;
    int made = 0;
    // Copies are unmarked, so the walk never copies a copy.
    for (key *pk = current_object->first_key; pk; pk = pk->nxt_key) {
        if (!pk->selected) continue;
        // Counted before the allocation, so copy_fail_at 1 hits the first marked key and its
        // default 0 matches none.
        made++;
        key *copy = made == doc.copy_fail_at ? nullptr : new (std::nothrow) key;
        if (!copy) {
            alert_fn("Key memory allocation failed");
            return 1;
        }
        *copy = *pk;
        // The structure copy also brought the original's link and mark, which must not enter the
        // list with it.
        copy->nxt_key = nullptr;
        copy->frame_nbr = pk->frame_nbr + df;
        copy->selected = 0;
        insert_key(copy);
    }
    return 0;
}

int check_target(int df)
{
    if (!current_object) return 0;
    // Only destf is written, the frames stay. With keys of one type at 10 (marked) and 15, a df of
    // 5 lands both on 15 and the result is 1.
    for (key *pk = current_object->first_key; pk; pk = pk->nxt_key)
        pk->destf = pk->frame_nbr + (pk->selected ? df : 0);
    return check_clashes();
}

int check_clashes()
{
    if (!current_object) return 0;
    // Compares each pair once. It relies on destf, so the landing frames must be set beforehand,
    // as check_target does.
    for (key *a = current_object->first_key; a; a = a->nxt_key)
        for (key *b = a->nxt_key; b; b = b->nxt_key)
            if (a->key_cd == b->key_cd && a->destf == b->destf) return 1;
    return 0;
}
