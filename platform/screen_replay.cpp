// The headless replay screen.
//
// Replay files (VELTO_REPLAY names one; tests queue lines with replay_push)
// are plain text, one event a line; blank lines and lines starting with "#"
// are ignored, words are separated by blanks:
//
//   move X Y            pointer to frame-buffer pixel (X, Y)
//   press [BUTTON]      BUTTON is left (the default), right or middle
//   release [BUTTON]
//   click X Y [BUTTON]  move, press and release
//   key KEY             one key: a single character ("key a"), a code as
//                       getkey returns it, written with at least two digits
//                       ("key 97", "key 08", "key 315" for F1), or a
//                       name: Enter, Esc, Tab, Backspace, Space, F1-F10,
//                       Home, End, PgUp, PgDn, Up, Down, Left, Right, Ins,
//                       Del, ShiftTab, CtrlEnter, Ctrl+X, Alt+X (X a letter)
//   wheel N             the mouse wheel turns N notches at the pointer:
//                       up (away from the user) for N > 0, down for N < 0
//   type TEXT           every character of the rest of the line as a key
//   wait MS             nothing happens for MS milliseconds
//   snapshot FILE       writes the frame buffer as a PNG file (the rest of
//                       the line is the file name)
//   close               closes the window (asks the program to quit)
//
// The same lines are what VELTO_RECORD writes for a run in the window.
//
// Time is virtual: it starts at 0 when the screen opens, every input poll
// lets 1 ms pass and delay advances it at once, so nothing sleeps.  Each poll
// takes in at most one event (snapshots do not count); a wait holds back the
// events after it until its time has passed, and so does a release until
// its press has lasted the mouse driver's minimum (platform/mouse.h).  When a poll finds the queue
// empty, any held button is released and the program is asked to quit
// (forced: no more input can come); from then on kbhit reports a key and
// getch gives Esc, so no modal loop of the program waits forever.
#include "platform/screen_replay.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/keycodes.h"
#include "platform/mouse.h"
#include "platform/screen.h"

enum replay_kind {
    EV_MOVE,
    EV_PRESS,
    EV_RELEASE,
    EV_KEY,
    EV_WAIT,
    EV_SNAPSHOT,
    EV_CLOSE,
    EV_WHEEL
};

struct replay_event {
    replay_kind kind;
    int a, b;         // move: x, y; press/release: button; key: code; wait: ms; wheel: notches
    std::string file; // snapshot
};

static std::vector<replay_event> queue;
static size_t next_event;
static unsigned long vclock;
static unsigned long hold_until;
static int ended;
static char error_text[256];

// Case-insensitive comparison of two NUL-terminated words.
static int same_word(const char *a, const char *b)
{
    for (; *a && *b; a++, b++)
        if (std::tolower((unsigned char)*a) != std::tolower((unsigned char)*b)) return 0;
    return *a == *b;
}

// Key code of a key word, or -1 when it means nothing.
static int parse_key(const char *w)
{
    if (w[0] && !w[1]) return (unsigned char)w[0];
    if (std::isdigit((unsigned char)w[0])) {
        char *end;
        long v = std::strtol(w, &end, 10);
        if (*end || v < 1 || v > 511 || v == K_EXTENDED) return -1;
        return (int)v;
    }
    for (const key_name &k : key_names)
        if (same_word(w, k.name)) return k.code;
    if ((!std::strncmp(w, "Ctrl+", 5) || !std::strncmp(w, "ctrl+", 5)) &&
        std::isalpha((unsigned char)w[5]) && !w[6])
        return ctrl_key(std::tolower((unsigned char)w[5]));
    if ((!std::strncmp(w, "Alt+", 4) || !std::strncmp(w, "alt+", 4)) &&
        std::isalpha((unsigned char)w[4]) && !w[5])
        return K_EXTENDED + keyboard_alt_scan(w[4]);
    return -1;
}

// Button number of a button word (empty means left), or -1.
static int parse_button(const std::string &w)
{
    if (w.empty() || same_word(w.c_str(), "left")) return 0;
    if (same_word(w.c_str(), "right")) return 1;
    if (same_word(w.c_str(), "middle")) return 2;
    return -1;
}

// Parses a whole number word into *v: 0 done, 1 not a number.
static int parse_int(const std::string &w, int *v)
{
    if (w.empty()) return 1;
    char *end;
    long n = std::strtol(w.c_str(), &end, 10);
    if (*end || n < -100000 || n > 100000000) return 1;
    *v = (int)n;
    return 0;
}

// Splits a line into its first word, the following words and the rest of
// the line after the first word and one blank.
static void split(const std::string &line, std::vector<std::string> *words, std::string *rest)
{
    size_t i = 0;
    words->clear();
    rest->clear();
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) i++;
        if (i >= line.size()) break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') j++;
        if (words->empty() && j < line.size()) *rest = line.substr(j + 1);
        words->push_back(line.substr(i, j - i));
        i = j;
    }
}

