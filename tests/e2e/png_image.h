// Reads PNG frames for the end-to-end tests.
#ifndef VELTO_TESTS_PNG_IMAGE_H
#define VELTO_TESTS_PNG_IMAGE_H

#include <vector>

class png_image_gray {
public:
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // luminance, row by row
};

// Reads the PNG file `name` as 8-bit grey.  Returns 0 done, 1 when it is
// not a readable PNG.
int read_png_gray(const char *name, png_image_gray *image);

// Centre of the pixels brighter than `threshold`; returns the number of
// such pixels (0: no centre).
int bright_centroid(const png_image_gray *image, int threshold, double *x, double *y);

// 1 when the PNG files `a` and `b` hold the same pixels (colour and
// alpha, whatever else their files hold), 0 otherwise or when one cannot
// be read.
int same_pixels(const char *a, const char *b);

#endif
