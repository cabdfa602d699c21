#include "zefd_report.h"

#include "range_record.h"

#include "platform/render_files.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

void write_all(int fd, const char *buf, int n)
{
    while (n > 0) {
        ssize_t w = write(fd, buf, (size_t)n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        buf += w;
        n -= (int)w;
    }
}

// Writes the text of `format` and `args` to the output `to`, after
// zefd_line_prefix when `prefixed` (and after the empty lines the text
// starts with).
void report(report_stream to, int prefixed, const char *format, va_list args)
{
    char body[report_max + 1];
    int n = vsnprintf(body, sizeof body, format, args);
    if (n < 0) return;
    char text[report_max + 2];
    int blank = prefixed ? (int)strspn(body, "\n") : 0;
    n = snprintf(text, report_max + 1, "%.*s%s%s", blank, body, prefixed ? zefd_line_prefix : "",
                 body + blank);
    if (n < 0) return;
    if (n > report_max) n = report_max;
    if (n == 0 || text[n - 1] != '\n') text[n++] = '\n';
    text[n] = '\0';
    // What zefd wrote through stdio (a program's log it copied) comes first.
    fflush(stdout);
    fflush(stderr);
    int fd = to == REPORT_ERR ? 2 : 1;
    char record[report_max + 64];
    int len = log_record(to, text, n, record, (int)sizeof record);
    if (len > 0) {
        write_all(fd, record, len);
        log_record_wait();
    } else {
        write_all(fd, text, n);
    }
}

} // namespace

void zefd_report(report_stream to, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    report(to, 1, format, args);
    va_end(args);
}

void zefd_report_plain(report_stream to, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    report(to, 0, format, args);
    va_end(args);
}
