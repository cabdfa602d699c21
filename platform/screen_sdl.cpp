// The interactive screen: an SDL2 window that shows the frame buffer through
// the 16-colour palette.  The window opens at an integer scale (VELTO_SCALE,
// brought down to the largest that fits the display, or the largest that
// fits at most 4) and may be resized: the 640x480 picture is then scaled to
// the largest size that fits with its aspect kept, black bars at the sides,
// by the back end itself, so that every window pixel shows exactly the
// picture pixel that a pointer there is reported at (window_to_picture).
// The mouse pointer is an arrow drawn over the picture each time it is
// shown, never into the frame buffer.  The window is presented only when
// the frame buffer or the pointer changed, and an idle poll waits for
// events instead of spinning: about a millisecond while the program draws
// or gets input, up to 10 ms once it has been quiet for half a second
// (input ends a wait at once either way).  VELTO_RECORD names a file that
// receives every input event in the replay format (screen_replay.cpp).
#include "platform/screen.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "platform/keyboard.h"
#include "platform/keycodes.h"
#include "platform/mouse.h"

static SDL_Window *window;
static SDL_Renderer *renderer;
static SDL_Texture *texture;
static int scale = 1;
// The window's size, the renderer's drawable size (the same unless the
// display scales windows) and where the picture lies in the latter.
static int win_w = SCREEN_W, win_h = SCREEN_H;
static int out_w, out_h;
static picture_place place = {0, 0, SCREEN_W, SCREEN_H};
static int texture_w, texture_h;
// The scaled picture as uploaded: out_w x out_h pixels, bars black.
static std::vector<uint32_t> scaled;
// The picture column of each drawable column and row of each row (-1 in
// the bars).
static std::vector<int> column_of, row_of;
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

// Takes in the window's size and its drawable size after a change and
// places the picture in them.
static void update_layout(void)
{
    SDL_GetWindowSize(window, &win_w, &win_h);
    if (SDL_GetRendererOutputSize(renderer, &out_w, &out_h) != 0) {
        out_w = win_w;
        out_h = win_h;
    }
    if (win_w < 1) win_w = 1;
    if (win_h < 1) win_h = 1;
    if (out_w < 1) out_w = 1;
    if (out_h < 1) out_h = 1;
    place = fit_picture(out_w, out_h);
}

// A window position in drawable pixels.
static void to_drawable(int wx, int wy, int *dx, int *dy)
{
    *dx = (int)((long long)wx * out_w / win_w);
    *dy = (int)((long long)wy * out_h / win_h);
}

// The frame-buffer pixel under a window position.
static void window_pixel(int wx, int wy, int *x, int *y)
{
    int dx, dy;
    to_drawable(wx, wy, &dx, &dy);
    window_to_picture(place, dx, dy, x, y);
}

// Mouse position of an event in frame-buffer pixels.
static void pointer_move(int wx, int wy)
{
    int x, y;
    window_pixel(wx, wy, &x, &y);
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
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_layout();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            expose_pending = 1;
        break;
    case SDL_MOUSEWHEEL: {
        int steps = e.wheel.y;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        if (steps == 0) break;
        mouse_event_wheel(steps);
        char line[32];
        std::snprintf(line, sizeof line, "wheel %d", steps);
        record_line(line);
        break;
    }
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

// Makes the texture and the scaling tables fit the drawable size.  0 done,
// 1 the texture could not be made.
static int fit_texture(void)
{
    if (texture && texture_w == out_w && texture_h == out_h) return 0;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                out_w, out_h);
    if (!texture) return 1;
    texture_w = out_w;
    texture_h = out_h;
    scaled.assign((size_t)out_w * out_h, palette_argb[0]);
    column_of.assign(out_w, -1);
    row_of.assign(out_h, -1);
    int x, y;
    for (int c = place.x; c < place.x + place.w; c++) {
        window_to_picture(place, c, place.y, &x, &y);
        column_of[c] = x;
    }
    for (int r = place.y; r < place.y + place.h; r++) {
        window_to_picture(place, place.x, r, &x, &y);
        row_of[r] = y;
    }
    return 0;
}

