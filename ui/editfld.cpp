// The one-line edit field of dialogs and its blinking cursor.
#include "ui/editfld.h"

#include <cctype>
#include <cstring>

#include "platform/keycodes.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"

// Edits one line of text directly in the caller's buffer and draws it with a cursor line that
// blinks. The first use runs Setup, which measures the text and fixes the pixel rectangle; len and
// pos then track the text length and the cursor. Key reads a key, passes it to edit_key, redraws
// and hands the key back so that the dialog loop can act on Tab, Enter or Esc. The blink clock is
// shared between fields, not kept in each one.
long edit_blink_clock = 0;

Edit_Field::Edit_Field(char *es, const char *lc, int x, int y, int max, int format)
{
    edit_string = es;
    legal_characters = lc != nullptr ? lc : "";
    field_format = format;
    to_dlg_dim(&x, &y, nullptr, nullptr);
    xpos = x;
    ypos = y;
    maxlength = max > 0 ? max : 0;
    text_color = BLACK;
    bk_color = LIGHTGRAY;
    border_color = DARKGRAY;
    upper_case = 1;
    insert = 1;
    visible = 0;
    selected = 0;
    x1 = y1 = x2 = y2 = cursor_line = 0;
    len = pos = 0;
}

// Runs at first use, not in the constructor, because Dialog::Add_Edit_Field shifts xpos and ypos
// after construction. Later uses skip it through visible, so text put into the buffer from outside
// afterwards is not measured again.
void Edit_Field::Setup()
{
    if (field_format == 1) format_float(edit_string);
    len = (int)strlen(edit_string);
    if (len > maxlength) { // the buffer holds maxlength + 1 characters
        len = maxlength;
        edit_string[len] = '\0';
    }
    pos = 0;
    int wm = textwidth("M"), hh = textheight("H");
    x1 = xpos + wm;
    y1 = ypos + hh / 2 + 1;
    x2 = xpos + wm * (maxlength + 2);
    y2 = ypos + 2 * hh - 2;
    cursor_line = y1 + hh - 1;
    visible = 1;
}

void Edit_Field::Show()
{
    if (!visible) Setup();
    setwritemode(COPY_PUT);
    m_hide_cursor();
    setcolor(border_color);
    rectangle(xpos - 1, ypos - 1, x2 + 1, y2 + 1);
    setfillstyle(SOLID_FILL, bk_color);
    bar(xpos, ypos, x2, y2 - 1);
    // This changes the caller's buffer itself, not just the picture.
    if (upper_case)
        for (char *p = edit_string; *p != '\0'; p++) *p = (char)toupper((unsigned char)*p);
    setcolor(text_color);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    int x = x1, y = ypos + 4;
    gprintf(&x, &y, "%s", edit_string);
    // A selected text is shown inverted, as the highlight bands are.
    if (selected && len > 0) {
        int right = x1 + textwidth(edit_string) - 1;
        if (right > x2 - 1) right = x2 - 1;
        invert_rect(x1 - 1, ypos + 2, right + 1, ypos + 3 + textheight("H"));
    }
    m_show_cursor();
}

void Edit_Field::Select()
{
    if (!visible) Setup();
    selected = len > 0;
    pos = 0;
    Show();
}

void Edit_Field::place_cursor(int x)
{
    if (!visible) Setup();
    selected = 0;
    // The boundary nearest to x: after the characters whose middle lies
    // left of it.
    pos = 0;
    char one[2] = {0, 0};
    int edge = x1;
    while (pos < len) {
        one[0] = edit_string[pos];
        int w = textwidth(one);
        // With x1 = 100 and 8 pixel characters, x = 111 passes the first middle (104) but not the
        // second (112), so pos is 1.
        if (x < edge + w / 2) break;
        edge += w;
        pos++;
    }
    Show();
}

// 1 when the key code is a character the field may take.
static int may_type(const Edit_Field *f, int key)
{
    // This range test also keeps 0 from strchr, which would find the string's end mark.
    if (key < 32 || key > 126) return 0;
    return f->legal_characters[0] == '\0' || strchr(f->legal_characters, key) != nullptr;
}

