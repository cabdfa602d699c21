#include "editor/document/config.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "model/held.h"
#include "model/open_file.h"
#include "model/report.h"
#include "platform/dos.h"

// Messages go to the editor's message line through the model's hook.
static void show_message(const char *text)
{
    if (message_fn) message_fn(text);
}

const char *const cfg_file = "velto.cfg";

// Offsets of the fields in the record.
enum {
    OFS_RESERVED = 0,
    OFS_RAYTRACER = 62,
    OFS_BUILDER = 123,
    OFS_PLAYER = 184,
    OFS_VIEWER = 245,
    OFS_EDITOR = 306,
    OFS_PREV1 = 367,
    OFS_PREV2 = 408,
    OFS_FINAL = 449,
    OFS_POV_IN = 490,
    OFS_VERIFY = 551,
    OFS_IFILE = 553,
    OFS_AFILE = 579,
    OFS_USR1DEF = 605,
    OFS_USR1CMD = 618,
    OFS_USR2DEF = 644,
    OFS_USR2CMD = 657,
    OFS_USR3DEF = 683,
    OFS_USR3CMD = 696
};

// The hand-over switch, at the start of the reserved bytes.
enum { OFS_HANDOVER = 0 };

// Offsets inside one 41-byte render preset.
enum { RND_RESX = 0, RND_RESY = 2, RND_ARGS = 4, RND_START = 35, RND_STOP = 37, RND_STEP = 39 };

static void put16(unsigned char *p, int v)
{
    unsigned u = (unsigned)v & 0xFFFFu;
    p[0] = (unsigned char)(u & 0xFF);
    p[1] = (unsigned char)(u >> 8);
}

static int get16(const unsigned char *p)
{
    unsigned u = (unsigned)p[0] | ((unsigned)p[1] << 8);
    return u >= 0x8000u ? (int)u - 0x10000 : (int)u;
}

// A text field: the bytes up to the first NUL, the rest zero; the last
// byte is always a NUL.
static void put_text(unsigned char *p, const char *s, int size)
{
    memset(p, 0, (size_t)size);
    for (int i = 0; i < size - 1 && s[i]; i++) p[i] = (unsigned char)s[i];
}

static void get_text(const unsigned char *p, char *s, int size)
{
    memcpy(s, p, (size_t)size);
    s[size - 1] = '\0';
}

static void put_render(unsigned char *p, const gbl_render *r)
{
    put16(p + RND_RESX, r->resx);
    put16(p + RND_RESY, r->resy);
    put_text(p + RND_ARGS, r->rndargs, CFG_RNDARGS_SIZE);
    put16(p + RND_START, r->start_frm);
    put16(p + RND_STOP, r->stop_frm);
    put16(p + RND_STEP, r->step_frm);
}

static const int INT16_TOP = 32767; // the largest value of a 16-bit field

// A preset read back: image sizes and frames are never negative (a file
// that never held the preset gives zeros, which the render dialog fills).
static void get_render(const unsigned char *p, gbl_render *r)
{
    r->resx = held_int(get16(p + RND_RESX), 0, INT16_TOP);
    r->resy = held_int(get16(p + RND_RESY), 0, INT16_TOP);
    get_text(p + RND_ARGS, r->rndargs, CFG_RNDARGS_SIZE);
    r->start_frm = held_int(get16(p + RND_START), 0, INT16_TOP);
    r->stop_frm = held_int(get16(p + RND_STOP), 0, INT16_TOP);
    r->step_frm = held_int(get16(p + RND_STEP), 0, INT16_TOP);
}

int cfg_handover(const gbl_data *d) { return get16(d->reserved + OFS_HANDOVER) == 1; }

void set_cfg_handover(gbl_data *d, int on) { put16(d->reserved + OFS_HANDOVER, on ? 1 : 0); }

void cfg_encode(const gbl_data *d, unsigned char *rec)
{
    memset(rec, 0, CFG_RECORD_SIZE);
    memcpy(rec + OFS_RESERVED, d->reserved, CFG_RESERVED_SIZE);
    put_text(rec + OFS_RAYTRACER, d->raytracer, CFG_CMD_SIZE);
    put_text(rec + OFS_BUILDER, d->builder, CFG_CMD_SIZE);
    put_text(rec + OFS_PLAYER, d->player, CFG_CMD_SIZE);
    put_text(rec + OFS_VIEWER, d->viewer, CFG_CMD_SIZE);
    put_text(rec + OFS_EDITOR, d->editor, CFG_CMD_SIZE);
    put_render(rec + OFS_PREV1, &d->prev1);
    put_render(rec + OFS_PREV2, &d->prev2);
    put_render(rec + OFS_FINAL, &d->final);
    put_text(rec + OFS_POV_IN, d->pov_in, CFG_CMD_SIZE);
    put16(rec + OFS_VERIFY, d->cmd_verify);
    put_text(rec + OFS_IFILE, d->ifile, CFG_PATTERN_SIZE);
    put_text(rec + OFS_AFILE, d->afile, CFG_PATTERN_SIZE);
    put_text(rec + OFS_USR1DEF, d->usr1def, CFG_LABEL_SIZE);
    put_text(rec + OFS_USR1CMD, d->usr1cmd, CFG_PATTERN_SIZE);
    put_text(rec + OFS_USR2DEF, d->usr2def, CFG_LABEL_SIZE);
    put_text(rec + OFS_USR2CMD, d->usr2cmd, CFG_PATTERN_SIZE);
    put_text(rec + OFS_USR3DEF, d->usr3def, CFG_LABEL_SIZE);
    put_text(rec + OFS_USR3CMD, d->usr3cmd, CFG_PATTERN_SIZE);
}

