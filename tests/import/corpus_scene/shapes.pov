#version 3.7;
global_settings { assumed_gamma 1.0 }
camera { location <1, 3, -10> look_at <0, 1.5, 0> right x*image_width/image_height }
light_source { <10, 20, -30> color 1 }
#declare Ball = sphere { 0, 1 pigment { rgb <1, 0, 0> } };
object { Ball translate <2, 1, 0> }
box { <-1, 0, -1>, <1, 3, 2> pigment { rgb <0, 1, 0> } }
union { sphere { <-3, 1, 0>, 0.5 } sphere { <-3, 2, 0>, 0.5 } pigment { rgb 1 } }
plane { y, 0 pigment { checker rgb 0.2 rgb 0.8 } }
#for (I, 0, 2) sphere { <I, 4, 0>, 0.2 pigment { rgb 0.5 } } #end
/* a comment with 100% in it, and a // */
text { ttf "timrom.ttf" "50% // off" 0.1, 0 pigment { rgb <1, 1, 0> }
  scale 0.5 translate <-2, 3.5, 0> }
