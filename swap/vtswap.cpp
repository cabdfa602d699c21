// vtswap: the swap runner.  Runs one program for the editor, waits for
// it, and hands control back to the editor ("velto.exe /s").
//
// Command line: vtswap project-file program { argument }.  The project
// file is not read; the program gets its own name and the arguments after
// it.  When the program cannot be started, or ends at once with a failure,
// the hand-back message file (handback_name) tells the editor, which shows it
// on its message line; a program may leave a message there itself.  Only
// such a failure is reported as a short run with a wait for a key: a tool
// that ended with status 0 has not failed, however short it ran.
#include "platform/dos.h"
#include "platform/fatal_exit.h"
#include "platform/render_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

// Leaves text as the one line of the hand-back message, written to a
// temporary file and renamed, so the editor never reads half a line.  The
// temporary file is created anew: a link planted under its name is
// removed, never written through.  A message that cannot be written is
// only lost.
static void write_handback(const char *text)
{
    char temp[64];
    snprintf(temp, sizeof temp, "%s.tmp", handback_name);
    unlink(temp);
    int fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    FILE *fp = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (!fp) {
        if (fd >= 0) close(fd);
        return;
    }
    int bad = fprintf(fp, "%s\n", text) < 0;
    bad |= fclose(fp) != 0;
    if (bad || rename(temp, handback_name) != 0) remove(temp);
}

int main(int argc, char *argv[])
{
    // vtswap's fatal errors (a short command line, the editor not
    // restarted) end through fatal_exit with the message on standard output.
    if (argc < 3) fatal_exit(stdout, 1, "");

    // A message left from an earlier run is not this run's.
    dos_remove(handback_name);
    printf("Executing %s\n", argv[2]);
    fflush(stdout);
    time_t began = time(nullptr);
    int status = dos_spawnvp(P_WAIT, argv[2], &argv[2]);
    int start_error = status < 0 ? errno : 0;
    if (status < 0) perror(argv[2]);
    time_t ended = time(nullptr);
    int short_run = ended - began < 4;
    char text[300];
    if (status < 0) {
        snprintf(text, sizeof text, "Tool %s failed to start: %s", argv[2], strerror(start_error));
        write_handback(text);
    } else if (short_run && status != 0 && dos_access(handback_name, DOS_F_OK) != 0) {
        // A tool that left a message of its own says best what went wrong.
        snprintf(text, sizeof text, "Tool %s failed at once: exit status %d", argv[2], status);
        write_handback(text);
    }
    // A tool that ended with status 0 did not fail, however short it ran:
    // only a failure waits for a key so that its output can be read.
    if (short_run && status != 0) {
        printf("\nVTSWAP.EXE: short swap time -- possible run error\n");
        printf("    Press any key to continue.");
        dos_wait_key();
    }

    fflush(stdout);
    dos_execlp("velto.exe", "velto.exe", "/s", (char *)nullptr);
    fatal_exit(stdout, 0, "swap failed\n");
}
