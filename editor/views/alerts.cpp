/*
 * Sends an alert to a box or the message line; the selection checks raise a box and return 1 to
 * refuse.
 */
#include "editor/views/alerts.h"

#include <cstdio>

#include "editor/views/status.h"
#include "editor/document/document.h"
#include "model/globals.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"

int check_object()
{
    if (current_object) return 0;
    alert(ALERT_BOX, "No object selected");
    return 1;
}

int check_path()
{
    if (doc.current_path) return 0;
    alert(ALERT_BOX, "Select a path in the path list first.");
    return 1;
}

void alert(alert_place where, const char *text)
{
    // The message line branch adds its own mark, so a kept one would show as "!!".
    if (text[0] == '!') text++;
    if (where == ALERT_BOX) {
        alert_diag(text);
        return;
    }
    char line[300];
    std::snprintf(line, sizeof line, "!%s", text);
    message(line);
    if (where == ALERT_LINE_HELD) {
        m_wait_release();
        clr_message();
    }
}
