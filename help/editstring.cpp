// One-line text entry.
#include "editstring.h"
#include "keycodes.h"
#include "viewer.h"

#include <cstring>

namespace {

// Shows the field at (x, y), leaving out the screen's bottom-right cell,
// whose writing would scroll the screen.
void show_field(const char *s, int x, int y, int maxlength)
{
    text_info ti;
    gettextinfo(&ti);
    // gotoxy counts from the window's corner, so the limits come from the window's size, not from
    // its place on the screen.
    int width = ti.winright - ti.winleft + 1;
    int height = ti.winbottom - ti.wintop + 1;
    gotoxy(x, y);
    for (int i = 0; i < maxlength && x + i <= width; i++) {
        if (x + i == width && y == height) break;
        putch((unsigned char)s[i]);
    }
}

} // namespace

int editstring(char *s, const char *legal, int x, int y, int maxlength, int tcolor, int bcolor)
{
    // With no room to edit, the entry ends as if Enter had been pressed and s stays as it was.
    if (maxlength < 1) return K_ENTER;
    size_t len = std::strlen(s);
    if (len > (size_t)maxlength) len = (size_t)maxlength;
    // The padding lets the keys below treat s as exactly maxlength cells: "ab" with maxlength 5
    // gains three blanks. They are still there on return, so string_search trims them with
    // clipped.
    std::memset(s + len, ' ', (size_t)maxlength - len);
    s[maxlength] = 0;
    textcolor(tcolor);
    textbackground(bcolor);
    gotoxy(x, y);
    clreol();
    int pos = 0;
    int first = 1;
    for (;;) {
        show_field(s, x, y, maxlength);
        // pos may equal maxlength, one cell past the field, so the column is held at 80: with x 2
        // and maxlength 79, pos 79 would give column 81.
        gotoxy(min(x + pos, 80), y);
        int key = getkey();
        switch (key) {
        case K_ENTER:
        case K_ESC:
        case K_UP:
        case K_DOWN:
            return key;
        case K_BACKSPACE:
            if (pos > 0) {
                // The ranges overlap, hence memmove. With maxlength 5 and pos 2, three characters
                // move one cell left and the freed last cell becomes a blank.
                std::memmove(s + pos - 1, s + pos, (size_t)(maxlength - pos));
                s[maxlength - 1] = ' ';
                pos--;
            }
            first = 0;
            break;
        case K_DEL:
            if (pos < maxlength) {
                std::memmove(s + pos, s + pos + 1, (size_t)(maxlength - pos - 1));
                s[maxlength - 1] = ' ';
            }
            first = 0;
            break;
        case K_HOME:
            pos = 0;
            first = 0;
            break;
        case K_END:
            pos = maxlength;
            first = 0;
            break;
        case K_LEFT:
            pos = max(pos - 1, 0);
            first = 0;
            break;
        case K_RIGHT:
            pos = min(pos + 1, maxlength);
            first = 0;
            break;
        default:
            // The range test comes first, so extended keys, 256 and up, never reach strchr.
            if (key >= 32 && key <= 126 && (!legal[0] || std::strchr(legal, key))) {
                // Each editing or moving key clears first, so the old text can be amended after,
                // say, End. While first is set, pos is still 0.
                if (first) {
                    std::memset(s, ' ', (size_t)maxlength);
                    first = 0;
                }
                if (pos < maxlength) s[pos++] = (char)key;
            }
            break;
        }
    }
}