// Parses one line into events appended to out: 0 done, 1 bad line.
static int parse_line(const char *text, std::vector<replay_event> *out)
{
    std::string line(text ? text : "");
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::vector<std::string> w;
    std::string rest;
    split(line, &w, &rest);
    if (w.empty() || w[0][0] == '#') return 0;
    const std::string &cmd = w[0];
    replay_event e{EV_MOVE, 0, 0, std::string()};
    if (cmd == "move" && w.size() == 3) {
        if (parse_int(w[1], &e.a) || parse_int(w[2], &e.b)) return 1;
        out->push_back(e);
    } else if ((cmd == "press" || cmd == "release") && w.size() <= 2) {
        e.kind = cmd == "press" ? EV_PRESS : EV_RELEASE;
        e.a = parse_button(w.size() == 2 ? w[1] : std::string());
        if (e.a < 0) return 1;
        out->push_back(e);
    } else if (cmd == "click" && (w.size() == 3 || w.size() == 4)) {
        int button = parse_button(w.size() == 4 ? w[3] : std::string());
        if (parse_int(w[1], &e.a) || parse_int(w[2], &e.b) || button < 0) return 1;
        out->push_back(e);
        out->push_back(replay_event{EV_PRESS, button, 0, std::string()});
        out->push_back(replay_event{EV_RELEASE, button, 0, std::string()});
    } else if (cmd == "key" && w.size() == 2) {
        e.kind = EV_KEY;
        e.a = parse_key(w[1].c_str());
        if (e.a < 0) return 1;
        out->push_back(e);
    } else if (cmd == "wheel" && w.size() == 2) {
        e.kind = EV_WHEEL;
        if (parse_int(w[1], &e.a) || e.a == 0 || e.a < -1000 || e.a > 1000) return 1;
        out->push_back(e);
    } else if (cmd == "type" && w.size() >= 2) {
        for (unsigned char c : rest) out->push_back(replay_event{EV_KEY, c, 0, std::string()});
    } else if (cmd == "wait" && w.size() == 2) {
        e.kind = EV_WAIT;
        if (parse_int(w[1], &e.a) || e.a < 0) return 1;
        out->push_back(e);
    } else if (cmd == "snapshot" && w.size() >= 2) {
        e.kind = EV_SNAPSHOT;
        e.file = rest;
        while (!e.file.empty() && (e.file.back() == ' ' || e.file.back() == '\t'))
            e.file.pop_back();
        out->push_back(e);
    } else if (cmd == "close" && w.size() == 1) {
        e.kind = EV_CLOSE;
        out->push_back(e);
    } else {
        return 1;
    }
    return 0;
}

int replay_push(const char *line)
{
    if (parse_line(line, &queue) != 0) {
        std::snprintf(error_text, sizeof error_text, "replay: cannot understand \"%.120s\"",
                      line ? line : "");
        return 1;
    }
    return 0;
}

int replay_load(const char *path)
{
    std::ifstream in(path ? path : "");
    if (!in) {
        std::snprintf(error_text, sizeof error_text, "replay: cannot read %.150s",
                      path ? path : "");
        return 1;
    }
    std::vector<replay_event> events;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        number++;
        if (parse_line(line.c_str(), &events) != 0) {
            std::snprintf(error_text, sizeof error_text,
                          "replay: %.120s line %d: cannot understand \"%.40s\"", path, number,
                          line.c_str());
            return 1;
        }
    }
    queue.insert(queue.end(), events.begin(), events.end());
    return 0;
}

void replay_reset(void)
{
    queue.clear();
    next_event = 0;
    ended = 0;
    hold_until = 0;
}

int replay_pending(void) { return next_event < queue.size(); }

const char *replay_error(void) { return error_text; }

// Queues the codes of one key as getkey will read them.
static void push_key(int code)
{
    if (code >= K_EXTENDED)
        keyboard_push_extended(code - K_EXTENDED);
    else
        keyboard_push(code);
}

// Applies one event; returns 1 when it was an input event (ends the poll).
static int apply(const replay_event &e)
{
    switch (e.kind) {
    case EV_MOVE:
        mouse_event_move(e.a, e.b);
        return 1;
    case EV_PRESS:
        mouse_event_button(e.a, 1);
        return 1;
    case EV_RELEASE:
        mouse_event_button(e.a, 0);
        return 1;
    case EV_KEY:
        push_key(e.a);
        return 1;
    case EV_WAIT:
        hold_until = vclock + (unsigned long)e.a;
        return 1;
    case EV_SNAPSHOT:
        if (screen_write_png(e.file.c_str()) != 0)
            std::fprintf(stderr, "replay: cannot write snapshot %s\n", e.file.c_str());
        return 0;
    case EV_CLOSE:
        post_quit_request(0);
        return 1;
    case EV_WHEEL:
        mouse_event_wheel(e.a);
        return 1;
    }
    return 1;
}

// The end of the input: buttons up, keys report Esc, quit is asked for.
static void end_of_input(void)
{
    mouse_release_all();
    ended = 1;
    keyboard_set_ended(1);
    post_quit_request(1);
}

static int replay_open(void)
{
    const char *path = std::getenv("VELTO_REPLAY");
    if (path && *path && !replay_pending() && replay_load(path) != 0) {
        screen_set_error(error_text);
        return 1;
    }
    vclock = 0;
    hold_until = 0;
    ended = 0;
    return 0;
}

static void replay_close(void) { replay_reset(); }

static void replay_poll(int wait_ms)
{
    (void)wait_ms;
    vclock++;
    frame_dirty = 0;
    if (ended || vclock < hold_until || mouse_input_held()) return;
    while (next_event < queue.size()) {
        const replay_event &e = queue[next_event++];
        if (apply(e)) return;
    }
    end_of_input();
}

static unsigned long replay_now_ms(void) { return vclock; }

static void replay_sleep_ms(unsigned long ms) { vclock += ms; }

static void replay_warp(int x, int y)
{
    (void)x;
    (void)y;
}

// The headless screen has no window to carry a title (screen_title keeps
// it for whoever asks).
static void replay_title(const char *text) { (void)text; }

const screen_ops replay_screen = {
    "replay",      replay_open,     replay_close, replay_poll,
    replay_now_ms, replay_sleep_ms, replay_warp,  replay_title,
};
