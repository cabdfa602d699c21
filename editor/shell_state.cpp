/*
 * Defines the global shell object that other code shares.
 */
#include "editor/shell_state.h"

// Static storage, so zeroed before any constructor runs.
editor_shell shell;
