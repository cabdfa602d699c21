// Input through the replay screen: getkey's rules, the key codes, the mouse
// driver services, the timer vector and virtual time, and the replay
// format itself (snapshots, the end of input, bad lines).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <png.h>
#include <unistd.h>

#include "platform/memory.h"
#include "tests/gfx/gfx_fixture.h"

using Input = GfxTest;

static int key_pending_while_tracking;

TEST_F(Input, KeyPressedWhileButtonHeldComesAfterRelease)
{
    open_screen({"move 30 40", "press", "key a", "wait 50", "release", "key b"});
    key_pending_while_tracking = 0;
    hooks_seen.on_press = [](int x, int y) {
        EXPECT_EQ(30, x);
        EXPECT_EQ(40, y);
        if (keyboard_pending()) key_pending_while_tracking = 1;
    };
    ticks = 42;
    EXPECT_EQ('a', getkey());
    EXPECT_EQ(1, key_pending_while_tracking);
    int x, y;
    EXPECT_EQ(0, m_status(&x, &y));
    // One press: one message reset, the trackers on every pass.
    EXPECT_EQ(1, hooks_seen.clear_message);
    EXPECT_GE(hooks_seen.track_drag, 50);
    EXPECT_EQ(0, ticks);
    EXPECT_EQ('b', getkey());
    EXPECT_EQ(1, hooks_seen.clear_message);
}

static int follower_calls, follower_mask, follower_x, follower_y;

// A tracking routine as getkey hands a press to: it reads the mouse again
// and follows the press to its release, noting what it saw first and the
// farthest x the pointer had while the button was down.
static void follow_press(int x, int y)
{
    (void)x;
    (void)y;
    int px, py;
    int mask = m_status(&px, &py);
    if (follower_calls++ == 0) {
        follower_mask = mask;
        follower_x = px;
        follower_y = py;
    }
    while (mask != 0 && !quit_forced()) {
        if (px > follower_x) follower_x = px;
        mask = m_status(&px, &py);
    }
}

// Playback's wait for the next frame, which ends at a press.
static void wait_like_playback()
{
    int x, y;
    for (int i = 0; i < 100 && m_status(&x, &y) == 0; i++) delay(1);
}

TEST_F(Input, ShortClickIsSeenWholeByThePollAndTheTrackingAfterIt)
{
    // A click of no length (press and release come together) with each
    // button, found by getkey's own poll or first by playback's wait; the
    // pointer moves away right after it.
    struct {
        const char *click;
        int mask;
        int playing;
    } cases[] = {
        {"click 30 40", 1, 0}, {"click 30 40 right", 2, 0}, {"click 30 40 middle", 4, 0},
        {"click 30 40", 1, 1}, {"click 30 40 right", 2, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.click) + (c.playing ? " during playback" : ""));
        closegraph();
        replay_reset();
        hooks_seen.clear_message = 0;
        open_screen({c.click, "move 200 100", "key a"});
        follower_calls = follower_mask = follower_x = follower_y = 0;
        hooks_seen.on_press = follow_press;
        anim_flag = c.playing;
        hooks_seen.on_tick = c.playing ? wait_like_playback : nullptr;
        EXPECT_EQ('a', getkey());
        anim_flag = 0;
        // Seen once, as one press with its button, where it was made.
        EXPECT_EQ(1, hooks_seen.clear_message);
        EXPECT_EQ(1, follower_calls);
        EXPECT_EQ(c.mask, follower_mask);
        EXPECT_EQ(30, follower_x);
        EXPECT_EQ(40, follower_y);
        int x, y;
        EXPECT_EQ(0, m_status(&x, &y));
        EXPECT_EQ(200, x);
    }
}

