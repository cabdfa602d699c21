// Extended-memory driver kept in ordinary memory: blocks are heap buffers in
// a singly linked list, conventional buffers are reached through far
// addresses of one 64 KB segment each.
#include "xms.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Emulates an extended-memory driver through register records. A caller detects the driver and
// gets its entry address from xms_multiplex, then passes that address to xms_call, which picks
// allocate, free or move from the high byte of ax. Success sets ax to 1; failure sets it to 0 with
// an error code in the low byte of bx. Moves copy between blocks found by handle and caller
// buffers that must first be registered with xms_far_address. The block list, slot table and
// settings are shared state without locking.
struct xms_block {
    unsigned short handle;
    unsigned long kb;
    unsigned char *bytes;
    xms_block *next;
};

// One far segment per registered conventional buffer; segment 0 is never
// handed out, so a far address of 0 stays the null pointer.
const int far_slots = 15;
struct far_slot {
    unsigned char *p;
    unsigned long nbytes;
};

const unsigned long entry_point = 0xC8000000UL; // C800:0000, the driver's code
const unsigned long default_kb = 16384;

int configured = 0;
int driver_present = 1;
unsigned long capacity_kb = default_kb;
unsigned long used_kb = 0;
xms_block *blocks = nullptr;
unsigned short last_handle = 0;
// Indexed by the top four bits of the segment, so entry 0 stays unused.
far_slot slots[far_slots + 1];

// Reads the environment once, unless a test set the driver up already.
void configure()
{
    if (configured) return;
    configured = 1;
    const char *off = std::getenv("VELTO_NO_XMS");
    if (off && std::strcmp(off, "1") == 0) driver_present = 0;
    const char *kb = std::getenv("VELTO_XMS_KB");
    if (kb && *kb) {
        char *end = nullptr;
        unsigned long v = std::strtoul(kb, &end, 10);
        // Trailing text rejects the whole value: "64k" keeps the default.
        if (end && *end == 0) capacity_kb = v;
    }
}

xms_block *find_block(unsigned short handle)
{
    for (xms_block *b = blocks; b; b = b->next)
        if (b->handle == handle) return b;
    return nullptr;
}

// Counts on from the last handle, wrapping from 65535 to 1. Zero is skipped because move_side
// reads it as conventional memory, so 0 can report that no handle is free.
unsigned short new_handle()
{
    for (int tries = 0; tries < 0xFFFF; tries++) {
        last_handle = (unsigned short)(last_handle + 1);
        if (last_handle == 0) last_handle = 1;
        if (!find_block(last_handle)) return last_handle;
    }
    return 0;
}

void fail(XMSregs *r, unsigned char code)
{
    r->ax = 0;
    // Only the low byte changes: bx 0x1234 with code 0x80 becomes 0x1280.
    r->bx = (unsigned short)((r->bx & 0xFF00) | code);
}

void do_alloc(XMSregs *r)
{
    unsigned long kb = r->dx;
    if (used_kb + kb > capacity_kb) {
        fail(r, XMS_ERR_NO_MEMORY);
        return;
    }
    unsigned short h = new_handle();
    if (h == 0) {
        fail(r, XMS_ERR_NO_HANDLES);
        return;
    }
    xms_block *b = new (std::nothrow) xms_block;
    // A zero-size block still gets one byte, because calloc may return null for size 0 and that
    // would look like a failure.
    unsigned char *bytes = (unsigned char *)std::calloc(kb ? kb * 1024 : 1, 1);
    if (!b || !bytes) {
        delete b;
        std::free(bytes);
        fail(r, XMS_ERR_NO_MEMORY);
        return;
    }
    b->handle = h;
    b->kb = kb;
    b->bytes = bytes;
    b->next = blocks;
    blocks = b;
    used_kb += kb;
    r->ax = 1;
    r->dx = h;
    r->bx &= 0xFF00;
}

void do_free(XMSregs *r)
{
    // link addresses the pointer that leads to the block, so unlinking the head needs no special
    // case.
    xms_block **link = &blocks;
    while (*link && (*link)->handle != r->dx) link = &(*link)->next;
    if (!*link) {
        fail(r, XMS_ERR_BAD_HANDLE);
        return;
    }
    xms_block *b = *link;
    *link = b->next;
    used_kb -= b->kb;
    std::free(b->bytes);
    delete b;
    r->ax = 1;
    r->bx &= 0xFF00;
}

// Resolves one side of a move: conventional far address or block offset.
unsigned char *move_side(unsigned short handle, unsigned long offset, unsigned long n,
                         int *bad_handle)
{
    *bad_handle = 0;
    if (handle == 0) return xms_far_pointer(offset, n);
    xms_block *b = find_block(handle);
    if (!b) {
        *bad_handle = 1;
        return nullptr;
    }
    unsigned long size = b->kb * 1024;
    // Subtracting avoids overflow in offset + n. In a 1 KB block, offset 1000 allows 24 bytes but
    // not 25.
    if (offset > size || n > size - offset) return nullptr;
    return b->bytes + offset;
}

