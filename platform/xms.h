// The extended-memory driver as the help viewer's line store expects it: the
// multiplex interrupt (presence and entry point) and the driver's entry point
// with allocate, free and move, on blocks kept in ordinary memory.
#ifndef PLATFORM_XMS_H
#define PLATFORM_XMS_H

// Registers of a driver call, 16 bits each as on the real machine.
struct XMSregs {
    unsigned short ax;
    unsigned short bx;
    unsigned short dx;
    unsigned short si;
    unsigned short ds;
    unsigned short es;
};

// Parameter record of the move function (0Bh).  A handle of 0 names
// conventional memory; its offset is then a far address (segment:offset)
// handed out by xms_far_address.  Otherwise the offset is a byte offset in
// the extended-memory block of that handle.
struct XMSmovestruct {
    unsigned long nbytes; // 32-bit length, even
    unsigned short srchandle;
    unsigned long srcoffset; // 32 bits
    unsigned short dsthandle;
    unsigned long dstoffset; // 32 bits
};

// Driver error codes returned in BL.
enum {
    XMS_ERR_NOT_IMPLEMENTED = 0x80,
    XMS_ERR_NO_MEMORY = 0xA0,
    XMS_ERR_NO_HANDLES = 0xA1,
    XMS_ERR_BAD_HANDLE = 0xA2,
    XMS_ERR_BAD_SRC_HANDLE = 0xA3,
    XMS_ERR_BAD_SRC_OFFSET = 0xA4,
    XMS_ERR_BAD_DST_HANDLE = 0xA5,
    XMS_ERR_BAD_DST_OFFSET = 0xA6,
    XMS_ERR_BAD_LENGTH = 0xA7
};

// Interrupt 2Fh.  AX = 4300h: AL = 80h when the driver is present.
// AX = 4310h: ES:BX = the driver's entry point.  Other functions are left
// unchanged.
void xms_multiplex(XMSregs *r);

// Far call of the driver's entry point `entry` (the 32-bit ES:BX value of
// 4310h).  AH selects the function: 09h allocate DX kilobytes (AX = 1 and
// DX = handle on success), 0Ah free handle DX, 0Bh move with the record at
// DS:SI.  On failure AX = 0 and BL holds the error code.
void xms_call(unsigned long entry, XMSregs *r);

// Hands out a 32-bit far address for `nbytes` bytes of conventional memory
// at `p` (at most 64 KB), 0 when no address is free.  Release it with
// xms_far_release when the buffer goes away.
unsigned long xms_far_address(void *p, unsigned long nbytes);
void xms_far_release(unsigned long addr);

// Maps a far address back to the buffer it was handed out for; null unless
// all `nbytes` bytes lie inside one registered buffer.
unsigned char *xms_far_pointer(unsigned long addr, unsigned long nbytes);

// Test settings: whether a driver is there and how many kilobytes it manages
// in all.  Before the first call the environment decides: VELTO_NO_XMS=1
// removes the driver, VELTO_XMS_KB=n sets the capacity (default 16384).
void xms_set_driver(int present);
void xms_set_capacity(unsigned long kb);

// Kilobytes the driver could still allocate.
unsigned long xms_free_kb();

#endif
