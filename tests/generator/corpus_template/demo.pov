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
light_source { <10, 8, -12> color rgb 0.25 shadowless }

sky_sphere {
  pigment {
    gradient y
    color_map { [0 color rgb <0.85, 0.9, 1.0>] [1 color rgb <0.25, 0.45, 0.85>] }
  }
}

plane {
  y, 0
  texture {
    pigment { checker color rgb <0.92, 0.9, 0.85> color rgb <0.3, 0.42, 0.38> scale 2 }
    finish { diffuse 0.8 reflection 0.1 }
  }
}

// the ball: a checkered sphere whose colour, size and spin are animated
sphere {
  0, 1
  texture {
    pigment { checker color rgb <%ball color%> color rgb <0.95, 0.95, 0.95> scale 0.5 }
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
  <0, 0, 9>, <0, 3, 9>, 0.4
  texture { pigment { color rgb <0.6, 0.55, 0.5> } finish { phong 0.3 } }
}
