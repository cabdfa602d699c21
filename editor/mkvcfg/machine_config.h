// The configuration for this machine: POV-Ray renders the frames
// (frameNNNN.png); the wrapper velto-build joins those of the last render
// with ffmpeg into PROJECT.mp4; the player is mpv or ffplay, the image
// viewer feh or ImageMagick's display; the text editor is the one the user
// chose, run by the wrapper velto-edit (in a terminal window of its own
// where the editor's window has no terminal); three render presets of
// growing size.  mkvcfg writes it as the example's velto.cfg, velto-import
// as an imported project's.
#ifndef EDITOR_MKVCFG_MACHINE_CONFIG_H
#define EDITOR_MKVCFG_MACHINE_CONFIG_H

#include "model/globals.h"

// Fills d with the configuration above.  0 done; 1 a setting does not fit
// its field, and *too_long names that setting's text.
int machine_config(gbl_data *d, const char **too_long);

#endif
