// The interactive screen: an SDL2 window that shows the frame buffer through
// the 16-colour palette at an integer scale (VELTO_SCALE, or the largest
// that fits the display).  The mouse pointer is an arrow drawn over the
// picture each time it is shown, never into the frame buffer.  The window is
// presented only when the frame buffer or the pointer changed, and an idle
// poll waits for events instead of spinning: about a millisecond while the
// program draws or gets input, up to 10 ms once it has been quiet for half
// a second (input ends a wait at once either way).  VELTO_RECORD names a file that
// receives every input event in the replay format (screen_replay.cpp).
#include "platform/screen.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "platform/keyboard.h"
#include "platform/keycodes.h"
#include "platform/mouse.h"

static SDL_Window *window;
static SDL_Renderer *renderer;
static SDL_Texture *texture;
static int scale = 1;
static uint64_t start_ticks;
static uint64_t last_present;
static uint64_t last_activity; // last input event or drawing
static int expose_pending;
static FILE *record;
static unsigned long record_last_ms;
static uint32_t argb[SCREEN_H * SCREEN_W];
static uint32_t palette_argb[16];
static int last_pointer_x = -1, last_pointer_y = -1, last_pointer_on = -1;
static int pointer_inside; // the real pointer is over the window
static int key_taken;      // the last key went in as a code: drop its text

// The pointer: '#' black outline, 'o' white inside, hot spot top-left.
static const char *const arrow[] = {
    "#...........", "##..........", "#o#.........", "#oo#........", "#ooo#.......", "#oooo#......",
    "#ooooo#.....", "#oooooo#....", "#ooooooo#...", "#oooooooo#..", "#ooooo#####.", "#oo#oo#.....",
    "#o#.#oo#....", "##..#oo#....", "#....#oo#...", ".....#oo#...", "......##....",
};
static const int ARROW_H = (int)(sizeof arrow / sizeof arrow[0]);

// A hang-up (the terminal velto was started from closed) is a quit request
// like SIGTERM, which SDL turns into one itself: the user is asked in the
// window and can still save, where the default action ended the editor
// and lost its unsaved work.  A hang-up ignored at start (nohup) stays
// ignored.
static volatile std::sig_atomic_t hangup_pending;
static struct sigaction hangup_before;
static int hangup_caught;

static void on_hangup(int) { hangup_pending = 1; }

static void catch_hangup(void)
{
    struct sigaction now;
    if (sigaction(SIGHUP, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) return;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_hangup;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    if (sigaction(SIGHUP, &sa, &hangup_before) == 0) hangup_caught = 1;
}

static void release_hangup(void)
{
    if (hangup_caught) sigaction(SIGHUP, &hangup_before, nullptr);
    hangup_caught = 0;
}

static unsigned long sdl_now_ms(void) { return (unsigned long)(SDL_GetTicks64() - start_ticks); }

// Writes one event line to the record file, preceded by the wait since the
// event before it.
static void record_line(const char *text)
{
    if (!record) return;
    unsigned long now = sdl_now_ms();
    if (now > record_last_ms) std::fprintf(record, "wait %lu\n", now - record_last_ms);
    record_last_ms = now;
    std::fprintf(record, "%s\n", text);
    std::fflush(record);
}

static const char *button_word(int b) { return b == 0 ? "left" : b == 1 ? "right" : "middle"; }

// Queues one key (a code of platform/keycodes.h) and records it.
static void key_code(int code)
{
    if (code >= K_EXTENDED)
        keyboard_push_extended(code - K_EXTENDED);
    else
        keyboard_push(code);
    char line[32];
    std::snprintf(line, sizeof line, "key %03d", code);
    record_line(line);
}

// The DOS code of a key that does not arrive as text, or -1.
static int dos_key(const SDL_Keysym &k)
{
    int ctrl = (k.mod & KMOD_CTRL) != 0;
    // Only the left Alt: the right one (AltGr) types characters.
    int alt = (k.mod & KMOD_LALT) != 0;
    int shift = (k.mod & KMOD_SHIFT) != 0;
    SDL_Keycode s = k.sym;
    if (s >= SDLK_F1 && s <= SDLK_F10) return key_f(1 + (int)(s - SDLK_F1));
    switch (s) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return ctrl ? K_CTRL_ENTER : K_ENTER;
    case SDLK_TAB:
        return shift ? K_SHIFT_TAB : K_TAB;
    case SDLK_BACKSPACE:
        return K_BACKSPACE;
    case SDLK_ESCAPE:
        return K_ESC;
    case SDLK_HOME:
        return K_HOME;
    case SDLK_UP:
        return K_UP;
    case SDLK_PAGEUP:
        return K_PGUP;
    case SDLK_LEFT:
        return K_LEFT;
    case SDLK_RIGHT:
        return K_RIGHT;
    case SDLK_END:
        return K_END;
    case SDLK_DOWN:
        return K_DOWN;
    case SDLK_PAGEDOWN:
        return K_PGDN;
    case SDLK_INSERT:
        return K_INS;
    case SDLK_DELETE:
        return K_DEL;
    default:
        break;
    }
    if (s >= SDLK_a && s <= SDLK_z) {
        if (ctrl) return ctrl_key((int)s);
        if (alt) return K_EXTENDED + keyboard_alt_scan((int)s);
    }
    return -1;
}

