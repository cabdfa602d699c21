// One keyframe of an object.
#ifndef MODEL_KEY_H
#define MODEL_KEY_H

#include "model/flavour.h"

const int NAME_SIZE = 21; // object, path and link names: 20 significant characters

class key {
public:
    int frame_nbr;
    int destf;              // editor work field of the key tools
    unsigned selected;      // editor selection mark
    unsigned key_cd;        // index into attribs
    unsigned relative;      // 1: added to the value of the earlier keys of the code
    float arg1, arg2, arg3; // vector x, y, z; scalar arg1; path: frames, offset, unused
    unsigned easeto;        // ease-in 0..100 on arrival at this key
    unsigned easefrom;      // ease-out 0..100 on leaving this key
    char pname[NAME_SIZE];  // path name of a path key
    key *nxt_key;
    key()
        : frame_nbr(1), destf(0), selected(0), key_cd(0), relative(0), arg1(0), arg2(0), arg3(0),
          easeto(DEFAULT_EASE), easefrom(DEFAULT_EASE), pname{}, nxt_key(nullptr)
    {}
};

#endif
