/*
 * Joins the captions into one text, a carriage return ending each line, and runs a PickList on it
 * at the button's corner.
 */
#include "editor/panel_menu.h"

#include "platform/bounded_text.h"
#include "ui/controls.h"

int panel_menu(int id, const char *const *captions, int count)
{
    Control *btn = control_by_id(id);
    if (!btn) return -1;
    char text[320] = "";
    for (int i = 0; i < count; i++) {
        append_cut(text, " ", sizeof text);
        append_cut(text, captions[i], sizeof text);
        append_cut(text, " \r", sizeof text);
    }
    PickList pl(btn->x1, btn->y1, text, nullptr, 0);
    int choice = pl.TrackList();
    // TrackList counts lines from 1: choice 3 returns index 2, and anything outside 1..count
    // returns -1.
    return choice >= 1 && choice <= count ? choice - 1 : -1;
}
