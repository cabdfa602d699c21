// Scene template of the stones example, on POV-Ray's standard include
// files.  The editor's world has z up and y pointing away from the viewer,
// so the camera's sky is z and its right vector is -x.
#version 3.7;
global_settings { assumed_gamma 1.0 }

#include "colors.inc"
#include "textures.inc"
#include "stones.inc"

#declare Rock_At = <%rock location%>;
#declare Sign_Glow = %sign glow%;

camera {
  location <%Camera Location%>
  sky z
  up z
  right -x * image_width / image_height
  look_at Rock_At
  angle 45
}

light_source { <-60, -120, 160> color White }
light_source { <80, -40, 60> color Gray40 shadowless }

sky_sphere {
  pigment { gradient z color_map { [0 color LightBlue] [0.5 color MidnightBlue] } }
}

// the floor and a row of stones from stones.inc
plane { z, 0 texture { T_Stone9 scale 20 } }
#declare Stone_Textures = array[4] { T_Stone1, T_Stone8, T_Stone21, T_Stone33 };
#for (I, 0, 3)
  box { <-8, -8, 0>, <8, 8, 10> texture { Stone_Textures[I] scale 8 } translate <-60 + I * 40, 60, 0> }
#end

// the rolling rock
sphere {
  0, 12
  texture { Jade scale 6 }
  rotate <%rock rotate%>
  translate Rock_At
}

// the sign lights up from Gray20 to Gold as its glow key rises
text {
  ttf "timrom.ttf" "Velto Stones" 0.5, 0
  pigment { color Gray20 * (1 - Sign_Glow) + Gold * Sign_Glow }
  finish { ambient 0.2 + 0.6 * Sign_Glow diffuse 0.6 }
  scale 14
  rotate x * 90
  translate <-40, 90, 6>
}