TEST_F(Input, ShortPressLastsItsMinimumFromTheFirstQueryThatSawIt)
{
    // The click comes in while the program only sleeps: its 40 ms count
    // from the query that reports it, not from its arrival.
    open_screen({"click 5 6", "click 7 8", "key a"});
    delay(500);
    int x, y;
    unsigned long start = screen_now_ms();
    EXPECT_EQ(1, m_status(&x, &y));
    while (m_status(&x, &y) != 0) ASSERT_LT(screen_now_ms() - start, 100ul);
    EXPECT_GE(screen_now_ms() - start, 40ul);
    EXPECT_EQ(1, m_release(0, &x, &y));
    // A program held up after the first query still finds the press down
    // in the next two, however long the hold-up was.
    while (m_status(&x, &y) == 0) ASSERT_LT(screen_now_ms() - start, 200ul);
    EXPECT_EQ(7, x);
    delay(300);
    EXPECT_EQ(1, m_status(&x, &y));
    EXPECT_EQ(1, m_status(&x, &y));
    EXPECT_EQ(0, m_status(&x, &y));
    EXPECT_EQ(1, kbhit());
    EXPECT_EQ('a', getch());
}

TEST_F(Input, PressNoQueryReportsStopsHoldingInputBack)
{
    // A program that reads only keys still gets them after a click, and
    // the click is reported once to the next query.
    open_screen({"click 5 6", "key a"});
    EXPECT_EQ('a', getch());
    int x, y;
    EXPECT_EQ(1, m_status(&x, &y));
    EXPECT_EQ(0, m_status(&x, &y));
}

TEST_F(Input, QuitFlagSetWhileTrackingReturnsZeroWithoutReadingKeys)
{
    open_screen({"move 5 5", "press", "key a", "release", "key b"});
    hooks_seen.on_press = [](int, int) { quit_flag = 1; };
    EXPECT_EQ(0, getkey());
    EXPECT_EQ(1, keyboard_pending());
    EXPECT_EQ('a', getch());
}

TEST_F(Input, KeyCodes)
{
    open_screen({"key F1",        "key Left",  "key a",        "key A",         "key Enter",
                 "key CtrlEnter", "key Tab",   "key ShiftTab", "key Backspace", "key Esc",
                 "key Ctrl+D",    "key Home",  "key Up",       "key End",       "key Down",
                 "key Del",       "key Right", "key F10",      "key Alt+X",     "key 0339",
                 "key 97",        "key 5",     "type hi there"});
    int expected[] = {315, 331, 97,  65,  13,  10,  9,   271, 8,        27,
                      4,   327, 328, 335, 336, 339, 333, 324, 256 + 45, 339,
                      97,  '5', 'h', 'i', ' ', 't', 'h', 'e', 'r',      'e'};
    for (int code : expected) EXPECT_EQ(code, getkey());
    // Input over: the screen asks to quit, getkey returns 0.
    EXPECT_EQ(0, getkey());
    EXPECT_TRUE(quit_requested());
    EXPECT_TRUE(quit_forced());
}

TEST_F(Input, PlaybackTicksWhileIdle)
{
    open_screen({"wait 100", "key q"});
    anim_flag = 1;
    EXPECT_EQ('q', getkey());
    // One TickFrame per idle pass; the wait spans many passes.
    EXPECT_GE(hooks_seen.tick, 20);
}

TEST_F(Input, ShowAndHideAreGuardedByTheFlag)
{
    open_screen();
    EXPECT_EQ(0, m_visible);
    EXPECT_FALSE(mouse_pointer_shown());
    m_show_cursor();
    m_show_cursor();
    EXPECT_EQ(1, mouse_service_calls(1));
    EXPECT_TRUE(mouse_pointer_shown());
    m_hide_cursor();
    EXPECT_EQ(0, m_visible);
    EXPECT_FALSE(mouse_pointer_shown());
    m_hide_cursor();
    EXPECT_EQ(1, mouse_service_calls(2));
    // No hide depth: one show undoes any number of hides.
    m_show_cursor();
    EXPECT_TRUE(mouse_pointer_shown());
    // Reset hides the pointer and clears the flag.
    EXPECT_EQ(3, m_reset());
    EXPECT_EQ(0, m_visible);
    EXPECT_FALSE(mouse_pointer_shown());
}

