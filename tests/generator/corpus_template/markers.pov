Translate <%Ball Location%> // moves
image_%f%.tga %f% %F%
%w%x%h% %W%
50% off 30%
lone %ball%
%ball %
%ghost location%
%ball path%
%ball rotate% %ball radius% %ball color%
%
%%%%
