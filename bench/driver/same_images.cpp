// Compares PNG images pixel for pixel (colour and alpha; the files'
// other chunks, such as POV-Ray's render date, do not count).
// Usage: same_images REF_DIR DIR NAME... ; prints the names that differ or
// are missing and exits 1 when there is any, 0 when all are the same.
#include <cstdio>
#include <cstring>
#include <png.h>
#include <string>
#include <vector>

namespace {

int read_rgba(const std::string &name, png_uint_32 *w, png_uint_32 *h, std::vector<unsigned char> *pixels) {
  png_image png;
  memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, name.c_str())) return 1;
  png.format = PNG_FORMAT_RGBA;
  *w = png.width;
  *h = png.height;
  pixels->assign(PNG_IMAGE_SIZE(png), 0);
  if (!png_image_finish_read(&png, nullptr, pixels->data(), 0, nullptr)) {
    png_image_free(&png);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
  if (argc < 3) {
    fprintf(stderr, "usage: same_images REF_DIR DIR NAME...\n");
    return 2;
  }
  int differ = 0;
  for (int i = 3; i < argc; ++i) {
    png_uint_32 wa, ha, wb, hb;
    std::vector<unsigned char> a, b;
    if (read_rgba(std::string(argv[1]) + "/" + argv[i], &wa, &ha, &a) != 0 ||
        read_rgba(std::string(argv[2]) + "/" + argv[i], &wb, &hb, &b) != 0 || wa != wb || ha != hb || a != b) {
      printf("%s/%s differs from %s/%s\n", argv[2], argv[i], argv[1], argv[i]);
      ++differ;
    }
  }
  return differ ? 1 : 0;
}
