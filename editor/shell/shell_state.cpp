/*
 * The one shell record that dialogs, rendering and macros share.
 */
#include "editor/shell/shell_state.h"

editor_shell shell;