// Mouse position of an event in frame-buffer pixels.
static void pointer_move(int wx, int wy)
{
    int x = wx / scale, y = wy / scale;
    int ox, oy;
    mouse_state(&ox, &oy, nullptr);
    mouse_event_move(x, y);
    int nx, ny;
    mouse_state(&nx, &ny, nullptr);
    if (nx != ox || ny != oy) {
        char line[48];
        std::snprintf(line, sizeof line, "move %d %d", nx, ny);
        record_line(line);
    }
}

static int button_number(int sdl_button)
{
    switch (sdl_button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// The user asked to quit (the window closed, a signal): the program asks,
// and a record file replays it as a close.
static void quit_asked(void)
{
    post_quit_request(0);
    record_line("close");
}

static void handle(const SDL_Event &e)
{
    switch (e.type) {
    case SDL_QUIT:
        quit_asked();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_ENTER) pointer_inside = 1;
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointer_inside = 0;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            expose_pending = 1;
        break;
    case SDL_MOUSEMOTION:
        pointer_move(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int b = button_number(e.button.button);
        if (b < 0) break;
        pointer_move(e.button.x, e.button.y);
        int down = e.type == SDL_MOUSEBUTTONDOWN;
        mouse_event_button(b, down);
        char line[32];
        std::snprintf(line, sizeof line, "%s %s", down ? "press" : "release", button_word(b));
        record_line(line);
        break;
    }
    case SDL_KEYDOWN: {
        int code = dos_key(e.key.keysym);
        // Of the keys taken as codes only letters also arrive as text.
        SDL_Keycode sym = e.key.keysym.sym;
        key_taken = code >= 0 && sym >= SDLK_a && sym <= SDLK_z;
        if (code >= 0) key_code(code);
        break;
    }
    case SDL_TEXTINPUT: {
        // Printable ASCII only; the text of a key already taken as a code
        // (Alt+letter) is dropped.
        if (key_taken) {
            key_taken = 0;
            break;
        }
        for (const char *c = e.text.text; *c; c++)
            if ((unsigned char)*c >= 32 && (unsigned char)*c < 127) key_code((unsigned char)*c);
        break;
    }
    default:
        break;
    }
}

// Draws the arrow into the upload buffer at the pointer position.
static void draw_pointer(int px, int py)
{
    for (int r = 0; r < ARROW_H; r++) {
        int y = py + r;
        if (y < 0 || y >= SCREEN_H) continue;
        for (int c = 0; arrow[r][c]; c++) {
            int x = px + c;
            if (x < 0 || x >= SCREEN_W || arrow[r][c] == '.') continue;
            argb[y * SCREEN_W + x] = arrow[r][c] == '#' ? palette_argb[0] : palette_argb[15];
        }
    }
}

// Shows the frame buffer (and the pointer when it is shown and inside the
// window) when anything of it changed since the last time.
static void present(int force)
{
    int px, py;
    mouse_state(&px, &py, nullptr);
    int on = mouse_pointer_shown() && pointer_inside;
    int pointer_changed =
        on != last_pointer_on || (on && (px != last_pointer_x || py != last_pointer_y));
    if (!force && !frame_dirty && !pointer_changed && !expose_pending) return;
    for (int i = 0; i < SCREEN_H * SCREEN_W; i++)
        argb[i] = palette_argb[(&frame_buffer[0][0])[i] & 15];
    if (on) draw_pointer(px, py);
    SDL_UpdateTexture(texture, nullptr, argb, SCREEN_W * (int)sizeof(uint32_t));
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    frame_dirty = 0;
    expose_pending = 0;
    last_pointer_on = on;
    last_pointer_x = px;
    last_pointer_y = py;
    last_present = SDL_GetTicks64();
}

// Scale from VELTO_SCALE (1-8), else the largest that fits the display.
static int choose_scale(void)
{
    const char *v = std::getenv("VELTO_SCALE");
    if (v && *v) {
        int s = std::atoi(v);
        if (s >= 1 && s <= 8) return s;
    }
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) return 1;
    int s = r.w / SCREEN_W;
    if (r.h / SCREEN_H < s) s = r.h / SCREEN_H;
    if (s > 4) s = 4;
    return s < 1 ? 1 : s;
}

static void sdl_close(void);