void do_move(XMSregs *r)
{
    // The move record itself must lie in a registered buffer, addressed by ds:si.
    unsigned long rec = ((unsigned long)r->ds << 16) | r->si;
    unsigned char *raw = xms_far_pointer(rec, sizeof(XMSmovestruct));
    if (!raw) {
        fail(r, XMS_ERR_BAD_LENGTH);
        return;
    }
    XMSmovestruct m;
    // Copied out because the caller's buffer may not be aligned for the struct.
    std::memcpy(&m, raw, sizeof m);
    m.nbytes &= 0xFFFFFFFFUL;
    if (m.nbytes & 1) {
        fail(r, XMS_ERR_BAD_LENGTH);
        return;
    }
    int bad = 0;
    unsigned char *src = move_side(m.srchandle, m.srcoffset & 0xFFFFFFFFUL, m.nbytes, &bad);
    if (!src) {
        fail(r, bad ? XMS_ERR_BAD_SRC_HANDLE : XMS_ERR_BAD_SRC_OFFSET);
        return;
    }
    unsigned char *dst = move_side(m.dsthandle, m.dstoffset & 0xFFFFFFFFUL, m.nbytes, &bad);
    if (!dst) {
        fail(r, bad ? XMS_ERR_BAD_DST_HANDLE : XMS_ERR_BAD_DST_OFFSET);
        return;
    }
    // Both sides may overlap within one block, which memcpy does not allow.
    std::memmove(dst, src, m.nbytes);
    r->ax = 1;
    r->bx &= 0xFF00;
}

} // namespace

void xms_multiplex(XMSregs *r)
{
    configure();
    // The registers stay untouched, so the caller never sees the 0x4380 reply.
    if (!driver_present) return;
    if (r->ax == 0x4300) {
        r->ax = 0x4380;
    } else if (r->ax == 0x4310) {
        r->es = (unsigned short)(entry_point >> 16);
        r->bx = (unsigned short)(entry_point & 0xFFFF);
    }
}

void xms_call(unsigned long entry, XMSregs *r)
{
    configure();
    if (!driver_present || entry != entry_point) {
        fail(r, XMS_ERR_NOT_IMPLEMENTED);
        return;
    }
    switch (r->ax >> 8) {
    case 0x09:
        do_alloc(r);
        break;
    case 0x0A:
        do_free(r);
        break;
    case 0x0B:
        do_move(r);
        break;
    default:
        fail(r, XMS_ERR_NOT_IMPLEMENTED);
        break;
    }
}

// Stores the pointer without copying, so the buffer must outlive its registration. Slot 1 yields
// 0x10000000; 0 means a null pointer, an oversized buffer or no free slot.
unsigned long xms_far_address(void *p, unsigned long nbytes)
{
    if (!p || nbytes > 0x10000UL) return 0;
    for (int i = 1; i <= far_slots; i++) {
        if (!slots[i].p) {
            slots[i].p = (unsigned char *)p;
            slots[i].nbytes = nbytes;
            return (unsigned long)(i * 0x1000) << 16;
        }
    }
    return 0;
}

void xms_far_release(unsigned long addr)
{
    unsigned long seg = (addr >> 16) & 0xFFFF;
    if (seg % 0x1000 == 0 && seg / 0x1000 >= 1 && seg / 0x1000 <= (unsigned long)far_slots)
        slots[seg / 0x1000].p = nullptr;
}

unsigned char *xms_far_pointer(unsigned long addr, unsigned long nbytes)
{
    // Different segment and offset pairs can name one byte: 1000:0010 and 1001:0000 both give
    // 0x10010, which is slot 1, offset 16.
    unsigned long linear = ((addr >> 16) & 0xFFFF) * 16 + (addr & 0xFFFF);
    unsigned long slot = linear >> 16;
    unsigned long off = linear & 0xFFFF;
    if (slot < 1 || slot > (unsigned long)far_slots || !slots[slot].p) return nullptr;
    if (off > slots[slot].nbytes || nbytes > slots[slot].nbytes - off) return nullptr;
    return slots[slot].p + off;
}

void xms_set_driver(int present)
{
    // Reading the environment first keeps a later configure from overwriting this setting.
    configure();
    driver_present = present ? 1 : 0;
}

void xms_set_capacity(unsigned long kb)
{
    configure();
    capacity_kb = kb;
}

unsigned long xms_free_kb()
{
    configure();
    // Capacity can be lowered below what is in use; the unsigned subtraction would then wrap.
    return used_kb > capacity_kb ? 0 : capacity_kb - used_kb;
}
