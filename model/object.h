// One animated object with its key list and its per-frame cache.
#ifndef MODEL_OBJECT_H
#define MODEL_OBJECT_H

#include "model/key.h"
#include "model/vector.h"

const int LINK_FLAGS = 11; // flag characters of link_typ

class s_object {
public:
    char oname[NAME_SIZE]; // "camera" makes the object the camera
    s_object *nxt_object;
    key *first_key;                // sorted by frame_nbr
    char link_nm[NAME_SIZE];       // parent object, empty when not linked
    char link_typ[LINK_FLAGS + 1]; // 'y'/'n' per link flag
    unsigned compute_flag;         // 1 once pos, rot, scl hold the current frame
    int prvx, prvy, prvz;          // editor box size
    int visible;
    Tarray ta;
    vector pos, rot, scl;

    s_object();
    ~s_object(); // deletes every key of the list
    s_object(const s_object &) = delete;
    s_object &operator=(const s_object &) = delete;
};

// Copies every setting of `src` into `dst`: its link, compute flag, box
// size, visibility, cached matrix and vectors.  The name, the list link
// and the keys of `dst` are left as they are.
void copy_object_settings(s_object *dst, const s_object *src);

#endif
