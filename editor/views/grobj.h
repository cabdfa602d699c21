// Scene drawing: objects as wireframe boxes, paths as sampled Bezier
// curves, the control points of the selected path, parent links, and the
// camera's safe frame.  Every redraw is complete; drawing never evaluates
// motion, it uses the matrices cached in the objects for the current frame.
#ifndef EDITOR_GROBJ_H
#define EDITOR_GROBJ_H

#include "model/vector.h"
#include "ui/xwindow.h"

class s_object;
class s_path;
class Camera;

// Colours of the scene.
const int OBJ_COLOR = 7, OBJ_SEL_COLOR = 11, CAMERA_COLOR = 10;
const int PATH_COLOR = 8, PATH_SEL_COLOR = 12, POLY_COLOR = 8, LINK_COLOR = 6;

// Draws the frame number and the scene into xw (no clearing); nothing while
// doc.display_enabled is 0.
void object_draw_all(xwindow *xw);
// Clears views.pxw1 and draws the scene; while a command runs this waits
// for its end (end_update), which draws the scene once.
void obj_redraw();
// Recomputes every object for the current frame (compute_frame) and
// redraws the scene (obj_redraw).
void set_frame();
// Around a command: begin_update holds the scene's redraws, end_update
// draws the scene once if one was held (at the outermost end of nested
// commands).  Drags, playback and the lists' own reactions draw at once.
void begin_update();
void end_update();
void draw_objects(xwindow *xw);
void draw_object(xwindow *dest, int newclr, s_object *po);
void draw_paths(xwindow *xw);
void draw_path(xwindow *dest, int newclr, s_path *pp);
// Control polygon and points of pp; fills views.cpts and views.cpnp.  Flat views only.
void draw_path_ctls(xwindow *dest, s_path *pp);
void draw_links(xwindow *xw);
// The viewing matrix that follows the model transform in xw's view.
Tarray view_matrix(xwindow *xw);

// Computes the camera's safe frame for the main view from the final render
// size; nothing when there is no camera object.
void camera_set_view(Camera *cam);
// Draws the safe frame dotted in dark grey when it is valid.
void camera_safeframe(Camera *cam);

#endif
