// The one-line edit field of dialogs: edits the caller's buffer in place
// with the keys of the input poll, and blinks a cursor under the character
// at the cursor position.  A field entered from the keyboard (or first in
// its dialog) has its whole text selected, so that typing replaces it; a
// click puts the cursor at the character clicked.
#ifndef UI_EDITFLD_H
#define UI_EDITFLD_H

// A one-line text field editing the caller's buffer in place.
class Edit_Field {
public:
    const char *legal_characters; // allowed keys; empty allows every printable
    int visible;                  // 0 until first shown
    int insert;                   // 1 insert mode, 0 overwrite
    int x1, y1, x2, y2;           // text origin x, work y, box right and bottom
    int cursor_line;              // y of the text cursor
    int len;                      // length of the text
    int pos;                      // cursor position, 0 to len
    int maxlength;                // most characters the text may have
    char *edit_string;            // caller's buffer of maxlength + 1 characters
    int field_format;             // 0 plain text, 1 number
    int xpos, ypos;               // screen position of the box
    int text_color, bk_color, border_color;
    int upper_case; // 1: the text is upper-cased when shown
    int selected;   // 1: the whole text is selected (the next character replaces it)

    // x, y: grid column and row (relative to the dialog until added).
    Edit_Field(char *es, const char *lc, int x, int y, int max, int format);
    // Geometry and text length, computed on the first Show.  A text longer
    // than maxlength is cut to it.
    void Setup();
    void Show();
    // Reads one key with getkey, edits the text, redraws; returns the key.
    int Key();
    // Applies one key code to the text without reading or drawing.  With
    // the text selected, a character that may be typed replaces it,
    // Backspace, Del and Ctrl+D remove it, and Home, End, Left and Right
    // end the selection with the cursor at the start (Home, Left) or the
    // end (End, Right).
    void edit_key(int key);
    // Selects the whole text (when there is any), cursor at its start, and
    // redraws.
    void Select();
    // Ends the selection and puts the cursor at the character boundary
    // nearest to screen x (the text start, or its end beyond it); redraws.
    void place_cursor(int x);
    void Show_Cursor();
    int InEdit(int mxpos, int mypos);
};

// Trims a number's text: trailing spaces, then trailing zeros after a
// decimal point, then the point itself (1.500000 -> 1.5, 2.000000 -> 2).
void format_float(char *f);
// Blinks the edit cursor under character ch of the text drawn at x.
void show_cursor(int x, int y, const char *in, int ch);

// written by show_cursor (editfld.cpp), which alone reads it; tests set it to time a blink
extern long edit_blink_clock; // clock of the last cursor blink

#endif
