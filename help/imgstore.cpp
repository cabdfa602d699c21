// Line store on the extended-memory driver.
#include "imgstore.h"

#include <cstdlib>
#include <cstring>

namespace {

// Asks the driver for its entry point (interrupt 2Fh, 4310h).
unsigned long xms_entry()
{
    XMSregs r = {};
    r.ax = 0x4310;
    xms_multiplex(&r);
    // The driver returns its entry point in ES:BX; the segment goes into the high 16 bits, the
    // offset into the low 16.
    return ((unsigned long)r.es << 16) | r.bx;
}

} // namespace

ImgStore::ImgStore(int nrows, int nbytes) : status(0), flags(0), rowcnt(nrows), rowbytes(nbytes) {}

ImgStore::~ImgStore() {}

int XMS_installed()
{
    XMSregs r = {};
    r.ax = 0x4300;
    xms_multiplex(&r);
    return (r.ax & 0xFF) == 0x80;
}

unsigned XMS_alloc(unsigned kb)
{
    // DX holds 16 bits, so a larger count would be cut and a smaller block allocated without
    // notice.
    if (kb > 0xFFFF) return 0;
    XMSregs r = {};
    r.ax = 0x0900;
    r.dx = (unsigned short)kb;
    xms_call(xms_entry(), &r);
    return r.ax == 1 ? r.dx : 0;
}

void XMS_free(unsigned handle)
{
    XMSregs r = {};
    r.ax = 0x0A00;
    r.dx = (unsigned short)handle;
    xms_call(xms_entry(), &r);
}

int XMS_move(XMSmovestruct *m)
{
    // The driver takes the move record itself by address, in DS:SI, so the record needs a far
    // address for the length of the call. It is released whether or not the move worked.
    unsigned long rec = xms_far_address(m, sizeof *m);
    if (rec == 0) return XMS_ERR_BAD_LENGTH;
    XMSregs r = {};
    r.ax = 0x0B00;
    r.ds = (unsigned short)(rec >> 16);
    r.si = (unsigned short)(rec & 0xFFFF);
    xms_call(xms_entry(), &r);
    xms_far_release(rec);
    // AX is 1 on success; otherwise the error code is in BL, the low byte of BX.
    return r.ax == 1 ? 0 : (r.bx & 0xFF);
}

XmsStore::XmsStore(int nrows, int nbytes)
    : ImgStore(nrows, nbytes), handle(0), blklen(0), buffer(nullptr), c2x(), x2c()
{
    if (!XMS_installed()) {
        status = 2;
        return;
    }
    // Rounds up to a multiple of 4: 90 bytes become 92. Row offsets and move lengths both use this
    // size.
    blklen = ((rowbytes + 3) / 4) * 4;
    if (nrows < 0 || blklen <= 0) {
        status = 1;
        return;
    }
    buffer = (unsigned char *)std::calloc((size_t)blklen, 1);
    unsigned long bufaddr = buffer ? xms_far_address(buffer, (unsigned long)blklen) : 0;
    if (!bufaddr) {
        std::free(buffer);
        buffer = nullptr;
        status = 1;
        return;
    }
    // Rounds up to whole kilobytes: 6000 rows of 92 bytes are 552000 bytes, which gives 540.
    unsigned long kb = ((unsigned long)blklen * (unsigned long)rowcnt + 1023) / 1024;
    handle = kb > 0xFFFF ? 0 : XMS_alloc((unsigned)kb);
    if (handle == 0) {
        xms_far_release(bufaddr);
        std::free(buffer);
        buffer = nullptr;
        status = 1;
        return;
    }
    c2x.nbytes = (unsigned long)blklen;
    // Handle 0 stands for conventional memory, where the offset is a far address instead of a
    // position in the block. put fills in both offsets of c2x; for x2c only the source changes
    // from row to row.
    c2x.srchandle = 0;
    c2x.dsthandle = (unsigned short)handle;
    x2c.nbytes = (unsigned long)blklen;
    x2c.srchandle = (unsigned short)handle;
    x2c.dsthandle = 0;
    x2c.dstoffset = bufaddr;
}

XmsStore::~XmsStore()
{
    // A constructor that fails has already undone its own steps, so there is nothing left to
    // release.
    if (status != 0) return;
    xms_far_release(x2c.dstoffset);
    std::free(buffer);
    buffer = nullptr;
    XMS_free(handle);
}

void XmsStore::put(void *data, int row)
{
    if (status != 0 || row < 0 || row >= rowcnt || !data) return;
    // The move reads blklen bytes, not rowbytes: for 90-byte rows, data must have 92 readable
    // bytes.
    unsigned long src = xms_far_address(data, (unsigned long)blklen);
    if (src == 0) return;
    c2x.srcoffset = src;
    c2x.dstoffset = (unsigned long)row * (unsigned long)blklen;
    XMS_move(&c2x);
    xms_far_release(src);
}

unsigned char *XmsStore::get(int row)
{
    if (status != 0 || row < 0 || row >= rowcnt) return nullptr;
    x2c.srcoffset = (unsigned long)row * (unsigned long)blklen;
    XMS_move(&x2c);
    // Every row comes back in the same buffer, so the next get or cpy overwrites what this pointer
    // shows.
    return buffer;
}

void XmsStore::cpy(void *dest, int row)
{
    unsigned char *p = get(row);
    if (!p || !dest) return;
    // Copies rowbytes, not blklen, so dest needs no room for the rounding bytes.
    std::memcpy(dest, p, (size_t)rowbytes);
}
