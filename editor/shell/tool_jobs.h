// Tools beside the editor: the image viewer, the animation builder, the
// player, the text editor, the user programs and the help viewer run as
// children of the editor, whose window stays and takes input meanwhile.
// A tool's output goes to tool_log_file in the project directory; when it
// ends, a failure (a status other than 0, or a message the tool left as
// the hand-back message) is shown in red; and when the project file changed on disk
// while it ran (a text editor saved it), the editor offers to load it
// again, asking first when that would lose unsaved changes.
#ifndef EDITOR_TOOL_JOBS_H
#define EDITOR_TOOL_JOBS_H

extern const char *const tool_log_file; // "tools.log"

const int TOOL_SLOTS = 8; // tools running at once

// How a tool runs (flags of start_tool_beside).
enum tool_flag {
    TOOL_IN_TERMINAL = 1, // in the editor's terminal, not writing tool_log_file
    TOOL_QUIET = 2,       // its end is not said (the help viewer's terminal
                          // window, whose status tells nothing)
};

// Starts the tool argv[0] (found as the swap runner finds programs) with
// the arguments after it, as the tool_flag bits in flags say.  Its output
// is appended to tool_log_file, which is emptied first when no other tool
// runs, after a line naming the command.  0 started; 1 not started, the
// reason shown in red ("Tool NAME failed to start: REASON").
int start_tool_beside(char *const argv[], int flags);
// Number of tools running.
int tools_running();
// Run between inputs (the input poll's idle hook, outside dialogs): says
// how each tool that ended did, and offers to load the project again when
// its file changed meanwhile.
void tools_idle();

#endif
