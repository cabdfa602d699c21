// Project files and the swap file: Open, Save, the pick list of animation
// files, the swap file's little-endian image and the safe writing of every
// file the editor produces.
#include "editor/fileio.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/editor_globals.h"
#include "editor/layout.h"
#include "editor/listprov.h"
#include "editor/panel.h"
#include "editor/playback.h"
#include "editor/startup.h"
#include "editor/status.h"
#include "model/lists.h"
#include "model/reader.h"
#include "model/report.h"
#include "platform/dos.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/lwindow.h"
#include "ui/mousefnc.h"
#include "ui/picklist.h"
#include "ui/timeline.h"
#include "ui/xwindow.h"

const char *const swap_file = "$velto.swp";
const char *const render_file = "$RENDER.ZEF";
const char *const default_ext = "ZEF";

char save_nm[FILE_NAME_SIZE];
char msg[MSG_TEXT_SIZE];
int save_failed = 0;

static const int PICK_TEXT_SIZE = 512;  // text of the file pick list
static const int PICK_FILES = 16;       // directory entries looked at
static const int REAL_PATH_SIZE = 512;  // a name with its directories resolved

// Bounded copy: at most size - 1 characters and the terminator.
static void copy_text(char *dest, int size, const char *src)
{
    int i = 0;
    for (; i < size - 1 && src[i]; i++)
        dest[i] = src[i];
    dest[i] = '\0';
}

void fit_file_name(char *dest, int size, const char *name, int width)
{
    static const char dots[] = "...";
    const int ndots = (int)sizeof dots - 1;
    int len = (int)std::strlen(name);
    if (len <= width || width <= ndots) {
        copy_text(dest, size, len <= width ? name : name + len - width);
        return;
    }
    char cut[FILE_NAME_SIZE + sizeof dots];
    std::snprintf(cut, sizeof cut, "%s%s", dots, name + len - (width - ndots));
    copy_text(dest, size, cut);
}

// ------------------------------------------------------------ safe writing

// Writes the content of a file to fp; 0 done, 1 failed.  Errors of the
// stream itself are found by the caller.
typedef int (*file_writer)(FILE *fp, const void *data);

// Formats a text of one "%s" with name into msg, the name cut at the left
// (fit_file_name) so that the whole text fits in cols characters.
static void format_with_name(const char *format, const char *name, int cols)
{
    char shown[FILE_NAME_SIZE];
    int fixed = (int)std::strlen(format) - 2 - (format[0] == '!');
    if (cols > fixed)
        fit_file_name(shown, sizeof shown, name, cols - fixed);
    else
        copy_text(shown, sizeof shown, name);
    std::snprintf(msg, sizeof msg, format, shown);
}

// Characters that fit on the message line.
static int message_cols()
{
    int width = tw1.bx - tw1.rightmargin - (tw1.tx + tw1.leftmargin);
    return tw1.made ? width / textwidth("M") : 0;
}

static void report_failure(const char *format, const char *name)
{
    format_with_name(format, name, message_cols());
    message(msg);
    save_failed = 1;
}

