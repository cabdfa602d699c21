/*
 * Feeds scripted input to the running editor and checks the outcome, either in the pixels of a
 * snapshot PNG or in the key list of current_object. drive() takes event lines such as those
 * click_at() builds, and cell_x() and cell_y() supply timeline coordinates for them. The key
 * helpers walk the live list, so they answer for whichever object is current at the call.
 */
#include "tests/keytools/tool_fixture.h"

#include <cstring>

#include "editor/views/views.h"
#include "editor/views/timeline.h"
#include "model/globals.h"
#include "platform/font8x8.h"
#include "platform/screen.h"
#include "platform/screen_replay.h"
#include "tests/screen_png.h"
#include "ui/lwindow.h"
#include "ui/mousefnc.h"

void drive(const std::vector<std::string> &events)
{
    for (const std::string &e : events) ASSERT_EQ(replay_push(e.c_str()), 0) << e;
    ASSERT_EQ(replay_push("wait 5"), 0);
    // Queued last as an end mark: once getkey() returns it, the events before it have been taken.
    // A '~' among the events would stop the loop early.
    ASSERT_EQ(replay_push("key ~"), 0);
    // The cap keeps a lost end mark from hanging the test.
    for (int i = 0; i < 10000; i++) {
        int k = getkey();
        if (k == '~' || k == 0) break;
    }
}

std::vector<std::string> click_at(int x, int y)
{
    std::string at = std::to_string(x) + " " + std::to_string(y);
    return {"move " + at, "wait 5", "press", "wait 20", "release", "wait 20"};
}

int cell_x(int f)
{
    // With tx 100, top_line 1 and cw 8, frame 3 gives 100 + 5 + 16 + 4 = 125, the middle of its
    // cell.
    return views.frmwind.tx + 5 + (f - views.frmwind.top_line) * (int)views.frmwind.cw +
           (int)views.frmwind.cw / 2;
}

int cell_y(int r)
{
    if (r < 0) return views.frmwind.ty + 6;
    // Key row 0 starts three row heights down: with ty 50 and lrh 10 its middle is 50 + 30 + 5 =
    // 85.
    return views.frmwind.ty + (r + 3) * lrh + lrh / 2;
}

int png_count(const std::string &png, int x0, int y0, int x1, int y1, int c)
{
    int w = 0, h = 0;
    std::vector<unsigned char> px = read_rgb(png, &w, &h);
    int n = 0;
    // Both corners are inclusive; the far one is clipped to the image, the near one must not be
    // negative.
    for (int y = y0; y <= y1 && y < h; y++)
        for (int x = x0; x <= x1 && x < w; x++)
            n += memcmp(&px[((size_t)y * w + x) * 3], palette_rgb[c & 15], 3) == 0;
    return n;
}

bool png_shows_text(const std::string &png, const char *text, int c)
{
    int w = 0, h = 0;
    std::vector<unsigned char> px = read_rgb(png, &w, &h);
    if (px.empty()) return false;
    int tw = (int)strlen(text) * FONT_W;
    auto is_c = [&](int x, int y) {
        const unsigned char *p = &px[((size_t)y * w + x) * 3];
        return memcmp(p, palette_rgb[c & 15], 3) == 0;
    };
    for (int y = 0; y + FONT_H <= h; y++) {
        for (int x = 0; x + tw <= w; x++) {
            bool ok = true;
            for (int i = 0; ok && text[i]; i++) {
                const unsigned char *g = font8x8_glyph((unsigned char)text[i]);
                // Bit 7 is the leftmost pixel, so a row of 0x80 wants colour c at b = 0 and
                // another colour in the other columns.
                for (int r = 0; ok && r < FONT_H; r++)
                    for (int b = 0; ok && b < FONT_W; b++)
                        ok = is_c(x + i * FONT_W + b, y + r) == (((g[r] >> (7 - b)) & 1) != 0);
            }
            if (ok) return true;
        }
    }
    return false;
}

key *find_key(int f, unsigned c)
{
    if (!current_object) return nullptr;
    for (key *pk = current_object->first_key; pk; pk = pk->nxt_key)
        if (pk->frame_nbr == f && pk->key_cd == c) return pk;
    return nullptr;
}

int key_count()
{
    int n = 0;
    if (current_object)
        for (key *pk = current_object->first_key; pk; pk = pk->nxt_key) n++;
    return n;
}

bool keys_in_order()
{
    if (!current_object) return true;
    // Equal neighbouring frames count as ordered.
    for (key *pk = current_object->first_key; pk && pk->nxt_key; pk = pk->nxt_key)
        if (pk->nxt_key->frame_nbr < pk->frame_nbr) return false;
    return true;
}