// Scales the composed picture into the upload buffer; rows that repeat
// the row above are copied whole.
static void scale_picture(void)
{
    const int *cols = column_of.data();
    for (int r = place.y; r < place.y + place.h; r++) {
        uint32_t *dst = &scaled[(size_t)r * out_w];
        if (r > place.y && row_of[r] == row_of[r - 1]) {
            std::memcpy(dst + place.x, dst - out_w + place.x, sizeof(uint32_t) * place.w);
            continue;
        }
        const uint32_t *src = &argb[row_of[r] * SCREEN_W];
        for (int c = place.x; c < place.x + place.w; c++) dst[c] = src[cols[c]];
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
    if (fit_texture() != 0) return;
    for (int i = 0; i < SCREEN_H * SCREEN_W; i++)
        argb[i] = palette_argb[(&frame_buffer[0][0])[i] & 15];
    if (on) draw_pointer(px, py);
    scale_picture();
    SDL_UpdateTexture(texture, nullptr, scaled.data(), out_w * (int)sizeof(uint32_t));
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

// Largest whole scale at which the window fits the display (at least 1).
static int fitting_scale(void)
{
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) return 1;
    int s = r.w / SCREEN_W;
    if (r.h / SCREEN_H < s) s = r.h / SCREEN_H;
    return s < 1 ? 1 : s;
}

// Scale from VELTO_SCALE (1-8), brought down to the largest that fits the
// display; without it the largest that fits, at most 4.
static int choose_scale(void)
{
    int fits = fitting_scale();
    const char *v = std::getenv("VELTO_SCALE");
    if (v && *v) {
        int s = std::atoi(v);
        if (s >= 1 && s <= 8) return s < fits ? s : fits;
    }
    return fits > 4 ? 4 : fits;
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
    window = SDL_CreateWindow(screen_title(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              SCREEN_W * scale, SCREEN_H * scale,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window) renderer = SDL_CreateRenderer(window, -1, 0);
    for (int i = 0; i < 16; i++)
        palette_argb[i] = 0xFF000000u | ((uint32_t)palette_rgb[i][0] << 16) |
                          ((uint32_t)palette_rgb[i][1] << 8) | palette_rgb[i][2];
    if (renderer) {
        SDL_SetWindowMinimumSize(window, SCREEN_W / 2, SCREEN_H / 2);
        update_layout();
        fit_texture();
    }
    if (!texture) {
        char msg[256];
        std::snprintf(msg, sizeof msg, "cannot open the window: %s", SDL_GetError());
        screen_set_error(msg);
        sdl_close();
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_ShowWindow(window);
    catch_hangup();
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    // Where the real pointer is at the start: over the window, the driver's
    // pointer starts there.
    int gx, gy, wx, wy;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window, &wx, &wy);
    pointer_inside = gx >= wx && gy >= wy && gx < wx + win_w && gy < wy + win_h;
    if (pointer_inside) {
        int x, y;
        window_pixel(gx - wx, gy - wy, &x, &y);
        mouse_event_move(x, y);
    }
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
    texture_w = texture_h = 0;
    scaled.clear();
    scaled.shrink_to_fit();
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

// Puts the real pointer on the middle of the window pixels that show
// frame-buffer pixel (x, y).
static void sdl_warp(int x, int y)
{
    if (!window) return;
    long long dx = place.x + ((2LL * x + 1) * place.w) / (2 * SCREEN_W);
    long long dy = place.y + ((2LL * y + 1) * place.h) / (2 * SCREEN_H);
    SDL_WarpMouseInWindow(window, (int)(dx * win_w / out_w), (int)(dy * win_h / out_h));
}

static void sdl_title(const char *text)
{
    if (window) SDL_SetWindowTitle(window, text);
}

const screen_ops sdl_screen = {
    "sdl", sdl_open, sdl_close, sdl_poll, sdl_now_ms, sdl_sleep_ms, sdl_warp, sdl_title,
};
