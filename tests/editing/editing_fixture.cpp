/*
 * Runs the editor inside a test and checks what it did. SetUp puts copies of the test data in a
 * scratch directory and resets the global editor state, start brings the editor up, and TearDown
 * undoes both. Several helpers touch nothing on screen themselves: they return script lines in the
 * form queue takes, to be played later. Results are read back either as the saved project text or
 * as text found in a screenshot.
 */
#include "tests/editing/editing_fixture.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "editor/document/document.h"
#include "editor/commands/fileio.h"
#include "editor/shell/main_loop.h"
#include "editor/views/views.h"
#include "editor/views/listprov.h"
#include "editor/shell/startup.h"
#include "editor/document/undo.h"
#include "editor/commands/command_state.h"
#include "editor/shell/shutdown.h"
#include "model/writer.h"
#include "platform/font8x8.h"
#include "platform/screen.h"
#include "platform/screen_replay.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/lwindow.h"
#include "model/lists.h"
#include "ui/mousefnc.h"

std::string editing_data_dir() { return VELTO_EDITING_TEST_DIR "/data"; }

static void copy_file(const std::string &from, const std::string &to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

void EditingTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(enter_scratch("/tmp/velto_editing_XXXXXX"));
    copy_file(editing_data_dir() + "/velto.syn", dir + "/velto.syn");
    copy_file(editing_data_dir() + "/scene.zef", dir + "/scene.zef");
    replay_reset();
    clear_quit_request();
    quit_flag = 0;
    // These globals outlive a test, so they are put back to -1 here, before the editor starts.
    doc.current_cpts = -1;
    cmds.path_tool = -1;
}

void EditingTest::TearDown()
{
    // CleanUp runs only after Initialize has returned, and before the scratch directory is left.
    if (started) CleanUp();
    started = false;
    undo_reset();
    replay_reset();
    clear_quit_request();
    quit_flag = 0;
    leave_scratch(false);
}

void EditingTest::start(bool with_scene)
{
    queue({"wait 1"});
    Initialize();
    // Set before the scene is opened, so that TearDown still cleans up when the assertion below
    // ends this method early.
    started = true;
    if (with_scene) {
        snprintf(file_nm, sizeof file_nm, "%s", "SCENE");
        ASSERT_EQ(obj_open(), 0);
        reset_winds();
    }
    // Done last, so a test begins with an empty undo history even after a scene was loaded.
    undo_reset();
}

std::string EditingTest::saved_text()
{
    std::string path = dir + "/saved_check.zef";
    create_objfile(path.c_str());
    std::ifstream in(path);
    std::string line, text;
    // Lines beginning "// Saved" are dropped, so two saves compare equal when only those differ.
    while (std::getline(in, line))
        if (line.rfind("// Saved", 0) != 0) text += line + "\n";
    return text;
}

std::vector<std::string> EditingTest::snap_then(const std::string &name, const std::string &key)
{
    return {"wait 30", "snapshot " + dir + "/" + name, "key " + key};
}

// Palette index of an RGB pixel; -1 when it is none of the 16 colours.
static int palette_index(const unsigned char *rgb)
{
    for (int i = 0; i < 16; i++)
        if (memcmp(palette_rgb[i], rgb, 3) == 0) return i;
    return -1;
}

bool EditingTest::snapshot_has(const std::string &name, const std::string &text)
{
    png_image img;
    memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    std::string path = dir + "/" + name;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    // The format must be set between the two libpng calls: it decides the buffer size and gives
    // three packed bytes per pixel.
    img.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) return false;
    int w = (int)img.width, h = (int)img.height;
    std::vector<int> px((size_t)w * h);
    for (int i = 0; i < w * h; i++) px[i] = palette_index(&rgb[(size_t)i * 3]);
    int tw = (int)text.size() * FONT_W;
    for (int y = 0; y + FONT_H <= h; y++) {
        for (int x = 0; x + tw <= w; x++) {
            // The text may have any palette colour: the first lit glyph pixel sets fg, later lit
            // ones must match it, and unlit ones must differ. Unlit pixels met before that pass
            // unchecked.
            int fg = -2;
            bool ok = true;
            for (size_t c = 0; ok && c < text.size(); c++) {
                const unsigned char *g = font8x8_glyph((unsigned char)text[c]);
                for (int r = 0; ok && r < FONT_H; r++) {
                    for (int b = 0; ok && b < FONT_W; b++) {
                        int p = px[(size_t)(y + r) * w + x + (int)c * FONT_W + b];
                        bool on = g[r] & (0x80 >> b);
                        if (on && fg == -2) fg = p;
                        ok = on ? p == fg : p != fg || fg == -2;
                    }
                }
            }
            // Blank or empty text leaves fg at -2 and an off-palette colour gives -1, so neither
            // counts as found.
            if (ok && fg >= 0) return true;
        }
    }
    return false;
}

std::vector<std::string> click_dialog_button(int right, int top, int width, int height, int gx,
                                             int gy, int bwidth, int dy)
{
    // A throwaway dialog of the same geometry yields the button's position; the caller's diag is
    // put back afterwards.
    Dialog *outer = diag;
    diag = new Dialog(right, top, width, height, 8, 7);
    Control *c = add_diag_control("x", gx, gy, bwidth, nullptr);
    // dy is added before halving, so a dy of 10 moves the click down 5 pixels.
    int x = (c->x1 + c->x2) / 2, y = (c->y1 + dy + c->y2) / 2;
    delete diag;
    diag = outer;
    std::string at = std::to_string(x) + " " + std::to_string(y);
    return {"wait 20", "move " + at, "wait 5", "press", "wait 30", "release", "wait 30"};
}

std::vector<std::string> pick_menu(const char *name, int k)
{
    Control *c = cfind(name, 1);
    int x = c->x1 + 12;
    // k counts from 1 in rows of 12 pixels: k = 1 gives y1 + 7, k = 3 gives y1 + 31.
    int y = c->y1 - 2 + 3 + (k - 1) * 12 + 6;
    std::string at = std::to_string(x) + " " + std::to_string(y);
    return {"move " + at, "wait 5", "click " + at, "wait 300"};
}

std::vector<std::string> retype(const std::string &text)
{
    std::vector<std::string> lines = {"key Home", "key Ctrl+D"};
    // Empty text sends just the two keys.
    if (!text.empty()) lines.push_back("type " + text);
    return lines;
}

void select_object(const char *name)
{
    int row = 0;
    // A null or unknown name runs through the whole list, giving the row just past the last
    // object.
    for (s_object *po = start_object; po && !(name && strcmp(po->oname, name) == 0);
         po = po->nxt_object)
        row++;
    views.objw1.set_sel(row);
    set_obj();
}

void select_path(const char *name)
{
    int row = 0;
    for (s_path *pp = start_path; pp && !(name && strcmp(pp->pname, name) == 0); pp = pp->nxt_path)
        row++;
    views.pthw1.set_sel(row);
    set_path();
}