// Permissions of a new file: what the creation mask leaves of rw-rw-rw-.
static mode_t new_file_mode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Writes a file through writer into a new temporary file in the directory
// of name (found whatever the case of its letters) and renames it over
// name once it was completely written, flushed to the disk and closed.
// On failure the temporary file is removed, the old file is left as it
// was, the message line says so in red and 1 is returned.
static int safe_write(const char *name, const char *mode, file_writer writer, const void *data)
{
    char real[REAL_PATH_SIZE];
    dos_resolve(name, real, sizeof real);
    char tmp[REAL_PATH_SIZE + 16];
    const char *slash = std::strrchr(real, '/');
    if (slash)
        std::snprintf(tmp, sizeof tmp, "%.*s/$vtXXXXXX", (int)(slash - real), real);
    else
        std::snprintf(tmp, sizeof tmp, "$vtXXXXXX");

    int fd = mkstemp(tmp);
    if (fd < 0) {
        report_failure("!Failed to open %s for output", name);
        return 1;
    }
    struct stat st;
    mode_t perms = new_file_mode();
    if (stat(real, &st) == 0 && S_ISREG(st.st_mode))
        perms = st.st_mode & 07777;
    fchmod(fd, perms);

    FILE *fp = fdopen(fd, mode);
    if (!fp) {
        close(fd);
        unlink(tmp);
        report_failure("!Failed to write %s", name);
        return 1;
    }
    int bad = writer(fp, data);
    if (std::fflush(fp) != 0 || std::ferror(fp))
        bad = 1;
    if (!bad && fsync(fileno(fp)) != 0)
        bad = 1;
    if (std::fclose(fp) != 0)
        bad = 1;
    if (!bad && std::rename(tmp, real) != 0)
        bad = 1;
    if (bad) {
        unlink(tmp);
        report_failure("!Failed to write %s", name);
        return 1;
    }
    // Make the new directory entry itself durable.
    char dir[REAL_PATH_SIZE];
    if (slash)
        std::snprintf(dir, sizeof dir, "%.*s", slash == real ? 1 : (int)(slash - real), real);
    else
        copy_text(dir, sizeof dir, ".");
    int dfd = open(dir, O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    save_failed = 0;
    return 0;
}

// The animation in the layout of the model's file writer (create_objfile),
// whose header and setting lines are repeated here because that writer
// cannot tell its caller about a failed write.  The blocks of paths and
// objects come from the model's own print_path and print_obj.
static int write_animation(FILE *fp, const void *)
{
    std::time_t now = std::time(nullptr);
    message_fn("Writing file...");
    out = fp;
    std::fprintf(out, "\n// VELTO Animation File\n");
    std::fprintf(out, "// Filename : %s\n", file_nm);
    const char *stamp = std::ctime(&now);
    std::fprintf(out, "// Saved    : %s\n", stamp ? stamp : "\n");
    std::fprintf(out, "//\n");
    std::fprintf(out, "//\n\n");
    std::fprintf(out, "last    %d\n", last_frm);
    std::fprintf(out, "start   %d\n", strt_frm);
    std::fprintf(out, "stop    %d\n", stop_frm);
    std::fprintf(out, "step    %d\n", step_frm);
    std::fprintf(out, "width   %d\n", iwidth);
    std::fprintf(out, "height  %d\n", iheight);
    std::fprintf(out, "input   %s\n", pov_in);
    std::fprintf(out, "output  %s\n", "tmp_rndr");
    std::fprintf(out, "command %s\n", pov_cmd);
    std::fprintf(out, "\n\n// paths\n\n");
    for (s_path *pp = start_path; pp; pp = pp->nxt_path)
        print_path(pp);
    std::fprintf(out, "\n\n// objects\n\n");
    for (s_object *po = start_object; po; po = po->nxt_object)
        print_obj(po);
    out = nullptr;
    message_fn("");
    return 0;
}

int write_objfile(const char *name)
{
    return safe_write(name, "w", write_animation, nullptr);
}

static int write_swap_bytes(FILE *fp, const void *data)
{
    return std::fwrite(data, 1, SWAP_SIZE, fp) != (size_t)SWAP_SIZE;
}

// --------------------------------------------------------- names and lists

void set_extension(char *name, const char *ext)
{
    char drive[MAXDRIVE], dir[MAXDIR], base[MAXFILE], old_ext[MAXEXT];
    fnsplit(name, drive, dir, base, old_ext);
    std::snprintf(name, FILE_NAME_SIZE, "%s%s%s.%s", drive, dir, base, ext);
}

int file_already_exists(const char *name)
{
    FILE *fp = dos_fopen(name, "r");
    if (!fp)
        return 0;
    std::fclose(fp);
    // The question box is as wide as its text, at most the screen.
    format_with_name("Replace existing %s?", name, (MaxX - 4 - dlg_margin) / textwidth("M"));
    return confirm_diag(msg, "Yes", "Cancel") ? 0 : 1;
}

static int compare_names(const void *a, const void *b)
{
    return std::strcmp((const char *)a, (const char *)b);
}

int file_list(const char *ext, char *buf, int bufsize, int maxnbr)
{
    if (maxnbr <= 0 || bufsize <= 0)
        return 0;
    char (*names)[MAXPATH] = new (std::nothrow) char[maxnbr][MAXPATH];
    if (!names)
        return 0;
    int prefix = (int)std::strlen(buf);
    char pattern[MAXEXT + 8];
    std::snprintf(pattern, sizeof pattern, "*.%s", ext);

    int kept = 0;
    ffblk ff;
    const int all = FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_LABEL | FA_DIREC | FA_ARCH;
    int found = findfirst(pattern, &ff, all) == 0;
    for (int examined = 0; found && examined < maxnbr; examined++) {
        if (!(ff.ff_attrib & FA_DIREC) && ff.ff_name[0] != '$') {
            char item[MAXPATH + 4];
            std::snprintf(item, sizeof item, " %s \r", ff.ff_name);
            if ((int)(std::strlen(buf) + std::strlen(item)) + 1 > bufsize)
                break;
            std::strcat(buf, item);
            copy_text(names[kept++], MAXPATH, ff.ff_name);
        }
        found = findnext(&ff) == 0;
    }
    if (kept >= 2) {
        std::qsort(names, kept, sizeof names[0], compare_names);
        buf[prefix] = '\0';
        for (int i = 0; i < kept; i++) {
            int len = (int)std::strlen(buf);
            std::snprintf(buf + len, bufsize - len, " %s \r", names[i]);
        }
    }
    delete[] names;
    return kept;
}

// The file name of item n (1-based) of a pick-list text: the line without
// its leading and trailing blank.  Empty when there is no such item.
static void pick_item_name(const char *text, int n, char *name, int size)
{
    name[0] = '\0';
    const char *line = text;
    for (int i = 1; i < n; i++) {
        line = std::strchr(line, '\r');
        if (!line)
            return;
        line++;
    }
    const char *end = std::strchr(line, '\r');
    if (!end)
        return;
    if (line < end && *line == ' ')
        line++;
    if (end > line && end[-1] == ' ')
        end--;
    int len = (int)(end - line);
    if (len > size - 1)
        len = size - 1;
    std::memcpy(name, line, len);
    name[len] = '\0';
}

// ------------------------------------------------------------ open and save

int obj_open()
{
    set_extension(file_nm, default_ext);
    clear_all();
    current_cpts = -1;
    set_edit_ctrls(0);
    // The model opens names as written; find the file whatever its case.
    char real[REAL_PATH_SIZE];
    dos_resolve(file_nm, real, sizeof real);
    return load_file(real);
}

void obj_open_ok()
{
    obj_open();
    quit_diag();
}

void obj_open_cancel()
{
    copy_text(file_nm, FILE_NAME_SIZE, save_nm);
    cancel_diag();
}

// Builds the name dialog of Open and Save on diag: the caption, the edit
// field on file_nm and the two buttons.
static void name_dialog(int left, int top, const char *caption, const char *ok,
                        void (*ok_act)(), void (*cancel_act)())
{
    diag = new Dialog(left, top, 16, 4, 8, 7);
    diag->Add_Static_Text(new Static_Text(caption, 0, 0));
    diag->Add_Edit_Field(new Edit_Field(file_nm, "", 0, 1, 30, 0));
    add_diag_control(ok, 0, 3, 4, ok_act);
    add_diag_control("Cancel", 6, 3, 4, cancel_act);
}

// Shows and runs diag, closes and deletes it; 1 when it was cancelled
// (the Cancel button or Esc).
static int run_name_dialog()
{
    diag->Show();
    diag->Run_Dialog();
    int cancelled = diag->cancel_dialog;
    diag->Close();
    delete diag;
    diag = nullptr;
    return cancelled;
}

void open_dlg()
{
    copy_text(save_nm, FILE_NAME_SIZE, file_nm);
    name_dialog(120, 100, "Open file:", "Open", obj_open_ok, obj_open_cancel);
    // Esc cancels without the Cancel button's action: put the name back too.
    if (run_name_dialog())
        copy_text(file_nm, FILE_NAME_SIZE, save_nm);
}

void open_objs()
{
    char text[PICK_TEXT_SIZE];
    copy_text(text, sizeof text, " Other \r");
    if (file_list(default_ext, text, sizeof text, PICK_FILES) == 0) {
        open_dlg();
    } else {
        Control *button = cfind("File", 1);
        PickList pick(button ? button->x1 : 0, button ? button->y1 : 0, text, nullptr, 0);
        int choice = pick.TrackList();
        if (choice == 1) {
            open_dlg();
        } else if (choice >= 2) {
            pick_item_name(text, choice, file_nm, FILE_NAME_SIZE);
            obj_open();
        }
    }
    reset_winds();
}

void save_objs()
{
    save_failed = 0;
    copy_text(save_nm, FILE_NAME_SIZE, file_nm);
    name_dialog(0, 0, "Save file as:", "Save", quit_diag, cancel_diag);
    if (run_name_dialog()) {
        copy_text(file_nm, FILE_NAME_SIZE, save_nm);
        return;
    }
    set_extension(file_nm, default_ext);
    if (file_already_exists(file_nm))
        return;
    write_objfile(file_nm);
}

// ---------------------------------------------------------------- swap file

static void put16(unsigned char *p, int v)
{
    unsigned u = (unsigned)v & 0xFFFFu;
    p[0] = (unsigned char)(u & 0xFF);
    p[1] = (unsigned char)(u >> 8);
}

static int get16(const unsigned char *p)
{
    int v = p[0] | (p[1] << 8);
    return v >= 0x8000 ? v - 0x10000 : v;
}

static void put_float(unsigned char *p, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    for (int i = 0; i < 4; i++)
        p[i] = (unsigned char)(u >> (8 * i));
}

static float get_float(const unsigned char *p)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; i++)
        u |= (std::uint32_t)p[i] << (8 * i);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// A text field of size bytes: the text, cut to size - 1, zero-filled.
