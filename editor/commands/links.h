// The link dialog of the Object menu's "Links": the parent object and the
// eleven link flags of the current object.
#ifndef EDITOR_LINKS_H
#define EDITOR_LINKS_H

#include "model/key.h"
#include "model/object.h"

class Control;

// The link dialog's working record: a local of link_object, which the
// parent slider and the flag buttons reach through the current dialog.
struct link_dialog_state {
    char new_link_nm[NAME_SIZE];        // parent being edited, "none" for no link
    char new_link_typ[LINK_FLAGS + 1];  // flags being edited
    Control *OListBtn = nullptr;        // the parent button
    Control *flag_btn[LINK_FLAGS] = {}; // the flag buttons, in the order of the flags
    int last_olist_val = 0;             // object index last chosen
};

void link_object();
// Number of objects in the list.
int obj_count();
// Name of object n (from 0), "(can't link to self)" for the current
// object's name; "" past the end.
char *olist_nm(int n);
// The parent slider: cancel, none, or an object other than the current one.
// It and the flag functions below work on the open link dialog's record and
// do nothing without one.
void OListBtnHit();
// Flag buttons from new_link_typ, and new_link_typ from the buttons.
void loadXYZ();
void updateXYZ();
// Toggles flag button k (0..10) and rewrites new_link_typ.
void TXYZHit(int k);
void TXHit();
void TYHit();
void TZHit();
void RXHit();
void RYHit();
void RZHit();
void SXHit();
void SYHit();
void SZHit();
void SAHit();
void LYHit();

#endif