TEST_F(Input, NoMouseSettingMakesResetReportNoDriver)
{
    open_screen();
    setenv("VELTO_NO_MOUSE", "1", 1);
    EXPECT_EQ(0, m_reset());
    unsetenv("VELTO_NO_MOUSE");
    EXPECT_EQ(3, m_reset());
}

TEST_F(Input, MouseServices)
{
    open_screen({"move 10 20", "press", "release", "move 30 40", "press right", "release right",
                 "press", "release", "move 500 470", "wait 1000"});
    int x, y;
    EXPECT_EQ(0, m_status(&x, &y));
    EXPECT_EQ(10, x);
    EXPECT_EQ(20, y);
    EXPECT_EQ(1, m_status(&x, &y));
    // Each short click shows down for the driver's minimum press (40 ms,
    // 1 ms a query here) before the input after it comes in.
    for (int i = 0; i < 200; i++) m_status(&x, &y);
    EXPECT_EQ(2, m_release(0, &x, &y));
    EXPECT_EQ(30, x);
    EXPECT_EQ(40, y);
    EXPECT_EQ(0, m_release(0, &x, &y));
    EXPECT_EQ(1, m_release(1, &x, &y));
    // Limits confine the pointer; reversed limits are put in order.
    m_region(200, 100, 50, 60);
    m_status(&x, &y);
    EXPECT_EQ(200, x);
    EXPECT_EQ(60, y);
    x = 0;
    y = 0;
    m_cursor_set(&x, &y);
    m_status(&x, &y);
    EXPECT_EQ(100, x);
    EXPECT_EQ(50, y);
    m_region(0, 639, 0, 479);
    x = 7;
    y = 8;
    m_cursor_set(&x, &y);
    m_status(&x, &y);
    EXPECT_EQ(7, x);
    EXPECT_EQ(8, y);
}

static int tick_count, chained_count;
static interrupt_handler previous;

TEST_F(Input, TimerTicksRunOnThePollsAndChain)
{
    open_screen({"wait 100000"});
    tick_count = chained_count = 0;
    interrupt_handler bios = getvect(0x1C);
    ASSERT_NE(nullptr, bios);
    setvect(0x1C, [] { chained_count++; });
    previous = getvect(0x1C);
    setvect(0x1C, [] {
        tick_count++;
        previous();
    });
    long c0 = clock();
    delay(1000);
    EXPECT_NEAR(18, tick_count, 1);
    EXPECT_EQ(tick_count, chained_count);
    EXPECT_NEAR(18, clock() - c0, 1);
    // Polls let time pass too: 1 ms each in replay.
    for (int i = 0; i < 1100; i++) kbhit();
    EXPECT_NEAR(38, tick_count, 1);
    setvect(0x1C, bios);
    delay(1000);
    EXPECT_NEAR(38, tick_count, 1);
}

TEST_F(Input, EndOfInputReleasesButtonsAndAsksToQuit)
{
    open_screen({"move 1 1", "press"});
    int x, y;
    m_status(&x, &y);
    EXPECT_EQ(1, m_status(&x, &y));
    EXPECT_FALSE(quit_requested());
    EXPECT_EQ(0, m_status(&x, &y));
    EXPECT_TRUE(quit_forced());
    // A forced request stays; modal loops see Esc.
    clear_quit_request();
    EXPECT_TRUE(quit_requested());
    EXPECT_EQ(1, kbhit());
    EXPECT_EQ(27, getch());
    EXPECT_EQ(27, getch());
    EXPECT_EQ(0, getkey());
}

