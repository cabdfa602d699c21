// The seam between the drawing surface and the machine: the frame buffer the
// graphics calls draw into, and the small interface the two screen back ends
// (an SDL window, or the headless replay screen) offer to the graphics,
// mouse, keyboard and timer layer.  Nothing above platform/ calls a back end
// directly except through the queries at the end of this file.
#ifndef PLATFORM_SCREEN_H
#define PLATFORM_SCREEN_H

const int SCREEN_W = 640;
const int SCREEN_H = 480;

// Palette indices 0-15, row by row; written by the graphics calls (graphics.cpp) only, read by
// the back ends.
extern unsigned char frame_buffer[SCREEN_H][SCREEN_W];
// Set by every drawing call that changed the frame buffer (graphics.cpp) and by a pointer move
// (mouse.cpp); a back end (screen_sdl, screen_replay) clears it when it has shown the buffer.
extern int frame_dirty;
// Red, green and blue of each of the 16 palette colours.
extern const unsigned char palette_rgb[16][3];

// What a back end does.  Each back end fills one of these.
struct screen_ops {
    const char *name;
    // Opens the back end: 0 done, 1 failed (screen_error tells why).
    int (*open)(void);
    void (*close)(void);
    // Takes in the input that arrived (mouse, keys, window events) and shows
    // the frame buffer when it changed.  When nothing is waiting it may wait
    // up to wait_ms for input, so that polling loops do not spin.
    void (*poll)(int wait_ms);
    // Milliseconds since the back end was opened (virtual in replay).
    unsigned long (*now_ms)(void);
    // Lets ms milliseconds pass (sleeps, or advances the virtual clock).
    void (*sleep_ms)(unsigned long ms);
    // Moves the real pointer, where there is one (mouse function 4).
    void (*warp_pointer)(int x, int y);
    // Shows text as the window's title, where there is a window.
    void (*set_title)(const char *text);
};

extern const screen_ops sdl_screen;
extern const screen_ops replay_screen;

// Chooses and opens a back end: replay when VELTO_REPLAY is set or input was
// queued with replay_push, else the SDL window when a display is there.
// Returns 0 done, 1 failed with screen_error set.
int screen_open(void);
void screen_close(void);
// 1 while a back end is open.
int screen_is_open(void);
// Name of the open back end ("sdl", "replay"), or "" when none.
const char *screen_name(void);
// Why the last screen_open failed.
const char *screen_error(void);
// Records the reason of a failure for screen_error (bounded copy).
void screen_set_error(const char *msg);

// One input poll: takes in pending input, delivers due timer ticks and shows
// the frame buffer if it changed.  wait_ms as in screen_ops::poll.
void screen_poll(int wait_ms);
// Milliseconds of the open back end's clock; real time when none is open.
unsigned long screen_now_ms(void);
// Lets ms milliseconds pass while keeping input and timer ticks going.
void screen_sleep_ms(unsigned long ms);
// Real milliseconds since the first call, whatever the back end: the time
// of the programs that run beside this one (the replay's time is virtual).
unsigned long real_now_ms(void);

// Moves the real pointer of the open back end, where there is one.
void screen_warp_pointer(int x, int y);

// The title of the program's window (cut to SCREEN_TITLE_SIZE - 1
// characters); kept while no back end is open and given to the next one.
const int SCREEN_TITLE_SIZE = 128;
void screen_set_title(const char *text);
// The title last set ("velto" until one is).
const char *screen_title(void);

// Where the 640x480 picture lies in a window of w x h pixels: the largest
// size with its aspect kept, centred, with bars at the sides (or above and
// below).  A window smaller than one pixel a side gives a 1x1 picture.
struct picture_place {
    int x, y, w, h;
};
picture_place fit_picture(int w, int h);
// The frame-buffer pixel shown at window pixel (wx, wy) of a window whose
// picture lies at p: the one a nearest-pixel scaling draws there (the
// window pixel's centre falls into it).  Positions in the bars give the
// nearest edge pixel.
void window_to_picture(const picture_place &p, int wx, int wy, int *x, int *y);

// Quit requests.  Closing the window, a termination signal caught by SDL or
// the end of a replay file asks the program to quit; the program checks this
// in its main loop and runs its own quit path (getkey returns 0 while a
// request is pending).  quit_forced is 1 when no further input can ever come
// (a replay ran out of events): then the program must quit without asking.
int quit_requested(void);
int quit_forced(void);
// Withdraws a request, e.g. after the user answered "No" to the quit question.
void clear_quit_request(void);
// Back ends post requests through this; forced is 1 for "no more input".
void post_quit_request(int forced);

// Writes the frame buffer as an 8-bit RGB PNG file: 0 done, 1 failed.
int screen_write_png(const char *path);

#endif
