// Loading a document given as a string, for the viewer's tests.
#ifndef TESTS_HELP_DOC_TEXT_H
#define TESTS_HELP_DOC_TEXT_H

#include "document.h"

#include <cstdio>
#include <string>

// Loads text as the document; the result of load_lines.
inline int load_text(const std::string &text)
{
    FILE *f = std::tmpfile();
    if (!f) return 1;
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    int result = load_lines(f);
    std::fclose(f);
    return result;
}

inline std::string doc_line(int line)
{
    char buf[DOC_ROW_BYTES];
    get_line(buf, line);
    return buf;
}

#endif
