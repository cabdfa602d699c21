// The real-window test's judge of a resized window, by the back end's own
// placement of the picture:
//   scaled_check compare CAPTURE FRAME  prints the number of window pixels
//     of CAPTURE (a capture of the whole window) that do not show the pixel
//     of FRAME (the 640x480 frame buffer) that window_to_picture maps them
//     to, bars counted as black;
//   scaled_check map W H X Y  prints the frame-buffer pixel that a pointer
//     at window pixel (X, Y) of a W x H window is reported at.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/screen.h"
#include "tests/screen_png.h"

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0) {
        int w = 0, h = 0, fw = 0, fh = 0;
        std::vector<unsigned char> cap = read_rgb(argv[2], &w, &h);
        std::vector<unsigned char> frame = read_rgb(argv[3], &fw, &fh);
        if (cap.empty() || frame.empty() || fw != SCREEN_W || fh != SCREEN_H) {
            std::fprintf(stderr, "scaled_check: cannot read %s or %s\n", argv[2], argv[3]);
            return 2;
        }
        picture_place p = fit_picture(w, h);
        long differ = 0;
        static const unsigned char black[3] = {0, 0, 0};
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const unsigned char *want = black;
                if (x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h) {
                    int px, py;
                    window_to_picture(p, x, y, &px, &py);
                    want = &frame[((size_t)py * SCREEN_W + px) * 3];
                }
                differ += std::memcmp(&cap[((size_t)y * w + x) * 3], want, 3) != 0;
            }
        std::printf("%ld\n", differ);
        return 0;
    }
    if (argc == 6 && std::strcmp(argv[1], "map") == 0) {
        picture_place p = fit_picture(std::atoi(argv[2]), std::atoi(argv[3]));
        int x, y;
        window_to_picture(p, std::atoi(argv[4]), std::atoi(argv[5]), &x, &y);
        std::printf("%d %d\n", x, y);
        return 0;
    }
    std::fprintf(stderr, "usage: scaled_check compare CAPTURE FRAME | map W H X Y\n");
    return 2;
}
