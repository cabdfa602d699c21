// One evaluation of motion: the frame it evaluates and the scratch state
// the evaluators keep while they run.  Every function of motion/ is given
// its context and reads nothing of an evaluation anywhere else, so two
// contexts (two frames) may be evaluated side by side.  Each program keeps
// its own: the editor one at its current frame (editor_motion), the
// generator one for each frame it writes.
//
// What motion does not keep here is the animation itself and its per-frame
// cache in each object (pos, rot, scl and compute_flag, cleared by
// clear_compute): an object list holds the values of one frame at a time.
#ifndef MOTION_MOTION_CONTEXT_H
#define MOTION_MOTION_CONTEXT_H

class s_object;
class chain_link; // one object of a link chain (transform.cpp)

// Largest number of control points bezier_point accepts: every path the
// editor and the reader allow (MAX_BEZPOINT), in the editor and the
// generator alike.
const int MAX_EVALPOINT = 11;

// Room for the evaluator's stop message (bezier_error).
const int BEZIER_ERROR_SIZE = 128;

// The ease gain of key values; a path's time is eased with the gain 1.
const float EASE_FACTOR = 1.3f;

class motion_context {
public:
    int frame;                // the frame evaluated
    int camview;              // 1 while get_view computes the camera's matrix
    s_object *initial_object; // first object of the link chain being computed
    chain_link *chain;        // the objects of that chain, innermost first
    float ease_factor;        // gain of the ease cubic: EASE_FACTOR, 1 for a path's time
    int co[MAX_EVALPOINT];    // binomial coefficients of the degree being evaluated
    // The first stop of the evaluator since the context was made or last
    // emptied: the message as the program prints it when it ends ("n value
    // too large (10.000000) in bezier calculation\n"), "" while there was
    // none.  Written only by bezier_point; the programs read it and end
    // through their fatal.
    char bezier_error[BEZIER_ERROR_SIZE];

    explicit motion_context(int at_frame = 1)
        : frame(at_frame), camview(0), initial_object(nullptr), chain(nullptr),
          ease_factor(EASE_FACTOR), co{}, bezier_error{}
    {}
};

#endif
