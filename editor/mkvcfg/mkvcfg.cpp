// mkvcfg: writes a velto.cfg configured for this machine (machine_config)
// with the editor's own configuration writer.
//
// Usage: mkvcfg OUTPUT-FILE.  Exit status 0 when the file was written.
// An argument that starts with "-" is taken for an option, not a file:
// --help prints the usage, any other is refused with it.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "editor/document/config.h"
#include "editor/mkvcfg/machine_config.h"
#include "model/report.h"
#include "platform/fatal_exit.h"

// mkvcfg's one error route: "mkvcfg: ", the printf-style message and a
// line end on standard error.
static void mkvcfg_error(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    fputs("mkvcfg: ", stderr);
    vfprintf(stderr, fmt, args);
    fputc('\n', stderr);
    va_end(args);
}

// The configuration writer's messages (an alert's leading '!' dropped).
static void print_message(const char *text)
{
    mkvcfg_error("%s", text[0] == '!' ? text + 1 : text);
}

int main(int argc, char **argv)
{
    static const char usage[] = "usage: mkvcfg OUTPUT-FILE\n";
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) fatal_exit(stdout, 0, usage);
    if (argc != 2 || argv[1][0] == '-') fatal_exit(stderr, 2, usage);
    message_fn = print_message;
    gbl_data d;
    const char *too_long = nullptr;
    int bad = machine_config(&d, &too_long);
    if (bad) {
        mkvcfg_error("\"%s\" is longer than its field", too_long);
        return 1;
    }
    int result = cfg_save(argv[1], &d);
    if (result != 0) {
        int err = errno;
        const char *what = result == 1 ? "Failed to open %s for output" : "Failed to write %s";
        char text[600];
        snprintf(text, sizeof text, what, argv[1]);
        if (err)
            mkvcfg_error("%s: %s", text, strerror(err));
        else
            mkvcfg_error("%s", text);
        return 1;
    }
    return 0;
}
