// Scene template of the demo: zef3 fills the markers for every frame.
// Every position is written as the editor shows it (z up, the camera
// looking along +y); velto.inc turns the editor's space into POV-Ray's, so
// that the frame is the picture of the editor's camera view.
#version 3.7;
#include "velto.inc"

#declare frame_nr = %f%;

global_settings { assumed_gamma 1.0 }

velto_camera(<%camera location%>, <%camera rotate%>, <%camera scale%>, %w%, %h%)

light_source { velto_point(<%lamp location%>) color rgb <%lamp color%> * %lamp brightness% }
light_source { velto_point(<200, -240, 160>) color rgb 0.25 shadowless }

sky_sphere {
  pigment {
    gradient velto_point(<0, 0, 1>)
    color_map { [0 color rgb <0.75, 0.85, 1.0>] [0.25 color rgb <0.3, 0.5, 0.9>] [1 color rgb <0.15, 0.3, 0.75>] }
  }
}

// the ground, z = 0
plane {
  velto_point(<0, 0, 1>), 0
  texture {
    pigment { checker color rgb <0.92, 0.9, 0.85> color rgb <0.3, 0.42, 0.38> scale 40 }
    finish { diffuse 0.8 reflection 0.1 }
  }
}

// the ball: a checkered sphere whose colour, size and spin are animated
sphere {
  0, 20
  texture {
    pigment { checker color rgb <%ball color%> color rgb <0.95, 0.95, 0.95> scale 10 }
    finish { phong 0.7 phong_size 40 }
  }
  velto_transform(<%ball location%>, <%ball rotate%>, <%ball scale%>)
}

// the moon follows the ball through its link
sphere {
  velto_point(<%moon location%>), %moon radius%
  texture {
    pigment { color rgb <0.98, 0.82, 0.25> }
    finish { phong 0.9 ambient 0.15 }
  }
}

// a post to give the floor some depth
cylinder {
  velto_point(<-20, 130, 0>), velto_point(<-20, 130, 60>), 8
  texture { pigment { color rgb <0.6, 0.55, 0.5> } finish { phong 0.3 } }
}
