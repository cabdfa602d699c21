// One entry of the attribute table: the word that names a key code in key
// lines and template markers, and the value format of its keys.
#ifndef MODEL_ATTRIB_H
#define MODEL_ATTRIB_H

const int ATTRIB_WORD_SIZE = 19; // at most 17 characters come from a syntax file
const int MAX_ATTRIBS = 25;      // entry 0 "path", 1..23 loaded, then "@EOD"
const int MAX_SYNTAX_ATTRIBS = 23;

// Value formats of an attribute.
const int FMT_VECTOR = 0;
const int FMT_SCALAR = 1;
const int FMT_PATH = 2;

// Key codes with a fixed meaning for the motion code.
const int KEY_PATH = 0;
const int KEY_LOCATION = 1;
const int KEY_ROTATE = 2;
const int KEY_SCALE = 3;

class attrib {
public:
    char word[ATTRIB_WORD_SIZE];
    int format; // FMT_VECTOR, FMT_SCALAR or FMT_PATH
    int use;    // editor: n-th attribute used by the current object, -1 none
    int idx;    // editor: attribute behind the n-th key-type row
    attrib() : word{}, format(0), use(-1), idx(0) {}
};

#endif
