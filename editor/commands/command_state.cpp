/*
 * Defines cmds, whose starting values are the header's member initialisers.
 */
#include "editor/commands/command_state.h"

editor_commands cmds;
