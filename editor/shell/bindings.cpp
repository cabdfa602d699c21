// The editor's input bindings: the keys of the main loop and the lines of
// the pull-down menus, each naming the command it runs.
#include "editor/shell/bindings.h"

#include <iterator>

#include "editor/command_ids.h"
#include "editor/shell/run_mode.h"
#include "model/globals.h"
#include "platform/bounded_text.h"
#include "platform/keycodes.h"
#include "ui/controls.h"

// The whole keyboard of the main loop: codes as getkey returns them.
struct key_binding {
    // Compared for equality, so a letter that should work in both cases needs two rows.
    int code;
    int id;
};

// Searched from the top and the first match wins, so a second row for the same code would have no
// effect. Several codes may share a command: 'A', 'a' and the space bar all give CMD_PLAY.
static const key_binding key_table[] = {
    {K_ESC, CMD_ESCAPE},
    {'Q', CMD_QUIT},
    {'q', CMD_QUIT},
    {'?', CMD_HELP},
    {'H', CMD_HELP},
    {'h', CMD_HELP},
    {K_F1, CMD_HELP},
    {'A', CMD_PLAY},
    {'a', CMD_PLAY},
    {'F', CMD_FRONT},
    {'f', CMD_FRONT},
    {'R', CMD_RIGHT},
    {'r', CMD_RIGHT},
    {'T', CMD_TOP},
    {'t', CMD_TOP},
    {'P', CMD_PERSP},
    {'p', CMD_PERSP},
    {'N', CMD_NEW},
    {'n', CMD_NEW},
    {'S', CMD_SAVE},
    {'s', CMD_SAVE},
    {ctrl_key('z'), CMD_UNDO},
    {ctrl_key('y'), CMD_REDO},
    // Frame stepping and playback on keys the table above leaves free.
    {K_RIGHT, CMD_NEXT},
    {K_LEFT, CMD_PREV},
    {K_HOME, CMD_FIRST},
    {K_END, CMD_LAST},
    {K_SPACE, CMD_PLAY},
};

// Import comes last, so that no line of the others moves (replays and
// tests choose them by their place).
static const menu_line file_lines[] = {
    {"New", CMD_NEW},   {"Open", CMD_OPEN}, {"Save", CMD_SAVE},    {"About", CMD_ABOUT},
    {"Help", CMD_HELP}, {"Quit", CMD_QUIT}, {"Import", CMD_IMPORT}};
// "New" here is CMD_NEW_OBJECT, not the CMD_NEW of the File menu. Rows without a third value get a
// null shown, so menu_choice uses their caption.
static const menu_line object_lines[] = {{"New", CMD_NEW_OBJECT},
                                         {"Edit", CMD_EDIT_OBJECT},
                                         {"Copy", CMD_COPY_OBJECT},
                                         {"Delete", CMD_DELETE_OBJECT},
                                         {"Links", CMD_LINK_OBJECT}};
// A row's place is its choice number: "Flip X" is the fifth line, so choice 5 gives CMD_FLIP_X.
static const menu_line path_lines[] = {{"New", CMD_NEW_PATH},   {"Edit", CMD_EDIT_PATH},
                                       {"Copy", CMD_COPY_PATH}, {"Delete", CMD_DELETE_PATH},
                                       {"Flip X", CMD_FLIP_X},  {"Flip Y", CMD_FLIP_Y},
                                       {"Flip Z", CMD_FLIP_Z}};

// Called each time the menu is built, so the line follows gdata.cmd_verify without the table
// changing.
static const char *verify_caption() { return gdata.cmd_verify ? "Verify is ON" : "Verify is OFF"; }
static const char *handover_caption()
{
    return handover_mode() ? "Hand-over is ON" : "Hand-over is OFF";
}

