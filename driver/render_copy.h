// The render copy (render_copy_name) of the range being rendered.  The
// editor writes it at every hand-over (a tool run from the editor while a
// terminal renders the project rewrites it), so zefd keeps the copy as it
// was at the start of the range in a file of its own, ".zefd_<pid>_zef":
// the job directories link that file under the render copy's name, and
// one frame after another in the project directory the range stops when
// the render copy there no longer says what the kept one does.
#ifndef VELTO_DRIVER_RENDER_COPY_H
#define VELTO_DRIVER_RENDER_COPY_H

// Keeps the render copy of the current directory (found whatever the case
// of its letters).  Returns 0 done, also when the copy could not be written
// (a full disk: said so, and none is kept); 1 when there is no render copy,
// with the reason in `why` (capacity `size`).
int keep_render_copy(char *why, int size);

// The name of the kept copy, "" while none is kept.
const char *kept_render_copy();

// Checks that the kept copy names a scene template ("input") and a
// raytracer command ("command"): 0 yes; 1 with what is missing in `why`.
int check_render_copy(char *why, int size);

// 1 when the render copy in the current directory no longer holds what
// the kept copy holds (it was rewritten or removed), else 0.
int render_copy_changed();

// Removes the kept copy.
void drop_render_copy();

// The render copy's name as zefd looks it up and hands it to the frame
// generator: render_copy_name in lower case ("$render.zef"), as it always
// has been given (a lookup finds it whatever the case of its letters).
const char *render_copy_arg();

// The frame generator's command line for frame `frame` ("zef3 $render.zef
// 7"), and for the frames `first` to `last`, `step` apart, of a range
// ("zef3 --range $render.zef 1 9 2"), into `cmd` (capacity `size`).
void frame_command(char *cmd, int size, int frame);
void range_command(char *cmd, int size, int first, int last, int step);

#endif
