// Whether an image file on disk is whole: a raytracer that was killed
// leaves its image under the final name, empty or cut short, and such a
// file must not count as a finished frame.
#ifndef VELTO_DRIVER_IMAGE_CHECK_H
#define VELTO_DRIVER_IMAGE_CHECK_H

// Returns 1 when `path` is a regular file holding a complete image, else 0
// (also when it is missing).  The type is taken from the name's extension
// (".png", ".tga", ".bmp", ".ppm"/".pgm"/".pbm"/".pnm", any case), or from
// the file's signature when the extension is none of these:
// - PNG: the chunks follow one another to the end of the file and the last
//   one is IEND;
// - TGA: at least as long as its header, colour map and pixels need (for a
//   run-length encoded TGA the packets hold every pixel);
// - BMP: at least as long as the pixel offset plus the rows its header
//   gives (compressed: the file size its header gives);
// - PPM, PGM, PBM: binary forms at least as long as the header plus the
//   pixels, text forms holding a value for every sample;
// - any other type: not empty.
int image_complete(const char *path);

#endif
