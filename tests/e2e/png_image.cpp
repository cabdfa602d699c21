/*
 * Decodes whole PNG files into memory through libpng's simplified API, as grey for measuring
 * brightness or as RGBA for comparing two files.
 */
#include "png_image.h"

#include <cstring>
#include <png.h>

int read_png_gray(const char *name, png_image_gray *image)
{
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, name)) return 1;
    // Set between the two read calls: the first fills in the size, and PNG_IMAGE_SIZE depends on
    // the format. Grey takes one byte per pixel, so 80 by 60 needs 4800.
    png.format = PNG_FORMAT_GRAY;
    image->width = (int)png.width;
    image->height = (int)png.height;
    image->pixels.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image->pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return 1;
    }
    return 0;
}

// Pixels equal to the threshold don't count. Bright pixels at columns 10 and 12 of row 5 give x
// 11, y 5 and return 2; with none, x and y stay unset.
int bright_centroid(const png_image_gray *image, int threshold, double *x, double *y)
{
    long n = 0;
    double sx = 0, sy = 0;
    for (int r = 0; r < image->height; ++r)
        for (int c = 0; c < image->width; ++c)
            if (image->pixels[(size_t)r * image->width + c] > threshold) {
                ++n;
                sx += c;
                sy += r;
            }
    if (n > 0) {
        *x = sx / n;
        *y = sy / n;
    }
    return (int)n;
}

namespace {

int read_rgba(const char *name, int *width, int *height, std::vector<unsigned char> *pixels)
{
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, name)) return 1;
    png.format = PNG_FORMAT_RGBA;
    *width = (int)png.width;
    *height = (int)png.height;
    pixels->assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, pixels->data(), 0, nullptr)) {
        png_image_free(&png);
        return 1;
    }
    return 0;
}

} // namespace

int same_pixels(const char *a, const char *b)
{
    int wa, ha, wb, hb;
    std::vector<unsigned char> pa, pb;
    if (read_rgba(a, &wa, &ha, &pa) != 0 || read_rgba(b, &wb, &hb, &pb) != 0) return 0;
    // Sizes are compared too, since 2 by 3 and 3 by 2 images can hold identical bytes.
    return wa == wb && ha == hb && pa == pb;
}
