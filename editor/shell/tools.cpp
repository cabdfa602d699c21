#include "editor/shell/tools.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "editor/shell/chain_args.h"
#include "editor/document/document.h"
#include "editor/shell/fatal.h"
#include "editor/shell/macros.h"
#include "editor/shell/render_job.h"
#include "editor/shell/run_mode.h"
#include "editor/shell/tool_jobs.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/fileio_swap.h"
#include "editor/shell/shutdown.h"
#include "platform/dos.h"
#include "ui/dialog.h"

// A replay or a recording belongs to this editor process: the programs it
// hands over to, and the editor they start again, get neither
// VELTO_REPLAY nor VELTO_RECORD.  A run that is to go on after the
// hand-over names the next replay files in VELTO_REPLAY_NEXT, separated by
// ':'; each hand-over takes the first of them as the next editor's
// VELTO_REPLAY and passes the rest on, so the list only shrinks and a
// replay can never start itself again.
void handover_environment()
{
    unsetenv("VELTO_RECORD");
    const char *next = getenv("VELTO_REPLAY_NEXT");
    char first[CMD_SIZE] = "";
    char rest[CMD_SIZE] = "";
    if (next) {
        const char *colon = strchr(next, ':');
        int len = colon ? (int)(colon - next) : (int)strlen(next);
        snprintf(first, sizeof first, "%.*s", len, next);
        if (colon) snprintf(rest, sizeof rest, "%s", colon + 1);
    }
    if (first[0])
        setenv("VELTO_REPLAY", first, 1);
    else
        unsetenv("VELTO_REPLAY");
    if (rest[0])
        setenv("VELTO_REPLAY_NEXT", rest, 1);
    else
        unsetenv("VELTO_REPLAY_NEXT");
}

// Runs the command beside the editor: the render driver with the range of
// the render copy's header, or the tool named by the command's first word
// (with the tool_flag bits of tool_flags).  0 started, 1 not.
static int run_beside(int swap_typ, char **argv, int tool_flags)
{
    if (swap_typ != 1) return start_tool_beside(argv + 2, tool_flags);
    char *driver[CHAIN_ARGV_SIZE + 1];
    static char beside[] = "--beside-editor";
    int n = 0;
    driver[n++] = argv[0];
    driver[n++] = beside;
    for (int i = 1; argv[i]; i++) driver[n++] = argv[i];
    driver[n] = nullptr;
    return start_render_beside(driver, strt_frm, stop_frm, step_frm);
}

// ChainProgram, with the tool_flag bits for a tool beside the editor (the
// help viewer runs in the editor's terminal, or quietly in a window).
static int chain_program(int swap_typ, int tool_flags)
{
    int handover = handover_mode();
    const char *prog = swap_typ == 1 ? "zefd.exe" : "vtswap.exe";
    if (expand_command(shell.cmd, CMD_SIZE) != 0) return 1;
    // The words are split in a copy, so shell.cmd keeps the whole command line
    // (for the question below).  A command that cannot be handed over is
    // refused before the question is asked.
    static char words[CMD_SIZE];
    snprintf(words, sizeof words, "%s", shell.cmd);
    char *argv[CHAIN_ARGV_SIZE];
    if (chain_argv(prog, file_nm, words, argv) < 0) {
        char text[64];
        snprintf(text, sizeof text, "!Command has more than %d words", CHAIN_MAX_WORDS);
        tool_message(text);
        return 1;
    }
    if (argv[2] == nullptr) {
        tool_message("!Program not defined");
        return 1;
    }
    if (gdata.cmd_verify) {
        char shown[VERIFY_TEXT_SIZE];
        verify_text(shell.cmd, shown);
        if (confirm_diag(shown, "Run", "Cancel") == 0) return 0;
    }
    if (!handover) return run_beside(swap_typ, argv, tool_flags);
    // The hand-over ends this process: what runs beside it would be left to
    // the program that takes its place.
    if (render_running() || tools_running()) {
        tool_message("!Programs the editor runs are still open: close them first");
        return 1;
    }
    if (write_swapfile() != 0) return 1;
    CleanUp();
    handover_environment();
    fflush(stdout);
    dos_execvp(prog, argv);
    fatal_errno(1, "exec error");
}

int ChainProgram(int swap_typ) { return chain_program(swap_typ, 0); }

// 1 when a file of that name exists (any letter case).
static int file_exists(const char *name) { return dos_access(name, DOS_F_OK) == 0; }

static void copy_cmd(const char *text) { snprintf(shell.cmd, CMD_SIZE, "%s", text); }

