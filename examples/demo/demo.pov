// Scene template of the demo: zef3 fills the markers for every frame.
#version 3.7;

#declare frame_nr = %f%;
#declare image_w = %w%;
#declare image_h = %h%;

global_settings { assumed_gamma 1.0 }

camera {
  location <%camera location%>
  look_at <%ball location%>
  right x * image_w / image_h
  angle 55
}

light_source { <%lamp location%> color rgb <%lamp color%> * %lamp brightness% }
light_source { <200, 160, -240> color rgb 0.25 shadowless }

sky_sphere {
  pigment {
    gradient y
    color_map { [0 color rgb <0.75, 0.85, 1.0>] [0.25 color rgb <0.3, 0.5, 0.9>] [1 color rgb <0.15, 0.3, 0.75>] }
  }
}

plane {
  y, 0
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
  scale <%ball scale%>
  rotate <%ball rotate%>
  translate <%ball location%>
}

// the moon follows the ball through its link
sphere {
  0, %moon radius%
  texture {
    pigment { color rgb <0.98, 0.82, 0.25> }
    finish { phong 0.9 ambient 0.15 }
  }
  translate <%moon location%>
}

// a post to give the floor some depth
cylinder {
  <0, 0, 180>, <0, 60, 180>, 8
  texture { pigment { color rgb <0.6, 0.55, 0.5> } finish { phong 0.3 } }
}
