// The orderly end of the editor, also before the hand-over replaces it
// with another program.
#ifndef EDITOR_SHUTDOWN_H
#define EDITOR_SHUTDOWN_H

// Stops playback, frees the scene and the panel, closes the windows and
// leaves graphics mode.  Safe to call twice.
void CleanUp();

#endif
