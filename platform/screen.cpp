// Choosing the screen back end, the calls that go through it, quit requests
// and the PNG writer of the frame buffer.
#include "platform/screen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <png.h>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen_replay.h"
#include "platform/timer.h"

// Null while no back end is open. It is set only after open has succeeded, and the calls below
// test it before they go through it.
static const screen_ops *active;
static char last_error[256];
static char title[SCREEN_TITLE_SIZE] = "velto";
static int quit_pending;
// Means something only together with quit_pending; once set, it stays until the next screen_open.
static int quit_is_forced;

unsigned long real_now_ms(void)
{
    // Set on the first call only, so times count from there; the steady clock does not jump when
    // the system time is changed.
    static const auto start = std::chrono::steady_clock::now();
    return (unsigned long)std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now() - start)
        .count();
}

void screen_set_error(const char *msg)
{
    std::snprintf(last_error, sizeof last_error, "%s", msg ? msg : "");
}

const char *screen_error(void) { return last_error; }

int screen_open(void)
{
    if (active) return 0;
    const char *replay = std::getenv("VELTO_REPLAY");
    const screen_ops *ops;
    if (replay_pending() || (replay && *replay))
        ops = &replay_screen;
    else
        ops = &sdl_screen;
    // Clears what an earlier run left behind, such as the ended keyboard and the forced quit that
    // a replay leaves when its queue runs out.
    quit_pending = 0;
    quit_is_forced = 0;
    keyboard_clear();
    keyboard_set_ended(0);
    mouse_init();
    if (ops->open() != 0) return 1;
    active = ops;
    active->set_title(title);
    // Comes after active is set, because screen_now_ms has now switched from real time to the back
    // end's own clock.
    timer_reset();
    return 0;
}

void screen_close(void)
{
    if (!active) return;
    const screen_ops *ops = active;
    // Cleared before the back end shuts down, so a screen call made during close finds no open
    // screen.
    active = nullptr;
    ops->close();
    timer_reset();
}

int screen_is_open(void) { return active != nullptr; }

const char *screen_name(void) { return active ? active->name : ""; }

void screen_poll(int wait_ms)
{
    if (active) active->poll(wait_ms);
    timer_deliver();
}

unsigned long screen_now_ms(void) { return active ? active->now_ms() : real_now_ms(); }

void screen_sleep_ms(unsigned long ms)
{
    if (!active) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        timer_deliver();
        return;
    }
    // Waits in steps of at most 10 ms. In replay each poll adds 1 ms itself: a sleep of 25 from
    // time 100 passes 111 and 122 and ends at 126, just past the end time of 125.
    unsigned long end = active->now_ms() + ms;
    for (;;) {
        unsigned long now = active->now_ms();
        if (now >= end) break;
        unsigned long left = end - now;
        // Keep input and the window alive while waiting.
        active->poll(0);
        active->sleep_ms(left < 10 ? left : 10);
        timer_deliver();
        // With the screen closed during the wait, the next now_ms call would go through a null
        // pointer.
        if (!active) break;
    }
    timer_deliver();
}

void screen_warp_pointer(int x, int y)
{
    if (active) active->warp_pointer(x, y);
}

void screen_set_title(const char *text)
{
    std::snprintf(title, sizeof title, "%s", text ? text : "");
    if (active) active->set_title(title);
}

const char *screen_title(void) { return title; }

picture_place fit_picture(int w, int h)
{
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    picture_place p;
    // Wider than 4:3: the height is the limit; otherwise the width.
    if ((long long)w * SCREEN_H > (long long)h * SCREEN_W) {
        // Adding half the divisor rounds to the nearest pixel. A 1920x1080 window gives a width of
        // 1440 and so bars of 240 at each side; a height of 500 gives 667, not 666.
        p.h = h;
        p.w = (int)(((long long)h * SCREEN_W * 2 + SCREEN_H) / (SCREEN_H * 2));
    } else {
        p.w = w;
        p.h = (int)(((long long)w * SCREEN_H * 2 + SCREEN_W) / (SCREEN_W * 2));
    }
    if (p.w < 1) p.w = 1;
    if (p.h < 1) p.h = 1;
    p.x = (w - p.w) / 2;
    p.y = (h - p.h) / 2;
    return p;
}

// The picture pixel along one axis whose scaled span holds the centre of
// window pixel pos: floor((pos - start + 1/2) * size / span), held inside.
static int picture_axis(int pos, int start, int span, int size)
{
    // Doubling keeps the half pixel in whole numbers. With start 240, span 1440 and size 640,
    // window pixel 1000 gives 1521 * 640 / 2880 = 338.
    long long twice = 2LL * (pos - start) + 1;
    if (twice < 0) return 0;
    long long v = twice * size / (2LL * span);
    return v >= size ? size - 1 : (int)v;
}

void window_to_picture(const picture_place &p, int wx, int wy, int *x, int *y)
{
    *x = picture_axis(wx, p.x, p.w, SCREEN_W);
    *y = picture_axis(wy, p.y, p.h, SCREEN_H);
}

int quit_requested(void) { return quit_pending; }

int quit_forced(void) { return quit_pending && quit_is_forced; }

void clear_quit_request(void)
{
    // A forced request cannot be withdrawn, since no input would come to end the program later.
    if (!quit_is_forced) quit_pending = 0;
}

void post_quit_request(int forced)
{
    quit_pending = 1;
    // Only ever raised here: an ordinary request that follows a forced one does not weaken it.
    if (forced) quit_is_forced = 1;
}

int screen_write_png(const char *path)
{
    if (!path || !*path) return 1;
    FILE *f = std::fopen(path, "wb");
    if (!f) return 1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Also reached when only the info struct failed; libpng accepts the null pointers here and
        // frees what exists.
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return 1;
    }
    static unsigned char row[SCREEN_W * 3];
    // libpng reports errors by jumping back here, so this must precede the calls that write. png,
    // info and f do not change afterwards and are still valid for the cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return 1;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, SCREEN_W, SCREEN_H, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < SCREEN_H; y++) {
        for (int x = 0; x < SCREEN_W; x++) {
            // The mask keeps the index inside the 16 palette entries whatever the buffer holds.
            const unsigned char *rgb = palette_rgb[frame_buffer[y][x] & 15];
            row[3 * x] = rgb[0];
            row[3 * x + 1] = rgb[1];
            row[3 * x + 2] = rgb[2];
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only now, so a failing fclose counts as a failed write.
    return std::fclose(f) == 0 ? 0 : 1;
}
