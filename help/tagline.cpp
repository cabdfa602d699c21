// The line split: a state machine over the characters of the line.
#include "tagline.h"
#include "document.h"

#include <cstring>

char tline[TAG_PART_BYTES];
char ttext[TAG_NAME_BYTES];
char tdef[TAG_NAME_BYTES];
char tline2[TAG_PART_BYTES];

namespace {

// Appends c to dst, which holds *len characters, while it has fewer than
// `room`; a longer part is cut.
void append(char *dst, int *len, int room, char c)
{
    if (*len < room) {
        dst[*len] = c;
        (*len)++;
        dst[*len] = 0;
    }
}

} // namespace

void split_tagged_text(const char *s)
{
    int nl = 0, nt = 0, nd = 0, n2 = 0;
    tline[0] = ttext[0] = tdef[0] = tline2[0] = 0;
    int state = 0;
    for (; *s; s++) {
        char c = *s;
        switch (state) {
        case 0:
            if (c == '&')
                state = 1;
            else
                append(tline, &nl, TAG_PART_BYTES - 1, c);
            break;
        case 1:
            if (c == ':')
                state = 2;
            else if (c == '&')
                state = 3;
            else
                append(ttext, &nt, TAG_NAME_BYTES - 1, c);
            break;
        case 2:
            if (c == '&')
                state = 3;
            else
                append(tdef, &nd, TAG_NAME_BYTES - 2, c);
            break;
        default:
            append(tline2, &n2, TAG_PART_BYTES - 1, c);
            break;
        }
    }
    tdef[nd] = '&';
    tdef[nd + 1] = 0;
}

void split_tagged_line(int line)
{
    get_line(wline, line);
    split_tagged_text(wline);
}
