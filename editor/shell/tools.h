// The tool commands of the Render menu, the user programs, the help viewer
// and the start of another program.  The editor never waits for another
// program.  By default it runs the render driver and the tools beside
// itself (editor/shell/render_job.h, editor/shell/tool_jobs.h); with the hand-over
// (editor/shell/run_mode.h) it saves its working state, leaves graphics mode and
// replaces itself with the render driver or the swap runner, which start
// the editor again with "/s" when they are done.
#ifndef EDITOR_TOOLS_H
#define EDITOR_TOOLS_H

// Starts "zefd.exe" (swap_typ 1) or the tool (0) of the command line in
// cmd (macros expanded here).  Beside the editor the render driver gets
// "--beside-editor" before the editor's vector and the range of strt_frm,
// stop_frm, step_frm; a tool is the command's first word.  With the
// hand-over, control goes to zefd.exe or vtswap.exe and, once the program
// is started, this does not return (a failed start prints "exec error:
// ..." and ends the editor with code 1); a hand-over while programs run
// beside the editor is refused.  Returns 1 when nothing was started because
// of an error (shown), 0 when the user cancelled the Verify question or
// the program runs beside the editor.
int ChainProgram(int swap_typ);

// Sets the environment of the program handed over to: VELTO_RECORD and
// VELTO_REPLAY removed, or VELTO_REPLAY set to the first file named by
// VELTO_REPLAY_NEXT (a ':'-separated list, which loses that file).
void handover_environment();

// Render menu: the image viewer on the current frame's image, the text
// editor on the scene template, the animation builder and the player.
void ViewFrame();
void EditSource();
void BuildAnim();
void PlayAnim();
// Runs a user program's command (expanded once here, once more by the
// hand-over, so %M% gives the current frame number).
void UserProgram(const char *command);
// The Render menu's user lines: UserProgram with usr1cmd .. usr3cmd.
void user_program1();
void user_program2();
void user_program3();

// The File menu's Help: the help viewer in a terminal window (xterm of
// 80x25, or x-terminal-emulator), or in the editor's terminal when it has
// one: that first with the hand-over (through the swap runner), only
// without a display beside the editor.  With neither the message line
// says "No terminal ...".
void help_program();
// The Help command (File menu, "?", "H", F1): help_program.
void showhelp();

#endif