// The three user captions point into gdata, so a label edited in the Configure menu shows the next
// time this menu opens.
static const menu_line render_lines[] = {{"View current frame", CMD_VIEW_FRAME},
                                         {"Edit source", CMD_EDIT_SOURCE},
                                         {"Preview 1", CMD_RENDER_PREVIEW1},
                                         {"Preview 2", CMD_RENDER_PREVIEW2},
                                         {"Final", CMD_RENDER_FINAL},
                                         {"Build", CMD_BUILD},
                                         {"Play", CMD_PLAY_ANIM},
                                         {gdata.usr1def, CMD_USER1},
                                         {gdata.usr2def, CMD_USER2},
                                         {gdata.usr3def, CMD_USER3}};
// The user lines keep the padding they have always been shown with.
static const menu_line configure_lines[] = {{"Preview 1", CMD_SET_PREVIEW1},
                                            {"Preview 2", CMD_SET_PREVIEW2},
                                            {"Final", CMD_SET_FINAL},
                                            {nullptr, CMD_VERIFY, verify_caption},
                                            {"Images", CMD_SET_IMAGES},
                                            {"Animation", CMD_SET_ANIMATION},
                                            {"Raytracer", CMD_SET_RAYTRACER},
                                            {"Builder", CMD_SET_BUILDER},
                                            {"Player", CMD_SET_PLAYER},
                                            {"Image viewer", CMD_SET_VIEWER},
                                            {"Text editor", CMD_SET_EDITOR},
                                            {"User 1     ", CMD_SET_USER1},
                                            {"User 2      ", CMD_SET_USER2},
                                            {"User 3      ", CMD_SET_USER3},
                                            {nullptr, CMD_HANDOVER, handover_caption}};

// The tables follow their arrays because std::size needs the complete array; the count then
// follows when a line is added. The extern declaration in bindings.h gives these const objects
// external linkage, which they would not have by default.
const menu_table file_menu = {file_lines, (int)std::size(file_lines)};
const menu_table object_menu = {object_lines, (int)std::size(object_lines)};
const menu_table path_menu = {path_lines, (int)std::size(path_lines)};
const menu_table render_menu = {render_lines, (int)std::size(render_lines)};
const menu_table configure_menu = {configure_lines, (int)std::size(configure_lines)};

int key_command_id(int code)
{
    for (const key_binding &k : key_table)
        if (k.code == code) return k.id;
    return CMD_NONE;
}

// The most lines of a menu (the Configure menu has 15).
static const int MENU_LINES_MAX = 16;

// Builds one text from the menu's lines, lets the pick list choose a number and maps it back to a
// command. It only returns the id; the caller runs it, by which time the pick list has been
// destroyed.
int menu_choice(int button, const menu_table &menu)
{
    Control *btn = control_by_id(button);
    if (!btn) return CMD_NONE;
    const menu_line *lines = menu.lines;
    // Lines past MENU_LINES_MAX are neither shown nor accepted as a choice, so a longer menu needs
    // a larger limit.
    int count = menu.count < MENU_LINES_MAX ? menu.count : MENU_LINES_MAX;
    // Starts empty because append_cut adds to what is there. The longest fixed menu, Configure,
    // takes at most 192 characters: 147 of captions and 3 around each of 15 lines.
    char text[320] = "";
    for (int i = 0; i < count; i++) {
        append_cut(text, " ", sizeof text);
        // shown must be tested first, since the lines that have it carry a null caption. The File
        // menu's text starts " New \r Open \r".
        append_cut(text, lines[i].shown ? lines[i].shown() : lines[i].caption, sizeof text);
        append_cut(text, " \r", sizeof text);
    }
    PickList pl(btn->x1, btn->y1, text, nullptr, 0);
    int choice = pl.TrackList();
    // Choices count from 1 and the array from 0: choice 2 of the File menu is lines[1], CMD_OPEN.
    // A number outside 1..count gives CMD_NONE.
    return choice >= 1 && choice <= count ? lines[choice - 1].command : CMD_NONE;
}