static void put_text(unsigned char *p, int size, const char *text)
{
    std::memset(p, 0, size);
    if (text)
        for (int i = 0; i < size - 1 && text[i]; i++)
            p[i] = (unsigned char)text[i];
}

static void get_text(char *dest, const unsigned char *p, int size)
{
    std::memcpy(dest, p, size);
    dest[size - 1] = '\0';
}

// Offsets of the swap file.
static const int SWAP_NAME = 250, SWAP_FRAME = 330, SWAP_OBJECT = 332, SWAP_PATH = 353;
static const int SWAP_NAME_SIZE = 80;

// The 250-byte view state of a view window.
static void encode_view(unsigned char *b, const xwindow *w)
{
    put16(b + 0, w->made);
    put16(b + 2, w->windid);
    put16(b + 4, w->tx);
    put16(b + 6, w->ty);
    put16(b + 8, w->bx);
    put16(b + 10, w->by);
    put_text(b + 12, 80, w->title);
    put16(b + 92, w->midx);
    put16(b + 94, w->midy);
    put16(b + 96, w->Xorg);
    put16(b + 98, w->Yorg);
    put16(b + 100, w->rightmargin);
    put16(b + 102, w->leftmargin);
    put16(b + 104, w->topmargin);
    put16(b + 106, w->botmargin);
    put_float(b + 108, w->asp);
    put16(b + 112, w->backcolor);
    put16(b + 114, w->forecolor);
    put16(b + 116, w->bordcolor);
    put16(b + 118, w->bordstyle);
    put16(b + 120, w->vspace);
    put16(b + 122, w->titleht);
    put16(b + 124, w->cursx);
    put16(b + 126, w->cursy);
    put16(b + 128, w->cur_view);
    put_float(b + 130, w->cur_zoom);
    for (int i = 0; i < 5; i++) {
        put16(b + 134 + 6 * i, w->views[i].zoom_set);
        put16(b + 136 + 6 * i, w->views[i].Xorg);
        put16(b + 138 + 6 * i, w->views[i].Yorg);
    }
    put16(b + 164, w->zoom_set);
    put16(b + 166, w->grid_on);
    put16(b + 168, w->path_on);
    put16(b + 170, w->obj_on);
    put16(b + 172, w->link_on);
    put16(b + 174, w->persp_tool);
    put16(b + 176, w->p_r1);
    put16(b + 178, w->p_r2);
    put_float(b + 180, w->p_zoom);
    put16(b + 184, w->p_dist);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            put_float(b + 186 + 16 * r + 4 * c, w->persp_ta.n[r][c]);
}

