// The camera record; the camera's motion is the object named "camera",
// its view matrix get_view (motion/transform.h).
#ifndef MODEL_CAMERA_H
#define MODEL_CAMERA_H

class s_object;

class Camera {
public:
    float dist;
    int safex1, safey1, safex2, safey2; // safe-frame rectangle
    int safeok;
    int sky, up, right;
    s_object *cobj; // the camera object, found by name on first use
    Camera()
        : dist(2.0f), safex1(0), safey1(0), safex2(0), safey2(0), safeok(0), sky(2), up(2),
          right(0), cobj(nullptr)
    {}
};

#endif
