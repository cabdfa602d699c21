// The about box of the File menu.
#ifndef EDITOR_ABOUT_H
#define EDITOR_ABOUT_H

// Shows "VELTO Animator 1.4" in a small centred box until "OK" is pressed.
void about();

#endif
