// Scene template of the built example: zef3 fills the markers for every
// frame.  The editor's world has z up and y pointing away from the viewer,
// so the camera's sky is z and its right vector is -x (a right-handed
// world in the raytracer's left-handed one).
#version 3.7;

#declare frame_nr = %f%;
#declare ball_at = <%ball location%>;
#declare ball_rgb = <%ball color%>;
#declare moon_at = <%moon location%>;
#declare camera_at = <%camera location%>;

global_settings { assumed_gamma 1.0 }

camera {
  location camera_at
  sky z
  up z
  right -x * 4 / 3
  look_at ball_at
  angle 40
}

light_source { <-100, -250, 300> color rgb 1 }
light_source { <200, 100, 150> color rgb 0.3 shadowless }

sky_sphere {
  pigment { gradient z color_map { [0 color rgb <0.75, 0.85, 1.0>] [0.4 color rgb <0.25, 0.45, 0.9>] } }
}

plane {
  z, -20
  texture {
    pigment { checker color rgb <0.92, 0.9, 0.85> color rgb <0.3, 0.42, 0.38> scale 40 }
    finish { diffuse 0.8 }
  }
}

// the ball rides on the path and changes colour
sphere {
  ball_at, 12
  texture {
    pigment { color rgb ball_rgb }
    finish { phong 0.7 phong_size 40 }
  }
}

// the moon follows the ball through its link
sphere {
  moon_at, 6
  texture { pigment { color rgb <0.98, 0.82, 0.25> } finish { phong 0.9 } }
}
