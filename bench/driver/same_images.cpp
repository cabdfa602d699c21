// Compares PNG images pixel for pixel (colour and alpha; the files'
// other chunks, such as POV-Ray's render date, do not count).
// Usage: same_images REF_DIR DIR NAME... ; prints the names that differ or
// are missing and exits 1 when there is any, 0 when all are the same.
#include "png_image.h"

#include <cstdio>
#include <string>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        fprintf(stderr, "usage: same_images REF_DIR DIR NAME...\n");
        return 2;
    }
    int differ = 0;
    for (int i = 3; i < argc; ++i) {
        std::string a = std::string(argv[1]) + "/" + argv[i];
        std::string b = std::string(argv[2]) + "/" + argv[i];
        if (!same_pixels(a.c_str(), b.c_str())) {
            printf("%s differs from %s\n", b.c_str(), a.c_str());
            ++differ;
        }
    }
    return differ ? 1 : 0;
}
