// The image a frame's raytracer command makes, worked out from the command
// the way POV-Ray names its output, so that a frame can be found done
// (--skip-done) and its image kept under a name of its own.
//
// The name is the last output option of the command ("+oNAME", "-oNAME",
// "output_file_name=NAME", also inside an ini file the command names),
// with the output type's extension (".png", or as "+fX" /
// "output_file_type=X" sets it) added unless it already ends with it.
// A name ending in "/", or no output option at all, means the image is
// named after the scene ("+iNAME", "input_file_name=NAME" or a word ending
// in ".pov"): the frame's scene "NAME.pov" gives "NAME.png".  Such an
// image would be the same file for every frame, so after a good run it is
// renamed to the scene's name with the frame number (frame_number of
// platform/render_files.h) added, "NAME0007.png", as POV-Ray names the
// frames of an animation.
#ifndef VELTO_DRIVER_FRAME_IMAGE_H
#define VELTO_DRIVER_FRAME_IMAGE_H

class frame_image {
public:
    char written[256] = ""; // the file the raytracer writes; "" when none is known
    char kept[256] = "";    // its name once the frame is done (the same or the frame-numbered one)
};

// Reads the batch file `batch` (read_batch_line) and fills `image` for
// frame `frame`; ini files named in the command are read relative to the
// directory `dir`.  Returns 0 when an image name was found, 1 when the
// command names none (no batch file of one command line, output to
// standard output or turned off).
int find_frame_image(const char *batch, const char *dir, int frame, frame_image *image);

// After a good run: renames the image written as `image->written` inside
// directory `dir` to `image->kept` (relative to the current directory)
// when the two names differ.  Returns 1 when it renamed a file, else 0.
int keep_frame_image(const char *dir, const frame_image *image);

#endif
