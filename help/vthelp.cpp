// vthelp: the text-mode viewer of the system's documentation "veltodoc.txt".
#include "document.h"
#include "viewer.h"

#include "platform/fatal_exit.h"

// The viewer's fatal-error funnel: gives the terminal back, then ends with
// status (the reason was reported where it was found: the loader's through
// help_error, the terminal's by console_open).
[[noreturn]] static void fatal(int status)
{
    console_close();
    fatal_exit(stdout, status, "");
}

int main()
{
    char path[1200];
    if (load_document(find_document(path, (int)sizeof path)) != 0) fatal(1);
    if (console_open("vthelp") != 0) fatal(1);
    run_viewer();
    console_close();
    console_reraise();
    return 0;
}