void Edit_Field::edit_key(int key)
{
    if (selected) {
        switch (key) {
        case ctrl_key('d'):
        case K_BACKSPACE:
        case K_DEL:
            len = pos = 0;
            selected = 0;
            edit_string[0] = '\0';
            return;
        case K_HOME:
        case K_LEFT:
            pos = 0;
            selected = 0;
            return;
        case K_END:
        case K_RIGHT:
            pos = len;
            selected = 0;
            return;
        default:
            // A key the field refuses leaves text and selection alone. An accepted one empties the
            // text and goes on to the switch below, so typing 7 over a selected ABC leaves 7.
            if (!may_type(this, key)) return;
            len = pos = 0;
            selected = 0;
            break;
        }
    }
    switch (key) {
    case ctrl_key('d'): // cut at the cursor
        len = pos;
        break;
    case K_BACKSPACE:
        if (pos > 0) {
            // Only the characters move; the end mark is written after the switch. In ABCD with pos
            // 2, CD moves to index 1 and the text becomes ACD.
            memmove(edit_string + pos - 1, edit_string + pos, (size_t)(len - pos));
            pos--;
            len--;
        }
        break;
    case K_DEL:
        if (pos < len) {
            memmove(edit_string + pos, edit_string + pos + 1, (size_t)(len - pos - 1));
            len--;
        }
        break;
    case K_HOME:
        pos = 0;
        break;
    case K_END:
        pos = len;
        break;
    case K_LEFT:
        if (pos > 0) pos--;
        break;
    case K_RIGHT:
        if (pos < len) pos++;
        break;
    case K_TAB:
    case K_ENTER:
    case K_ESC:
    case K_UP:
    case K_DOWN:
        break; // the dialog loop acts on these
    default:
        // Refusing here keeps len at or below maxlength, so the end mark below fits a buffer of
        // maxlength + 1 characters.
        if (!may_type(this, key) || len >= maxlength) break;
        if (insert) {
            memmove(edit_string + pos + 1, edit_string + pos, (size_t)(len - pos));
            len++;
        } else if (pos == len) {
            len++;
        }
        edit_string[pos] = (char)key;
        pos++;
        break;
    }
    edit_string[len] = '\0';
}

int Edit_Field::Key()
{
    if (!visible) Setup();
    int key = getkey();
    edit_key(key);
    Show();
    return key;
}

void Edit_Field::Show_Cursor() { show_cursor(x1, cursor_line, edit_string, pos); }

int Edit_Field::InEdit(int mxpos, int mypos)
{
    return xpos < mxpos && mxpos < x2 && ypos < mypos && mypos < y2;
}

void format_float(char *f)
{
    int n = (int)strlen(f);
    while (n > 0 && f[n - 1] == ' ') n--;
    f[n] = '\0';
    // Zeros are only trailing decimals when there is a decimal point:
    // "100" keeps its zeros.
    if (strchr(f, '.') == nullptr) return;
    while (n > 0 && f[n - 1] == '0') n--;
    // 2.00 loses its zeros and then the point, giving 2, while 1.50 becomes 1.5.
    if (n > 0 && f[n - 1] == '.') n--;
    f[n] = '\0';
}

void show_cursor(int x, int y, const char *in, int ch)
{
    if (clock() - edit_blink_clock <= 6) return;
    char head[256];
    int n = ch;
    if (n > (int)sizeof head - 1) n = (int)sizeof head - 1;
    if (n > (int)strlen(in)) n = (int)strlen(in);
    if (n < 0) n = 0;
    memcpy(head, in, (size_t)n);
    head[n] = '\0';
    int cx = x + textwidth(head);
    int old_color = getcolor();
    m_hide_cursor();
    // Drawing twice at one place in XOR mode restores the pixels, so successive calls show and
    // remove the line.
    setwritemode(XOR_PUT);
    setcolor(WHITE);
    line(cx, y, cx + textwidth("M") - 2, y);
    line(cx, y + 1, cx + textwidth("M") - 2, y + 1);
    setwritemode(COPY_PUT);
    m_show_cursor();
    edit_blink_clock = clock();
    setcolor(old_color);
}
