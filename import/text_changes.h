// Changes made to a scene's text by byte offsets: the probe and the
// template are the scene with some of its spans replaced.
#ifndef IMPORT_TEXT_CHANGES_H
#define IMPORT_TEXT_CHANGES_H

#include <string>
#include <vector>

// One change of a text: [begin, end) replaced by with.
class text_change {
public:
    int begin, end;
    std::string with;
};

// The text with the changes made (in the text's order; a change that
// begins inside one made already is left out).
std::string apply_changes(const std::string &text, std::vector<text_change> changes);

#endif
