background { rgb <0.1,0.1,0.2> }
light_source { <10, 20, -30> color 1 }
#declare Ch = pigment { checker rgb <1,0.2,0.2> rgb <0.2,1,0.2> scale 0.5 }
sphere { <0,0,0>, 1 pigment { Ch } }
box { <2,-1,-1>, <3,1,1> pigment { rgb <0,0,1> } }
cylinder { <-3,-1,0>, <-3,2,0>, 0.5 pigment { rgb <1,1,0> } }
sphere { <0,3,2>, 0.7 pigment { rgb <1,0,1> } }
sphere { <5,0,5>, 0.7 pigment { rgb <0,1,1> } }
sphere { <0,5,-5>, 0.7 pigment { rgb <1,1,1> } }
sphere { <10,5,0>, 0.7 pigment { rgb <1,0.5,0> } }
plane { y, -2 pigment { checker rgb 0.3 rgb 0.6 } }
