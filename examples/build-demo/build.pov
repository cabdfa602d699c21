// Scene template of the built example: zef3 fills the markers for every
// frame.  Every position is written as the editor shows it (z up, the
// camera looking along +y); velto.inc turns the editor's space into
// POV-Ray's, so that the frame is the picture of the editor's camera view.
#version 3.7;
#include "velto.inc"

#declare frame_nr = %f%;
#declare ball_at = <%ball location%>;
#declare ball_rgb = <%ball color%>;
#declare moon_at = <%moon location%>;
#declare camera_at = <%camera location%>;

global_settings { assumed_gamma 1.0 }

// The camera looks at the ball through its link: the turn comes with it.
// The saved file has no picture size until its first render, so the
// picture's shape is the one POV-Ray renders.
velto_camera(camera_at, <%camera rotate%>, <%camera scale%>, image_width, image_height)

light_source { velto_point(<-100, -250, 300>) color rgb 1 }
light_source { velto_point(<200, 100, 150>) color rgb 0.3 shadowless }

sky_sphere {
  pigment {
    gradient velto_point(<0, 0, 1>)
    color_map { [0 color rgb <0.75, 0.85, 1.0>] [0.4 color rgb <0.25, 0.45, 0.9>] }
  }
}

plane {
  velto_point(<0, 0, 1>), -20
  texture {
    pigment { checker color rgb <0.92, 0.9, 0.85> color rgb <0.3, 0.42, 0.38> scale 40 }
    finish { diffuse 0.8 }
  }
}

// the ball rides on the path and changes colour
sphere {
  velto_point(ball_at), 12
  texture {
    pigment { color rgb ball_rgb }
    finish { phong 0.7 phong_size 40 }
  }
}

// the moon follows the ball through its link
sphere {
  velto_point(moon_at), 6
  texture { pigment { color rgb <0.98, 0.82, 0.25> } finish { phong 0.9 } }
}