void cfg_decode(const unsigned char *rec, gbl_data *d)
{
    memcpy(d->reserved, rec + OFS_RESERVED, CFG_RESERVED_SIZE);
    get_text(rec + OFS_RAYTRACER, d->raytracer, CFG_CMD_SIZE);
    get_text(rec + OFS_BUILDER, d->builder, CFG_CMD_SIZE);
    get_text(rec + OFS_PLAYER, d->player, CFG_CMD_SIZE);
    get_text(rec + OFS_VIEWER, d->viewer, CFG_CMD_SIZE);
    get_text(rec + OFS_EDITOR, d->editor, CFG_CMD_SIZE);
    get_render(rec + OFS_PREV1, &d->prev1);
    get_render(rec + OFS_PREV2, &d->prev2);
    get_render(rec + OFS_FINAL, &d->final);
    get_text(rec + OFS_POV_IN, d->pov_in, CFG_CMD_SIZE);
    d->cmd_verify = get16(rec + OFS_VERIFY);
    get_text(rec + OFS_IFILE, d->ifile, CFG_PATTERN_SIZE);
    get_text(rec + OFS_AFILE, d->afile, CFG_PATTERN_SIZE);
    get_text(rec + OFS_USR1DEF, d->usr1def, CFG_LABEL_SIZE);
    get_text(rec + OFS_USR1CMD, d->usr1cmd, CFG_PATTERN_SIZE);
    get_text(rec + OFS_USR2DEF, d->usr2def, CFG_LABEL_SIZE);
    get_text(rec + OFS_USR2CMD, d->usr2cmd, CFG_PATTERN_SIZE);
    get_text(rec + OFS_USR3DEF, d->usr3def, CFG_LABEL_SIZE);
    get_text(rec + OFS_USR3CMD, d->usr3cmd, CFG_PATTERN_SIZE);
}

int cfg_save(const char *name, const gbl_data *d)
{
    unsigned char rec[CFG_RECORD_SIZE];
    cfg_encode(d, rec);

    // The real name of an existing file (whatever its case, through a
    // symbolic link), else the name as written; a file that may not be
    // written is left alone.  The temporary file goes into the same
    // directory so that the rename replaces the old file in one step.
    char target[512];
    errno = 0;
    if (write_target(name, 1, target, sizeof target)) return 1;
    char temp[600];
    snprintf(temp, sizeof temp, "%s.XXXXXX", target);
    int fd = mkstemp(temp);
    if (fd < 0) return 1;
    // mkstemp makes the file private; give it the old file's mode, or the
    // mode a newly created file would have.
    struct stat st;
    mode_t mode;
    if (stat(target, &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    FILE *fp = fdopen(fd, "wb");
    if (!fp) {
        int err = errno;
        close(fd);
        unlink(temp);
        errno = err;
        return 1;
    }
    // The reason kept is that of the first step that failed.
    int err = 0;
    for (int i = 0; i < CFG_RECORD_SIZE && !err; i++) {
        if (rec[i] == 0x0A && putc(0x0D, fp) == EOF) err = errno ? errno : EIO;
        if (!err && putc(rec[i], fp) == EOF) err = errno ? errno : EIO;
    }
    if ((fflush(fp) != 0 || ferror(fp)) && !err) err = errno ? errno : EIO;
    if (fclose(fp) != 0 && !err) err = errno ? errno : EIO;
    if (!err && rename(temp, target) != 0) err = errno ? errno : EIO;
    if (err) {
        unlink(temp);
        errno = err;
        return 2;
    }
    return 0;
}

int cfg_load(const char *name, gbl_data *d)
{
    unsigned char rec[CFG_RECORD_SIZE];
    memset(rec, 0, sizeof rec);
    FILE *fp = dos_fopen(name, "rb");
    if (fp) {
        int n = 0;
        int c;
        while (n < CFG_RECORD_SIZE && (c = getc(fp)) != EOF) {
            if (c == 0x0D) {
                int next = getc(fp);
                if (next == 0x0A) {
                    c = 0x0A;
                } else if (next != EOF) {
                    ungetc(next, fp);
                }
            }
            rec[n++] = (unsigned char)c;
        }
        fclose(fp);
    }
    cfg_decode(rec, d);
    return fp ? 0 : 1;
}

void read_globals() { cfg_load(cfg_file, &gdata); }

int write_globals()
{
    int result = cfg_save(cfg_file, &gdata);
    if (result == 0) return 0;
    int err = errno;
    char text[120];
    if (result == 1 && err)
        snprintf(text, sizeof text, "!Failed to open cfg output (%s)", strerror(err));
    else if (result == 1)
        snprintf(text, sizeof text, "!Failed to open cfg output ");
    else if (err)
        snprintf(text, sizeof text, "!Failed to write %s: %s", cfg_file, strerror(err));
    else
        snprintf(text, sizeof text, "!Failed to write %s", cfg_file);
    show_message(text);
    return 1;
}
