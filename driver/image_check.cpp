#include "image_check.h"

#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum image_type { type_other, type_png, type_tga, type_bmp, type_pnm };

const unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// An open image file read from front to back through a buffer, with its
// size known from the start.
class image_file {
public:
    int fd = -1;
    long long size = 0;
    long long pos = 0; // offset of the next byte next_byte returns
    unsigned char buf[8192];
    long long buf_start = 0;
    int buf_len = 0;
};

// Reads `n` bytes at offset `at` into `out`; 1 when all were there.
int read_at(image_file *f, long long at, unsigned char *out, int n)
{
    if (at < 0 || at + n > f->size) return 0;
    int got = 0;
    while (got < n) {
        ssize_t r = pread(f->fd, out + got, n - got, at + got);
        if (r <= 0) return 0;
        got += (int)r;
    }
    return 1;
}

// The byte at f->pos, advancing it; -1 at the end of the file.
int next_byte(image_file *f)
{
    if (f->pos < f->buf_start || f->pos >= f->buf_start + f->buf_len) {
        if (f->pos >= f->size) return -1;
        ssize_t r = pread(f->fd, f->buf, sizeof f->buf, f->pos);
        if (r <= 0) return -1;
        f->buf_start = f->pos;
        f->buf_len = (int)r;
    }
    return f->buf[f->pos++ - f->buf_start];
}

unsigned le16(const unsigned char *p) { return p[0] | (unsigned)p[1] << 8; }
unsigned long le32(const unsigned char *p) { return le16(p) | (unsigned long)le16(p + 2) << 16; }
unsigned long be32(const unsigned char *p)
{
    return (unsigned long)p[0] << 24 | (unsigned long)p[1] << 16 | (unsigned long)p[2] << 8 | p[3];
}

image_type type_by_name(const char *path)
{
    const char *slash = strrchr(path, '/');
    const char *dot = strrchr(slash ? slash : path, '.');
    if (!dot) return type_other;
    if (strcasecmp(dot, ".png") == 0) return type_png;
    if (strcasecmp(dot, ".tga") == 0) return type_tga;
    if (strcasecmp(dot, ".bmp") == 0) return type_bmp;
    if (strcasecmp(dot, ".ppm") == 0 || strcasecmp(dot, ".pgm") == 0 ||
        strcasecmp(dot, ".pbm") == 0 || strcasecmp(dot, ".pnm") == 0)
        return type_pnm;
    return type_other;
}

// The type a file of no known extension shows by its first bytes (a TGA
// has no signature to show).
image_type type_by_content(image_file *f)
{
    unsigned char head[8];
    if (read_at(f, 0, head, 8) && memcmp(head, png_signature, 8) == 0) return type_png;
    if (read_at(f, 0, head, 2) && head[0] == 'B' && head[1] == 'M') return type_bmp;
    if (read_at(f, 0, head, 3) && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' &&
        isspace(head[2]))
        return type_pnm;
    return type_other;
}

int png_complete(image_file *f)
{
    unsigned char head[8];
    if (!read_at(f, 0, head, 8) || memcmp(head, png_signature, 8) != 0) return 0;
    long long at = 8;
    for (;;) {
        if (!read_at(f, at, head, 8)) return 0;
        long long next = at + 12 + (long long)be32(head); // length, type, data, CRC
        if (next > f->size) return 0;
        if (memcmp(head + 4, "IEND", 4) == 0) return next == f->size;
        at = next;
    }
}

int tga_complete(image_file *f)
{
    unsigned char h[18];
    if (!read_at(f, 0, h, 18)) return 0;
    int id_len = h[0], map_type = h[1], type = h[2];
    long long map_bytes = map_type == 1 ? (long long)le16(h + 5) * ((h[7] + 7) / 8) : 0;
    long long pixels = (long long)le16(h + 12) * le16(h + 14);
    int pixel_bytes = (h[16] + 7) / 8;
    long long data = 18 + id_len + map_bytes;
    if (type == 1 || type == 2 || type == 3) return f->size >= data + pixels * pixel_bytes;
    if (type != 9 && type != 10 && type != 11) return f->size >= data;
    // Run-length packets: a count byte, then one pixel repeated or that many
    // pixels.
    f->pos = data;
    long long seen = 0;
    while (seen < pixels) {
        int c = next_byte(f);
        if (c < 0) return 0;
        int count = (c & 0x7f) + 1;
        f->pos += (c & 0x80) ? pixel_bytes : (long long)count * pixel_bytes;
        if (f->pos > f->size) return 0;
        seen += count;
    }
    return 1;
}

