#version 3.7;
light_source { <10, 20, "a
b" #end #while translate x color 1 }
