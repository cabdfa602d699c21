// The editor's configuration file "velto.cfg": the 722-byte record gdata
// (layout below) stored with DOS line ends, every byte 0x0A of the record
// as the two bytes 0x0D 0x0A.
//
// Record layout (offsets in bytes, integers 16-bit little-endian, texts
// NUL-terminated within their size): 0 reserved (62; its first two bytes
// hold the hand-over switch, 1 on, as a 16-bit integer), 62 raytracer,
// 123 builder, 184 player, 245 viewer, 306 editor (61 each), 367 prev1,
// 408 prev2, 449 final (41 each: resx 0, resy 2, rndargs 4 (31),
// start_frm 35, stop_frm 37, step_frm 39), 490 pov_in (61), 551 cmd_verify,
// 553 ifile, 579 afile (26 each), 605 usr1def (13), 618 usr1cmd (26),
// 644 usr2def, 657 usr2cmd, 683 usr3def, 696 usr3cmd.
#ifndef EDITOR_CONFIG_H
#define EDITOR_CONFIG_H

#include "model/globals.h"

const int CFG_RECORD_SIZE = 722;

extern const char *const cfg_file; // "velto.cfg"

// Lays the record d out field by field into rec (CFG_RECORD_SIZE bytes).
void cfg_encode(const gbl_data *d, unsigned char *rec);
// Fills d from rec field by field; every text ends with a NUL within its
// size whatever the bytes held.
void cfg_decode(const unsigned char *rec, gbl_data *d);

// Writes d to the file name: into a temporary file of the same directory,
// renamed over the old file only after the whole file was written and
// closed without error.  0 done; 1 the file could not be created, 2 its
// writing failed; on failure the old file is unchanged and errno holds
// the system's reason (0 when none is known).
int cfg_save(const char *name, const gbl_data *d);
// Reads the file name into d (cleared first; bytes missing from a short
// file stay zero).  0 read; 1 there is no such file (d stays cleared).
int cfg_load(const char *name, gbl_data *d);

// The hand-over switch kept in the reserved bytes of the record: 1 when
// the editor hands over to the render driver and the swap runner, 0 when
// it runs them beside itself (any other value counts as 0).
int cfg_handover(const gbl_data *d);
void set_cfg_handover(gbl_data *d, int on);

// Start-up load of "velto.cfg" into gdata; a missing file leaves every
// command, name and preset empty or zero.
void read_globals();
// Saves gdata to "velto.cfg".  0 done; 1 failed, the old file kept, gdata
// unchanged, the message line showing "Failed to open cfg output (REASON)"
// when the file could not be created, "Failed to write velto.cfg: REASON"
// when its writing failed (without the reason when none is known).
int write_globals();

#endif
