#include "zefd_report.h"

#include "range_record.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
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

} // namespace

void zefd_report(report_stream to, const char *format, ...)
{
    char text[report_max + 2];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(text, report_max + 1, format, args);
    va_end(args);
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
