// zefd's own lines, all through one reporter.  The programs zefd runs write
// to the same outputs and often end without a line end (POV-Ray's
// "==== [R" progress cut off by a failure); a line of zefd's own always
// starts on a line of its own there and in zefd.log.  The reporter alone
// writes zefd's prefix (zefd_line_prefix, platform/render_files.h), by
// which the editor and the tools tell zefd's lines from the programs'.
#ifndef VELTO_DRIVER_ZEFD_REPORT_H
#define VELTO_DRIVER_ZEFD_REPORT_H

// Which of zefd's outputs a line goes to.
enum report_stream { REPORT_OUT = 1, REPORT_ERR = 2 };

// The longest text of one report, prefix included; what is longer is cut.
const int report_max = 3072;

// Prints zefd_line_prefix ("ZEFD: ") and the text made from `format` as
// printf does to the output `to`, with a line end added when it has none.
// When the output stands in the middle of a line a program left
// unfinished, the line begins on the next line.  A text that starts with
// "\n" keeps its empty line before the prefix.
void zefd_report(report_stream to, const char *format, ...) __attribute__((format(printf, 2, 3)));

// The same for a text of zefd's own without the prefix: the key prompt, the
// usage text, the reason of a failed run ("execute error: ...").
void zefd_report_plain(report_stream to, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

#endif