static int sdl_open(void)
{
    const char *driver = std::getenv("SDL_VIDEODRIVER");
    const char *display = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!driver || !*driver) && (!display || !*display) && (!wayland || !*wayland)) {
        screen_set_error(
            "no display to open the window on: set DISPLAY, or set VELTO_REPLAY to a replay file");
        return 1;
    }
    // Only real displays: without this SDL would fall back to an invisible
    // off-screen window when the display cannot be reached, and the editor
    // would run unseen.  A driver the user names in SDL_VIDEODRIVER wins.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_Init(SDL_INIT_VIDEO) != 0) {
        char msg[256];
        std::snprintf(msg, sizeof msg, "cannot open the display %.60s (%.150s)",
                      display && *display ? display : "", SDL_GetError());
        screen_set_error(msg);
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    scale = choose_scale();
    // The window stays hidden until its renderer exists: a renderer that
    // needs an OpenGL window makes SDL destroy the first window and make a
    // new one, and a window shown before that would flash up and vanish
    // under the eyes of a window manager or of whoever looks for it.
    window = SDL_CreateWindow("velto", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              SCREEN_W * scale, SCREEN_H * scale, SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer)
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    SCREEN_W, SCREEN_H);
    if (!texture) {
        char msg[256];
        std::snprintf(msg, sizeof msg, "cannot open the window: %s", SDL_GetError());
        screen_set_error(msg);
        sdl_close();
        return 1;
    }
    for (int i = 0; i < 16; i++)
        palette_argb[i] = 0xFF000000u | ((uint32_t)palette_rgb[i][0] << 16) |
                          ((uint32_t)palette_rgb[i][1] << 8) | palette_rgb[i][2];
    SDL_ShowWindow(window);
    catch_hangup();
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    // Where the real pointer is at the start: over the window, the driver's
    // pointer starts there.
    int gx, gy, wx, wy;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window, &wx, &wy);
    pointer_inside =
        gx >= wx && gy >= wy && gx < wx + SCREEN_W * scale && gy < wy + SCREEN_H * scale;
    if (pointer_inside) mouse_event_move((gx - wx) / scale, (gy - wy) / scale);
    start_ticks = SDL_GetTicks64();
    last_present = 0;
    last_pointer_on = -1;
    expose_pending = 1;
    const char *rec = std::getenv("VELTO_RECORD");
    if (rec && *rec) {
        record = std::fopen(rec, "w");
        if (!record)
            std::fprintf(stderr, "velto: cannot write the record file %s\n", rec);
        else
            std::fprintf(record, "# velto input record\n");
        record_last_ms = 0;
    }
    present(1);
    return 0;
}

static void sdl_close(void)
{
    release_hangup();
    if (record) {
        std::fclose(record);
        record = nullptr;
    }
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    // The video subsystem stays up for the rest of the process: shutting it
    // down unloads the display libraries, and a later initgraph finds it
    // ready.  The window itself is gone.
}

// Milliseconds without input or drawing after which a poll waits longer.
static const uint64_t QUIET_MS = 500;
// The wait of a poll once the program has been quiet that long.  Input
// still ends the wait at once; only the number of wake-ups drops.
static const int QUIET_WAIT_MS = 10;

static void sdl_poll(int wait_ms)
{
    SDL_Event e;
    int got = 0;
    if (hangup_pending) {
        hangup_pending = 0;
        quit_asked();
    }
    uint64_t now = SDL_GetTicks64();
    if (frame_dirty) last_activity = now;
    // While the mouse driver holds a short click's release back, the input
    // after it stays queued here (platform/mouse.h).
    int held = mouse_input_held();
    while (!held && SDL_PollEvent(&e)) {
        handle(e);
        got = 1;
        held = mouse_input_held();
    }
    if (got || held) last_activity = now;
    // Frames are shown at most every 15 ms while the program keeps drawing.
    if (now - last_present >= 15 || expose_pending) present(0);
    if (got || wait_ms <= 0) return;
    if (held) {
        SDL_Delay(1);
        return;
    }
    if (now - last_activity >= QUIET_MS && wait_ms < QUIET_WAIT_MS) wait_ms = QUIET_WAIT_MS;
    if (SDL_WaitEventTimeout(&e, wait_ms)) {
        last_activity = SDL_GetTicks64();
        handle(e);
        while (!mouse_input_held() && SDL_PollEvent(&e)) handle(e);
    }
}

static void sdl_sleep_ms(unsigned long ms) { SDL_Delay((Uint32)ms); }

static void sdl_warp(int x, int y)
{
    if (window) SDL_WarpMouseInWindow(window, x * scale + scale / 2, y * scale + scale / 2);
}

const screen_ops sdl_screen = {
    "sdl", sdl_open, sdl_close, sdl_poll, sdl_now_ms, sdl_sleep_ms, sdl_warp,
};
