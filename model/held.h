// Numbers that come from files are held to what the code can compute
// with, by one rule for every reader: NaN reads as 0, an infinity as the
// limit on its side, and every value is held within the field's limits
// (a 0 from NaN too, when 0 lies outside them).
#ifndef MODEL_HELD_H
#define MODEL_HELD_H

// Frame numbers read from files: the timeline, the render ranges and the
// key arithmetic all stay well inside int with frames in this range.
const int FRAME_LIMIT = 1000000;
// Key values and the box sizes of objects: far beyond any scene, and small
// enough that interpolation, easing and transforms stay finite in float.
const float VALUE_LIMIT = 1.0e6f;

// v held to lo..hi by the rule above (lo <= hi).
double held(double v, double lo, double hi);
// The same as a float.
float held_float(double v, float lo, float hi);
// The same truncated toward zero to an int (lo and hi are ints, so the
// conversion is always defined).
int held_int(double v, int lo, int hi);

#endif
