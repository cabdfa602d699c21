// The editor's wireframe 3D view: a window that keeps a zoom step and a
// screen origin for each of five views (front, right, top, perspective,
// camera), draws a background grid and projects 3D points onto the screen.
#ifndef UI_XWINDOW_H
#define UI_XWINDOW_H

#include "model/vector.h"
#include "ui/window.h"

// An integer screen point.
class point2D {
public:
    int x, y;
    point2D() : x(0), y(0) {}
};

// Saved zoom step and origin of one view.
struct view_setting {
    int zoom_set;
    int Xorg, Yorg;
};

// Views of cur_view.
const int VIEW_FRONT = 0, VIEW_RIGHT = 1, VIEW_TOP = 2, VIEW_PERSP = 3, VIEW_CAMERA = 4;
const int VIEW_COUNT = 5;

// Zoom steps of a view: 1 to 15 are usable, step 8 is 1:1.
const int ZOOM_STEPS = 17;

class xwindow : public simplewindow {
public:
    int cur_view;                   // 0 front, 1 right, 2 top, 3 perspective, 4 camera
    float cur_zoom;                 // pixels per world unit of the current view
    view_setting views[VIEW_COUNT]; // saved zoom step and origin of each view
    int zoom_set;                   // zoom step of the current view
    int grid_on, path_on, obj_on, link_on;
    int persp_tool;  // perspective mouse tool
    int p_r1, p_r2;  // perspective angles, degrees
    float p_zoom;    // zoom of the perspective view
    int p_dist;      // eye distance of the perspective view
    Tarray persp_ta; // rotation of the perspective view

    xwindow();
    // Draws the window and starts every view centred at zoom step 8 in the
    // top view.  Returns 1.
    int make(const char *header, int fc, int bc, int topx, int topy, int botx, int boty);
    // Switches views, keeping each view's own zoom step and origin; clears.
    void setview(int new_view);
    void setzoom(float new_zoom);
    void shiftX(int del);
    void shiftY(int del);
    void togglegrid();
    void togglepath();
    void toggleobj();
    void togglelink();
    // Builds persp_ta from p_r1 (about z) and p_r2 (about x), in degrees.
    void load_persp_ta();
    // World to client coordinates at cur_zoom (y grows downwards).
    void ToScreenCoord(float *x, float *y);
    // The same with the products truncated to int before the origin is added.
    void ToScreenCoord(int *x, int *y);
    // Client position of an already transformed point in the current view.
    point2D map2d(point3D p3D);
    point2D map3d(Tarray ta, point3D p);
    // One segment of a polyline transformed by ta, in the current colour;
    // in the camera view only when both ends lie in front of the camera.
    // The caller hides the pointer.
    void line3d(Tarray ta, point3D p1, point3D p2);
    void draw3Dpoly(int colr, int np, Tarray inta, point3D *pa, int closed);
    // The ground square of the perspective and camera views.
    void PlaneGrid();
    // Redraws the empty view: background, outline and grid.
    void clrscr();
    void Line(int x1, int y1, int x2, int y2, int colr);
    // Marks a control point at a client position; drawing it twice removes it.
    void DrawScreenControlPoint(int x, int y, int hilight);
    void DrawControlPoint(int x, int y, int hilight);
    void DrawLine(float x1, float y1, float x2, float y2, int mode);
    void DrawCross(float x, float y);
    // Text in the bottom-left corner of the view.
    void ShowMessage(const char *msg);
    void ShowInt(int nbr);
    void ShowNumber(float nbr);
};

// One zoom step in (dir +1) or out (-1) within steps 1 to 15, then the
// host redraws the scene (ui_hooks::draw_scene).
void zoom(int dir, xwindow *wnd);
// zoom about the client point (cx, cy): the origin moves so that the point
// of the view there stays there.  Nothing changes at the last step.
void zoom_at(int dir, xwindow *wnd, int cx, int cy);

#endif
