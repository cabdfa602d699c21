/*
 * Shows a one-line message file at most once, by deleting it as soon as it has been read.
 */
#include "editor/shell/handback.h"

#include <cstdio>
#include <cstring>

#include "editor/views/alerts.h"
#include "platform/dos.h"
#include "platform/render_files.h"

int show_handback_message()
{
    FILE *fp = dos_fopen(handback_name, "r");
    if (!fp) return 0;
    // "!" for red, then the text.
    char line[256] = "!";
    if (!std::fgets(line + 1, sizeof line - 1, fp)) line[1] = '\0';
    std::fclose(fp);
    // Deleted before the empty-line test, so an empty file goes too.
    dos_remove(handback_name);
    line[1 + std::strcspn(line + 1, "\r\n")] = '\0';
    if (!line[1]) return 0;
    alert(ALERT_LINE, line);
    return 1;
}
