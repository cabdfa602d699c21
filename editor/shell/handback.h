// The hand-back message: a program the editor handed over to (the render
// driver, the swap runner) leaves one line of text in the file
// handback_name (platform/render_files.h) in the project directory when
// the render or the tool failed; the editor started again with "/s" shows
// it once, and so does an editor that ran the render or the tool beside
// itself when it ends.
#ifndef EDITOR_HANDBACK_H
#define EDITOR_HANDBACK_H

// Reads the first line of the hand-back message (a longer line is cut),
// removes the file and shows the line on the message line in red.  No
// file, or an empty one, shows nothing.  1 when a line was shown, else 0.
int show_handback_message();

#endif