int bmp_complete(image_file *f)
{
    unsigned char h[34];
    memset(h, 0, sizeof h);
    if (!read_at(f, 0, h, 26) || h[0] != 'B' || h[1] != 'M') return 0;
    read_at(f, 26, h + 26, 8);
    long long offset = (long long)le32(h + 10);
    long long width, height;
    unsigned bits;
    unsigned long compression = 0;
    if (le32(h + 14) == 12) { // the old core header of 16-bit sizes
        width = le16(h + 18);
        height = le16(h + 20);
        bits = le16(h + 24);
    } else {
        if (f->size < 34) return 0;
        width = (int)le32(h + 18);
        height = (int)le32(h + 22);
        bits = le16(h + 28);
        compression = le32(h + 30);
    }
    if (width < 0) return 0;
    if (height < 0) height = -height; // rows stored top down
    if (compression == 0 || compression == 3 || compression == 6) {
        long long row = (width * bits + 31) / 32 * 4;
        if (row > 0 && height > (f->size - offset) / row) return 0;
        return f->size >= offset + row * height;
    }
    long long stated = (long long)le32(h + 2);
    return f->size >= (stated > 0 ? stated : offset + 1);
}

// Skips blanks and "#" comments, then reads one decimal number; -1 when
// the file ends first or something else stands there.
long long pnm_number(image_file *f, int *after)
{
    int c = next_byte(f);
    for (;;) {
        if (c == '#') {
            while (c >= 0 && c != '\n' && c != '\r') c = next_byte(f);
        } else if (c >= 0 && isspace(c)) {
            c = next_byte(f);
        } else {
            break;
        }
    }
    if (c < '0' || c > '9') return -1;
    long long v = 0;
    while (c >= '0' && c <= '9') {
        if (v < 100000000LL) v = v * 10 + (c - '0');
        c = next_byte(f);
    }
    *after = c;
    return v;
}

int pnm_complete(image_file *f)
{
    int p = next_byte(f), kind = next_byte(f);
    if (p != 'P' || kind < '1' || kind > '6') return 0;
    int after = 0;
    long long width = pnm_number(f, &after);
    long long height = width < 0 ? -1 : pnm_number(f, &after);
    long long maxval = 1;
    if (height >= 0 && kind != '1' && kind != '4') maxval = pnm_number(f, &after);
    if (width < 0 || height < 0 || maxval < 1 || !isspace(after)) return 0;
    int channels = (kind == '3' || kind == '6') ? 3 : 1;
    long long samples = width * height * channels;
    if (kind >= '4') {
        // Binary: exactly one blank after the header, then the samples.
        long long bytes = kind == '4' ? (width + 7) / 8 * height : samples * (maxval > 255 ? 2 : 1);
        return f->size >= f->pos + bytes;
    }
    // Text: a number for every sample (for PBM a digit, blanks optional).
    for (long long seen = 0; seen < samples; ++seen) {
        if (kind == '1') {
            int c;
            do c = next_byte(f);
            while (c >= 0 && c != '0' && c != '1');
            if (c < 0) return 0;
        } else if (pnm_number(f, &after) < 0) {
            return 0;
        }
    }
    return 1;
}

} // namespace

int image_complete(const char *path)
{
    if (!path || !path[0]) return 0;
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK); // a FIFO must not block the open
    if (fd < 0) return 0;
    image_file f;
    f.fd = fd;
    struct stat st;
    int complete = 0;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        f.size = (long long)st.st_size;
        image_type type = type_by_name(path);
        if (type == type_other) type = type_by_content(&f);
        switch (type) {
        case type_png:
            complete = png_complete(&f);
            break;
        case type_tga:
            complete = tga_complete(&f);
            break;
        case type_bmp:
            complete = bmp_complete(&f);
            break;
        case type_pnm:
            complete = pnm_complete(&f);
            break;
        default:
            complete = 1;
            break;
        }
    }
    close(fd);
    return complete;
}
