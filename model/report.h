// The model's error report and, in the editor, its alert hook.
#ifndef MODEL_REPORT_H
#define MODEL_REPORT_H

#include "model/flavour.h"

// Reports a reading error.  The editor formats "%s  line %d" with
// g_line_nbr (only the text while g_line_nbr is 0: no line was read yet)
// and passes it to err_report_fn; the generator prints
// "ERROR: %s at line %d\n" on standard output and sets g_err_flg.
void err_msg(const char *text);

#if VELTO_IS_EDITOR
typedef void (*report_fn)(const char *text);
// Where the editor's err_msg text goes (the editor connects its alert box);
// by default the text is printed on standard output with a newline.
extern report_fn err_report_fn; // set by editor/shell/startup.cpp; called by err_msg (report.cpp)
// Where the model's editor-only alerts go ("Maximum points reached", ...);
// by default printed like err_report_fn.
extern report_fn alert_fn; // set by editor/shell/startup.cpp; called by path.cpp and writer.cpp
// Where the model's status-line texts go ("Writing file...", and "" to
// clear the line); by default nowhere.
extern report_fn message_fn; // set by editor/shell/startup.cpp and mkvcfg; called by writer, config
// The default of err_report_fn and alert_fn.
void print_report(const char *text);
#endif

#endif