TEST_F(Input, WindowCloseAsksToQuitAndCanBeWithdrawn)
{
    open_screen({"close", "key x"});
    EXPECT_EQ(0, getkey());
    EXPECT_TRUE(quit_requested());
    EXPECT_FALSE(quit_forced());
    clear_quit_request();
    EXPECT_FALSE(quit_requested());
    EXPECT_EQ('x', getkey());
}

// Decodes an open PNG file into RGB bytes; empty on a decoding error.
static std::vector<unsigned char> decode_png(FILE *f, int *w, int *h)
{
    std::vector<unsigned char> rgb;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::vector<unsigned char>();
    }
    png_init_io(png, f);
    png_read_info(png, info);
    *w = (int)png_get_image_width(png, info);
    *h = (int)png_get_image_height(png, info);
    rgb.resize((size_t)*w * *h * 3);
    for (int y = 0; y < *h; y++) png_read_row(png, &rgb[(size_t)y * *w * 3], nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return rgb;
}

static std::vector<unsigned char> read_png(const char *path, int *w, int *h)
{
    FILE *f = std::fopen(path, "rb");
    if (!f) return std::vector<unsigned char>();
    std::vector<unsigned char> rgb = decode_png(f, w, h);
    std::fclose(f);
    return rgb;
}

TEST_F(Input, SnapshotWritesTheFrameBufferAsPng)
{
    char dir[] = "/tmp/gfx_snapXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir));
    std::string file = std::string(dir) + "/shot one.png";
    std::string line = "snapshot " + file;
    open_screen({"wait 10", line.c_str(), "key z"});
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            frame_buffer[y][x] = (unsigned char)((x / 40 + y / 30) % 16);
    EXPECT_EQ('z', getkey());
    int w = 0, h = 0;
    std::vector<unsigned char> rgb = read_png(file.c_str(), &w, &h);
    ASSERT_EQ(640, w);
    ASSERT_EQ(480, h);
    for (int y = 0; y < SCREEN_H; y += 7)
        for (int x = 0; x < SCREEN_W; x += 5)
            for (int k = 0; k < 3; k++)
                ASSERT_EQ(palette_rgb[frame_buffer[y][x]][k], rgb[((size_t)y * 640 + x) * 3 + k]);
    std::remove(file.c_str());
    rmdir(dir);
}

TEST_F(Input, ReplayFileFromTheEnvironmentAndBadLines)
{
    const char *bad[] = {"move 1",     "press up",      "key NotAKey", "wait -5",
                         "frobnicate", "click 1 2 3 4", "key 256",     "close now"};
    for (const char *l : bad) EXPECT_EQ(1, replay_push(l)) << l;
    EXPECT_FALSE(replay_pending());
    EXPECT_EQ(0, replay_push("# a comment"));
    EXPECT_EQ(0, replay_push("   "));
    EXPECT_FALSE(replay_pending());

    char path[] = "/tmp/gfx_replayXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        std::ofstream out(path);
        out << "# test\r\nclick 3 4\r\nkey F2\r\n";
    }
    setenv("VELTO_REPLAY", path, 1);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(grOk, graphresult());
    EXPECT_STREQ("replay", screen_name());
    EXPECT_EQ(316, getkey());
    closegraph();
    {
        std::ofstream out(path);
        out << "move 1 2\nbogus line\n";
    }
    initgraph(&driver, &mode, "");
    EXPECT_EQ(grNotDetected, graphresult());
    EXPECT_NE(nullptr, std::strstr(screen_error(), "line 2"));
    unsetenv("VELTO_REPLAY");
    std::remove(path);
}

TEST_F(Input, CoreleftReportsAvailableMemory)
{
    long free_bytes = coreleft();
    EXPECT_GT(free_bytes, 1L << 20);
}

