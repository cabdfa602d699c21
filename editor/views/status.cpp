#include "editor/views/status.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "editor/command_ids.h"
#include "editor/document/document.h"
#include "editor/document/fileio_write.h"
#include "editor/document/undo.h"
#include "editor/views/views.h"
#include "platform/bounded_text.h"
#include "platform/memory.h"
#include "platform/screen.h"
#include "ui/controls.h"
#include "ui/mousefnc.h"
#include "ui/window.h"

// Characters that fit on the message line: its client width in 8-pixel
// characters, and never more than the 80-character buffer allows.
static int message_columns()
{
    int cols = (views.tw1.bx - views.tw1.tx - views.tw1.leftmargin - views.tw1.rightmargin) / 8;
    if (cols < 10 || cols > 79) cols = 79;
    return cols;
}

void message(const char *text)
{
    if (!views.tw1.made) return;
    views.message_shows_progress = 0;
    int keep = views.tw1.forecolor;
    if (text[0] == '!') {
        views.tw1.forecolor = RED;
        text++;
    }
    views.tw1.message(text);
    views.tw1.forecolor = keep;
}

void compose_title_line(char *out, int size)
{
    static const char sep[] = " - ";
    // Unsaved changes put a "*" in front of the name.
    const char *mark = project_changed() ? "*" : "";
    int width = message_columns() - (int)(strlen(mark) + strlen(sep) + strlen(VELTO_TITLE));
    if (width < 4) width = 4;
    char name[FILE_NAME_SIZE];
    fit_file_name(name, sizeof name, file_nm, width);
    // Shown in upper case as DOS names are, however the name was given (a
    // file picked from the list keeps the case it has on disk).
    for (char *p = name; *p; p++) *p = (char)toupper((unsigned char)*p);
    snprintf(out, size, "%s%s%s%s", mark, name, sep, VELTO_TITLE);
}

void compose_window_title(char *out, int size)
{
    char name[FILE_NAME_SIZE];
    copy_cut(name, file_nm, sizeof name);
    for (char *p = name; *p; p++) *p = (char)toupper((unsigned char)*p);
    snprintf(out, size, "%s%s - velto", project_changed() ? "*" : "", name);
}

void show_window_title()
{
    char title[SCREEN_TITLE_SIZE];
    compose_window_title(title, sizeof title);
    if (strcmp(title, screen_title()) != 0) screen_set_title(title);
}

void show_progress_line(const char *text, int permille)
{
    if (!views.tw1.made) return;
    if (permille < 0) permille = 0;
    if (permille > 1000) permille = 1000;
    // The rows a message covers (twindow::message), so that the next
    // message leaves nothing of the bar.
    views.tw1.activate();
    int w = views.tw1.bx - views.tw1.tx;
    int top = views.tw1.topmargin,
        bottom = views.tw1.topmargin + textheight("H") + views.tw1.vspace;
    m_hide_cursor();
    setfillstyle(SOLID_FILL, views.tw1.backcolor);
    bar(0, top, w, bottom);
    int inner = views.tw1.bx - views.tw1.rightmargin - (views.tw1.tx + views.tw1.leftmargin);
    int filled = (int)((long)(inner + 1) * permille / 1000);
    if (filled > 0) {
        setfillstyle(SOLID_FILL, LIGHTGREEN);
        bar(0, top, filled - 1, bottom);
    }
    setcolor(views.tw1.forecolor);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(views.tw1.leftmargin, views.tw1.topmargin, text);
    m_show_cursor();
    views.message_shows_progress = 1;
}

void clr_message()
{
    if (views.title_stand_in && views.title_stand_in()) return;
    char line[FILE_NAME_SIZE];
    compose_title_line(line, sizeof line);
    message(line);
}

void show_status()
{
    if (!views.outwind.made) return;
    views.outwind.clrscr();
    views.outwind.cursy = views.outwind.topmargin;
    Control *stop = control_by_id(CMD_STOP_RENDER);
    if (stop && (ctl_msk & RENDER_GROUP))
        stop->Show();
    else
        views.outwind.print("free %ld", coreleft());
}
