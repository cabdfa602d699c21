// The tool commands of the Render menu, the user programs, the help viewer
// and the hand-over to another program.  The editor never waits for
// another program: it saves its working state, leaves graphics mode and
// replaces itself with the render driver or the swap runner, which start
// the editor again with "/s" when they are done.
#ifndef EDITOR_TOOLS_H
#define EDITOR_TOOLS_H

// Hands control to "zefd.exe" (swap_typ 1) or "vtswap.exe" (0) with the
// command line in cmd (macros expanded here).  Returns 1 when nothing was
// started because of an error (shown), 0 when the user cancelled the
// Verify question; once the program is started it does not return (a
// failed start prints "exec error: ..." and ends the editor with code 1).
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

// The File menu's Help: the help viewer through the swap runner; in the
// editor's terminal when it has one, else in a terminal window (xterm of
// 80x25, or x-terminal-emulator) that the swap runner waits for; without a
// display for such a window the message line says "No terminal ...".
void help_program();

#endif
