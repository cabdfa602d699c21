/*
 * Defines cmds, which lives in static storage for the whole run.
 */
#include "editor/command_state.h"

editor_commands cmds;
