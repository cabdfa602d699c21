// Start-up, the command-line step and shut-down of the editor, and the
// wholesale resets after the scene changed (New, file load, restart).
#ifndef EDITOR_STARTUP_H
#define EDITOR_STARTUP_H

// Graphics, mouse, initial state, windows and the syntax file.  Ends the
// program through fatal with exit code 1 (graphics, a window the toolkit
// could not make) or 2 (no mouse), the message on standard output; sets
// quit_flag when the syntax file fails.
void Initialize();
// The command-line step: "/s" restores the working state from the swap
// file, "UNTITLED" opens nothing, any other first argument is the project
// file to open (upper-cased, given the default extension).
void command_line_step(int argc, char **argv);
// Everything main does after Initialize: the "/s" restart or the project
// file named by argv[1], the configuration load, the main loop and CleanUp.
// Returns the exit code (0).
int run_editor(int argc, char **argv);
#endif
