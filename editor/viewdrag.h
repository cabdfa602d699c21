// Presses in the 3D view.  The view tools and path editing that follow a
// press come with the path editing tools; here a press in the view is
// recognised and followed until release, so that it reaches no other
// tracker.
#ifndef EDITOR_VIEWDRAG_H
#define EDITOR_VIEWDRAG_H

// 1 when the screen point lies inside the 3D view's client area.
int in_view(int x, int y);

#endif
