// Text search: the prompt on the message line and the case-blind search
// over the text as it is shown (tags reduced to their labels).
#include "search.h"
#include "document.h"
#include "editstring.h"
#include "keycodes.h"
#include "tagline.h"
#include "viewer.h"

#include <cctype>
#include <cstring>

char sstr[SEARCH_BYTES];
int sx = 2;

namespace {

// Appends s in lower case to out, which holds *n of its size - 1
// characters.
void append_lower(char *out, int *n, int size, const char *s)
{
    for (; *s && *n < size - 1; s++) out[(*n)++] = (char)std::tolower((unsigned char)*s);
    out[*n] = 0;
}

// The shown text of a document line (its tag reduced to the label), in
// lower case.
void shown_text(int line, char *out, int size)
{
    split_tagged_line(line);
    int n = 0;
    out[0] = 0;
    append_lower(out, &n, size, tline);
    append_lower(out, &n, size, ttext);
    append_lower(out, &n, size, tline2);
}

} // namespace

void string_search()
{
    char old[SEARCH_BYTES];
    std::memcpy(old, sstr, sizeof old);
    sx = curx;
    int key = editstring(sstr, "", left, 24, SEARCH_BYTES - 1, BLACK, LIGHTGRAY);
    prv_on = -1; // the hint takes the message line back from the field
    if (key == K_ESC) {
        std::memcpy(sstr, old, sizeof old);
        refresh_viewer();
        return;
    }
    clipped(sstr);
    search_for_string(sstr);
}

void search_for_string(char *text)
{
    for (char *p = text; *p; p++) *p = (char)std::tolower((unsigned char)*p);
    if (!text[0] || lines <= 0) {
        refresh_viewer();
        return;
    }
    char shown[3 * TAG_PART_BYTES];
    int start = current;
    int line = current;
    int from = sx; // a screen column: two characters right of the cursor
    int missing = 0;
    for (;;) {
        shown_text(line, shown, (int)sizeof shown);
        if (from >= 0 && from <= (int)std::strlen(shown)) {
            char *hit = std::strstr(shown + from, text);
            if (hit) {
                curx = (int)(hit - shown) + left;
                break;
            }
        }
        line = line + 1 < lines ? line + 1 : 0;
        from = 0;
        if (line == start) {
            missing = 1;
            break;
        }
    }
    current = line;
    sx = curx;
    refresh_viewer();
    // Said after the drawing, which may have given the line to the hint;
    // the second drawing only puts the cursor back.
    if (missing) {
        message("text not found");
        refresh_viewer();
    }
}
