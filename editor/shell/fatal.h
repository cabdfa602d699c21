// The editor's fatal-error funnel: every way the editor ends on an error
// goes through here, so the screen is always put back before the message.
#ifndef EDITOR_FATAL_H
#define EDITOR_FATAL_H

// Leaves graphics mode (harmless when it is not on), prints the
// printf-style message on standard output and ends the editor with status.
[[noreturn]] void fatal(int status, const char *fmt, ...);
// As fatal, with the message "what: " and the text of errno on standard
// error (as perror).
[[noreturn]] void fatal_errno(int status, const char *what);
// Ends the editor through fatal when the toolkit or the path evaluator
// recorded an error it could not go on from; returns when there is none.
void fatal_if_failed();

#endif