// A zoom step that indexes zoom_val within its usable steps 1 to 15.
static int usable_zoom(int step)
{
    return step >= 1 && step <= ZOOM_STEPS - 2 ? step : 8;
}

static void decode_view(const unsigned char *b, xwindow *w)
{
    w->made = get16(b + 0);
    w->windid = get16(b + 2);
    w->tx = get16(b + 4);
    w->ty = get16(b + 6);
    w->bx = get16(b + 8);
    w->by = get16(b + 10);
    get_text(w->title, b + 12, 80);
    w->midx = get16(b + 92);
    w->midy = get16(b + 94);
    w->Xorg = get16(b + 96);
    w->Yorg = get16(b + 98);
    w->rightmargin = get16(b + 100);
    w->leftmargin = get16(b + 102);
    w->topmargin = get16(b + 104);
    w->botmargin = get16(b + 106);
    w->asp = get_float(b + 108);
    w->backcolor = get16(b + 112);
    w->forecolor = get16(b + 114);
    w->bordcolor = get16(b + 116);
    w->bordstyle = get16(b + 118);
    w->vspace = get16(b + 120);
    w->titleht = get16(b + 122);
    w->cursx = get16(b + 124);
    w->cursy = get16(b + 126);
    // The view and zoom numbers index tables: a damaged file must not
    // take them outside.
    int view = get16(b + 128);
    w->cur_view = view >= VIEW_FRONT && view <= VIEW_CAMERA ? view : VIEW_TOP;
    w->cur_zoom = get_float(b + 130);
    for (int i = 0; i < 5; i++) {
        w->views[i].zoom_set = usable_zoom(get16(b + 134 + 6 * i));
        w->views[i].Xorg = get16(b + 136 + 6 * i);
        w->views[i].Yorg = get16(b + 138 + 6 * i);
    }
    w->zoom_set = usable_zoom(get16(b + 164));
    w->grid_on = get16(b + 166);
    w->path_on = get16(b + 168);
    w->obj_on = get16(b + 170);
    w->link_on = get16(b + 172);
    w->persp_tool = get16(b + 174);
    w->p_r1 = get16(b + 176);
    w->p_r2 = get16(b + 178);
    w->p_zoom = get_float(b + 180);
    w->p_dist = get16(b + 184);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            w->persp_ta.n[r][c] = get_float(b + 186 + 16 * r + 4 * c);
}