// A copy of a configured file name, macro-expanded with capacity 26, that
// must name an existing file; 0 when it does, 1 when the expansion failed
// or the file is missing (shown with the message format fmt).
static int check_pattern(const char *pattern, const char *fmt)
{
    char name[CFG_PATTERN_SIZE];
    snprintf(name, sizeof name, "%s", pattern);
    if (expand_macros(name, CFG_PATTERN_SIZE) != 0) return 1;
    if (!file_exists(name)) {
        char text[80];
        snprintf(text, sizeof text, fmt, name);
        tool_message(text);
        return 1;
    }
    return 0;
}

void ViewFrame()
{
    if (!gdata.viewer[0]) {
        tool_message("!No view program set up");
        return;
    }
    if (gdata.ifile[0] && check_pattern(gdata.ifile, "!Image file %s not found") != 0) return;
    copy_cmd(gdata.viewer);
    ChainProgram(0);
}

void EditSource()
{
    if (!gdata.editor[0]) {
        tool_message("!No edit program set up");
        return;
    }
    if (!pov_in[0]) {
        tool_message("!No source file defined");
        return;
    }
    if (!file_exists(pov_in)) {
        char text[80];
        snprintf(text, sizeof text, "!Source file %s not found", pov_in);
        tool_message(text);
        return;
    }
    // The source file is one word, blanks and all.
    snprintf(shell.cmd, CMD_SIZE, "%s %s", gdata.editor, pov_in);
    size_t name_at = strlen(gdata.editor) + 1;
    if (name_at < strlen(shell.cmd)) keep_name_whole(shell.cmd + name_at);
    ChainProgram(0);
}

void BuildAnim()
{
    if (!gdata.builder[0]) {
        tool_message("!No build program set up");
        return;
    }
    copy_cmd(gdata.builder);
    ChainProgram(0);
}

void PlayAnim()
{
    if (!gdata.player[0]) {
        tool_message("!No player program set up");
        return;
    }
    if (gdata.afile[0] && check_pattern(gdata.afile, "!Animation file %s not found") != 0) return;
    copy_cmd(gdata.player);
    ChainProgram(0);
}

void UserProgram(const char *command)
{
    if (!command[0]) {
        tool_message("!Program not defined");
        return;
    }
    copy_cmd(command);
    if (expand_command(shell.cmd, CFG_CMD_SIZE) != 0) return;
    ChainProgram(0);
}

void user_program1() { UserProgram(gdata.usr1cmd); }
void user_program2() { UserProgram(gdata.usr2cmd); }
void user_program3() { UserProgram(gdata.usr3cmd); }

void showhelp() { help_program(); }

void help_program()
{
    // A terminal window needs a display to open on (a replay runs without
    // one).  Beside the editor a window of its own is seen first; the
    // terminal the editor was started from may lie behind its window.
    const char *x11 = getenv("DISPLAY");
    const char *wayland = getenv("WAYLAND_DISPLAY");
    int display = (x11 && *x11) || (wayland && *wayland);
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && (handover_mode() || !display)) {
        copy_cmd("vthelp.exe");
        chain_program(0, TOOL_IN_TERMINAL | TOOL_QUIET);
        return;
    }
    if (!display) {
        tool_message("!No terminal for the help viewer (no display for a terminal window)");
        return;
    }
    // A terminal window starts the viewer by its own PATH search, so it
    // gets the viewer's full path as found by the system's program lookup.
    char found[MAXPATH * 2];
    char viewer[4096];
    if (dos_find_program("vthelp.exe", found, sizeof found) != 0 || !realpath(found, viewer)) {
        tool_message("!Help viewer vthelp not found");
        return;
    }
    // xterm first: it waits for the viewer and takes a size (the viewer
    // needs 80x25, one line more than its default); else the system's
    // terminal window with its own size.
    char term[MAXPATH * 2];
    const char *size = " -geometry 80x25";
    if (dos_find_program("xterm", term, sizeof term) != 0) {
        size = "";
        if (dos_find_program("x-terminal-emulator", term, sizeof term) != 0) {
            tool_message("!No terminal for the help viewer (xterm, x-terminal-emulator)");
            return;
        }
    }
    if (strchr(viewer, ' ') || strchr(term, ' ') || strchr(viewer, '%') || strchr(term, '%')) {
        tool_message("!Help viewer path holds a blank or '%'");
        return;
    }
    if (snprintf(shell.cmd, CMD_SIZE, "%s%s -e %s", term, size, viewer) >= CMD_SIZE) {
        tool_message("!Expanded macro string too long");
        return;
    }
    // The terminal's exit status tells nothing of the viewer: closing it is
    // not said.
    chain_program(0, TOOL_QUIET);
}
