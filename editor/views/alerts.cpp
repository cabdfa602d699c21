#include "editor/views/alerts.h"

#include <cstdio>

#include "editor/views/status.h"
#include "ui/dialog.h"
#include "ui/mousefnc.h"

void alert(alert_place where, const char *text)
{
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
