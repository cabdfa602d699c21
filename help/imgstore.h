// The help viewer's line store: a table of fixed-size rows kept in one block
// of extended memory.  A row is copied in from a caller's buffer and copied
// out into the store's own one-row buffer.
#ifndef HELP_IMGSTORE_H
#define HELP_IMGSTORE_H

#include "xms.h"

class ImgStore {
public:
    int status;   // 0 usable; 1 no memory; 2 no extended-memory driver
    int flags;    // always 0
    int rowcnt;   // number of rows
    int rowbytes; // bytes per row as callers see it

    ImgStore(int nrows, int nbytes);
    virtual ~ImgStore();
    // Copies a row in from data (which must hold the store's row length).
    virtual void put(void *data, int row) = 0;
    // Copies the row into the store's buffer and returns it; null when the
    // store is unusable or the row is out of range.
    virtual unsigned char *get(int row) = 0;
    // Copies rowbytes bytes of the row to dest.
    virtual void cpy(void *dest, int row) = 0;
};

class XmsStore : public ImgStore {
public:
    unsigned handle;       // extended-memory block
    int blklen;            // bytes per row in the block, a multiple of 4
    unsigned char *buffer; // one-row buffer of blklen bytes
    XMSmovestruct c2x;     // prepared move from a caller's buffer into the block
    XMSmovestruct x2c;     // prepared move from the block into buffer

    // Sets up a block for nrows rows of nbytes; status tells whether it
    // worked.
    XmsStore(int nrows, int nbytes);
    ~XmsStore() override;
    // Copies blklen bytes from data into the row; nothing when unusable or
    // out of range.
    void put(void *data, int row) override;
    unsigned char *get(int row) override;
    void cpy(void *dest, int row) override;
};

// The extended-memory driver calls.  XMS_installed is 1 when a driver is
// present; XMS_alloc returns the handle of a new block of `kb` kilobytes, 0
// on failure; XMS_move returns the driver's error code, 0 when it moved.
int XMS_installed();
unsigned XMS_alloc(unsigned kb);
void XMS_free(unsigned handle);
int XMS_move(XMSmovestruct *m);

#endif
