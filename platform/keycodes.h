// Key codes as the programs read them (the editor's and the help viewer's
// getkey): a character, Ctrl+letter and the control keys as their code below
// 256, an extended key as K_EXTENDED plus its PC scan code.  The screen and
// terminal back ends turn their input into these codes; replay scripts name
// them with the words of key_names.
#ifndef PLATFORM_KEYCODES_H
#define PLATFORM_KEYCODES_H

enum key_code {
    K_BACKSPACE = 8,
    K_TAB = 9,
    K_CTRL_ENTER = 10,
    K_ENTER = 13,
    K_ESC = 27,
    K_SPACE = 32,

    K_EXTENDED = 256, // extended keys: K_EXTENDED + scan code
    K_SHIFT_TAB = K_EXTENDED + 15,
    K_F1 = K_EXTENDED + 59, // F1-F10 follow one another
    K_F10 = K_EXTENDED + 68,
    K_HOME = K_EXTENDED + 71,
    K_UP = K_EXTENDED + 72,
    K_PGUP = K_EXTENDED + 73,
    K_LEFT = K_EXTENDED + 75,
    K_RIGHT = K_EXTENDED + 77,
    K_END = K_EXTENDED + 79,
    K_DOWN = K_EXTENDED + 80,
    K_PGDN = K_EXTENDED + 81,
    K_INS = K_EXTENDED + 82,
    K_DEL = K_EXTENDED + 83,
    K_F11 = K_EXTENDED + 133,
    K_F12 = K_EXTENDED + 134,
};

// Code of Fn for n = 1..10.
constexpr int key_f(int n) { return K_F1 + n - 1; }

// Code of Ctrl+letter for a lower-case letter: 1 for 'a' ... 26 for 'z'.
constexpr int ctrl_key(int letter) { return letter - 'a' + 1; }

// A named key of the replay scripts ("key Enter", "key F1").
struct key_name {
    const char *name;
    int code;
};

// Every named key; names are matched without regard to case.
inline constexpr key_name key_names[] = {
    {"Enter", K_ENTER},
    {"CtrlEnter", K_CTRL_ENTER},
    {"Esc", K_ESC},
    {"Tab", K_TAB},
    {"Backspace", K_BACKSPACE},
    {"Space", K_SPACE},
    {"F1", key_f(1)},
    {"F2", key_f(2)},
    {"F3", key_f(3)},
    {"F4", key_f(4)},
    {"F5", key_f(5)},
    {"F6", key_f(6)},
    {"F7", key_f(7)},
    {"F8", key_f(8)},
    {"F9", key_f(9)},
    {"F10", key_f(10)},
    {"Home", K_HOME},
    {"Up", K_UP},
    {"PgUp", K_PGUP},
    {"Left", K_LEFT},
    {"Right", K_RIGHT},
    {"End", K_END},
    {"Down", K_DOWN},
    {"PgDn", K_PGDN},
    {"Ins", K_INS},
    {"Del", K_DEL},
    {"ShiftTab", K_SHIFT_TAB},
};

#endif