void swap_encode(unsigned char *bytes)
{
    std::memset(bytes, 0, SWAP_SIZE);
    encode_view(bytes, pxw1);
    put_text(bytes + SWAP_NAME, SWAP_NAME_SIZE, file_nm);
    put16(bytes + SWAP_FRAME, g_cur_frame);
    put_text(bytes + SWAP_OBJECT, NAME_SIZE, current_object ? current_object->oname : nullptr);
    put_text(bytes + SWAP_PATH, NAME_SIZE, current_path ? current_path->pname : nullptr);
}

void swap_decode(const unsigned char *bytes, xwindow *view, char *name, int *frame,
                 char *oname, char *pname)
{
    if (view)
        decode_view(bytes, view);
    get_text(name, bytes + SWAP_NAME, SWAP_NAME_SIZE);
    *frame = get16(bytes + SWAP_FRAME);
    get_text(oname, bytes + SWAP_OBJECT, NAME_SIZE);
    get_text(pname, bytes + SWAP_PATH, NAME_SIZE);
}

int write_swapfile()
{
    unsigned char bytes[SWAP_SIZE];
    swap_encode(bytes);
    if (safe_write(swap_file, "wb", write_swap_bytes, bytes))
        return 1;
    return write_objfile(render_file);
}

// Selects the object and the path of these names in their lists again,
// when they still exist.
static void reselect(const char *oname, const char *pname)
{
    int i = 0;
    s_object *po = start_object;
    for (; oname[0] && po && std::strcmp(po->oname, oname) != 0; po = po->nxt_object)
        i++;
    if (oname[0] && po) {
        objw1.set_sel(i);
        set_obj();
    }
    i = 0;
    s_path *pp = start_path;
    for (; pname[0] && pp && std::strcmp(pp->pname, pname) != 0; pp = pp->nxt_path)
        i++;
    if (pname[0] && pp) {
        pthw1.set_sel(i);
        set_path();
    }
}

int read_swapfile()
{
    FILE *fp = dos_fopen(swap_file, "rb");
    if (!fp) {
        format_with_name("!Failed to open %s for input", swap_file, message_cols());
        message(msg);
        return 1;
    }
    unsigned char bytes[SWAP_SIZE];
    size_t got = std::fread(bytes, 1, SWAP_SIZE, fp);
    std::fclose(fp);
    if (got != (size_t)SWAP_SIZE) {
        format_with_name("!Failed to read %s", swap_file, message_cols());
        message(msg);
        return 1;
    }
    char name[SWAP_NAME_SIZE], oname[NAME_SIZE], pname[NAME_SIZE];
    int frame = 1;
    swap_decode(bytes, nullptr, name, &frame, oname, pname);

    copy_text(file_nm, FILE_NAME_SIZE, render_file);
    int failed = obj_open();
    copy_text(file_nm, FILE_NAME_SIZE, name);
    reset_winds();
    // The view state goes back after the resets, which leave the camera
    // view for the perspective view.
    decode_view(bytes, pxw1);
    reselect(oname, pname);
    g_cur_frame = frame >= 1 && frame <= last_frm ? frame : 1;
    set_frame();
    return failed;
}
