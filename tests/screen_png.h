// Reads a screen snapshot written by the replay screen ("snapshot FILE").
#ifndef TESTS_SCREEN_PNG_H
#define TESTS_SCREEN_PNG_H

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

// RGB pixels of a PNG file, row by row, and its size in *w and *h (when
// given); empty when it cannot be read.
inline std::vector<unsigned char> read_rgb(const std::string &path, int *w = nullptr,
                                           int *h = nullptr)
{
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    std::vector<unsigned char> px;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return px;
    img.format = PNG_FORMAT_RGB;
    px.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) {
        px.clear();
        return px;
    }
    if (w) *w = (int)img.width;
    if (h) *h = (int)img.height;
    return px;
}

#endif