TEST_F(Input, KeyNamesOfTheRestOfTheExtendedKeys)
{
    // The names KeyCodes leaves out, in any case, with the DOS codes
    // written out.
    open_screen({"key F2", "key F3", "key F4", "key F5", "key F6", "key F7", "key F8", "key F9",
                 "key PgUp", "key PgDn", "key Ins", "key Space", "key pgdn", "key ESC",
                 "key shifttab"});
    int expected[] = {316, 317, 318, 319, 320, 321, 322, 323, 329, 337, 338, 32, 337, 27, 271};
    for (int code : expected) EXPECT_EQ(code, getkey());
}

static int wheel_calls, wheel_steps, wheel_x, wheel_y;

TEST_F(Input, WheelTurnsGoToTheHostWherePointerIsUnlessAButtonIsHeld)
{
    EXPECT_EQ(1, replay_push("wheel 0"));
    EXPECT_EQ(1, replay_push("wheel up"));
    EXPECT_EQ(1, replay_push("wheel 2 3"));
    open_screen({"move 100 120", "wheel 2", "wheel -3", "wait 20", "move 50 60", "press", "wheel 5",
                 "wait 20", "release", "wait 20", "key a"});
    wheel_calls = wheel_steps = 0;
    ui_host.wheel = [](void *, int x, int y, int steps) {
        wheel_calls++;
        wheel_steps += steps;
        wheel_x = x;
        wheel_y = y;
    };
    EXPECT_EQ('a', getkey());
    // No list window here: the host gets the turns at the pointer; the
    // turn made while the button was down goes with the press.
    EXPECT_GE(wheel_calls, 1);
    EXPECT_EQ(-1, wheel_steps);
    EXPECT_EQ(100, wheel_x);
    EXPECT_EQ(120, wheel_y);
    EXPECT_EQ(0, m_wheel());
}

TEST_F(Input, PictureKeepsItsAspectInAnyWindowAndPointerPositionsMapToIt)
{
    struct {
        int w, h;
        picture_place want;
    } places[] = {
        {640, 480, {0, 0, 640, 480}},   {1280, 960, {0, 0, 1280, 960}},
        {1000, 700, {33, 0, 933, 700}}, {800, 1000, {0, 200, 800, 600}},
        {0, 0, {0, 0, 1, 1}},
    };
    for (const auto &c : places) {
        picture_place p = fit_picture(c.w, c.h);
        EXPECT_EQ(c.want.x, p.x) << c.w << "x" << c.h;
        EXPECT_EQ(c.want.y, p.y) << c.w << "x" << c.h;
        EXPECT_EQ(c.want.w, p.w) << c.w << "x" << c.h;
        EXPECT_EQ(c.want.h, p.h) << c.w << "x" << c.h;
    }
    // A window pixel shows the picture pixel its centre falls into; in the
    // bars the nearest edge pixel.
    struct {
        int w, h, wx, wy, x, y;
    } points[] = {
        {1280, 960, 1001, 121, 500, 60}, {1280, 960, 1279, 959, 639, 479},
        {1000, 700, 33, 0, 0, 0},        {1000, 700, 34, 1, 1, 1},
        {1000, 700, 36, 3, 2, 2},        {1000, 700, 965, 699, 639, 479},
        {1000, 700, 5, 350, 0, 240},     {1000, 700, 999, 350, 639, 240},
    };
    for (const auto &c : points) {
        int x, y;
        window_to_picture(fit_picture(c.w, c.h), c.wx, c.wy, &x, &y);
        EXPECT_EQ(c.x, x) << c.w << "x" << c.h << " at " << c.wx << "," << c.wy;
        EXPECT_EQ(c.y, y) << c.w << "x" << c.h << " at " << c.wx << "," << c.wy;
    }
}

TEST_F(Input, TitleIsKeptForTheWindow)
{
    screen_set_title("*DEMO.ZEF - velto");
    open_screen();
    EXPECT_STREQ("*DEMO.ZEF - velto", screen_title());
    screen_set_title(std::string(300, 'x').c_str());
    EXPECT_EQ((size_t)SCREEN_TITLE_SIZE - 1, std::strlen(screen_title()));
    screen_set_title("velto");
}
