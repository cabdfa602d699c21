// The pieces of the hand-over to another program that need no screen: the
// argument vector built from the command line and the text shown for
// confirmation when Verify is on.
#ifndef EDITOR_CHAIN_ARGS_H
#define EDITOR_CHAIN_ARGS_H

const int CHAIN_MAX_WORDS = 27;                  // words of a command
const int CHAIN_ARGV_SIZE = CHAIN_MAX_WORDS + 3; // program, project, words, end mark
const int VERIFY_SHOWN = 35;                     // characters shown by Verify
const int VERIFY_TEXT_SIZE = VERIFY_SHOWN + 4;   // with "..." and the NUL

// Builds argv (CHAIN_ARGV_SIZE entries): prog, project, then the words of
// words, split in place at blanks (a run of blanks is one separator; tabs
// do not separate; a NAME_BLANK of macros.h becomes a blank of its word),
// then a null end mark.  A word that names an existing
// file in other letter case is changed in place to the file's real name,
// since the programs started do not look names up case-insensitively.
// Returns the number of entries before the end mark; -1 when the command
// has more than CHAIN_MAX_WORDS words (argv is then unusable).
int chain_argv(const char *prog, const char *project, char *words, char **argv);

// The command as Verify shows it: its first VERIFY_SHOWN characters,
// followed by "..." when it is longer.  out holds VERIFY_TEXT_SIZE bytes.
void verify_text(const char *command, char *out);

#endif
