// The model's error report in its editor and generator forms.
#include "model/report.h"

#include <cstdio>

#include "model/globals.h"

#if VELTO_IS_EDITOR
void print_report(const char *text) { std::printf("%s\n", text); }

static void ignore_message(const char *) {}

report_fn err_report_fn = print_report;
report_fn alert_fn = print_report;
report_fn message_fn = ignore_message;

void err_msg(const char *text)
{
    // Before the first line is read (a file that cannot be opened) there
    // is no line to name.
    char line[MSG_SIZE + 40];
    if (g_line_nbr > 0)
        std::snprintf(line, sizeof line, "%s  line %d", text, g_line_nbr);
    else
        std::snprintf(line, sizeof line, "%s", text);
    err_report_fn(line);
}
#else
void err_msg(const char *text)
{
    std::printf("ERROR: %s at line %d\n", text, g_line_nbr);
    g_err_flg = 1;
}
#endif
